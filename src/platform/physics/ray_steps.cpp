#include "platform/physics/ray_steps.h"

#include <cmath>

#include "platform/physics/terrain_shape.h"

namespace sky::physics_internal {
namespace {

// Small enough that testing every leaf of its tree costs less than the library's walk of it.
constexpr int kMeshNodesAskedDirectly = 63;

// The library's inverse of a unit direction for its box tests, a zero part made large.
btVector3 InverseDirection(btVector3 direction) {
  for (int i = 0; i < 3; ++i)
    direction[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
  return direction;
}

bool AllFinite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// One triangle of a concave shape met as the library's bridge between the triangle test and the
// result callback meets it (in the shape's space, the hit's normal turned into the world's).
// hitFraction is the bridge's nearest so far.
void RayTriangle(const btCollisionObject& object, const btVector3* triangle, const btVector3& fromLocal,
                 const btVector3& toLocal, int part, int index, btScalar& hitFraction,
                 btCollisionWorld::RayResultCallback& callback) {
  btVector3 normal;
  const btScalar distance = RayTriangleFraction(triangle, fromLocal, toLocal, hitFraction, &normal);
  if (!(distance < hitFraction)) return;
  btCollisionWorld::LocalShapeInfo shapeInfo;
  shapeInfo.m_shapePart = part;
  shapeInfo.m_triangleIndex = index;
  btCollisionWorld::LocalRayResult result(&object, &shapeInfo, object.getWorldTransform().getBasis() * normal,
                                          distance);
  hitFraction = callback.addSingleResult(result, true);
}

}  // namespace

btScalar RayTriangleFraction(const btVector3* triangle, const btVector3& from, const btVector3& to,
                             btScalar nearest, btVector3* normal) {
  const btVector3& vert0 = triangle[0];
  const btVector3& vert1 = triangle[1];
  const btVector3& vert2 = triangle[2];
  const btVector3 v10 = vert1 - vert0;
  const btVector3 v20 = vert2 - vert0;
  btVector3 triangleNormal = v10.cross(v20);
  const btScalar dist = vert0.dot(triangleNormal);
  btScalar dist_a = triangleNormal.dot(from);
  dist_a -= dist;
  btScalar dist_b = triangleNormal.dot(to);
  dist_b -= dist;
  if (dist_a * dist_b >= btScalar(0.0)) return nearest;
  const btScalar proj_length = dist_a - dist_b;
  const btScalar distance = dist_a / proj_length;
  if (!(distance < nearest)) return nearest;
  btScalar edge_tolerance = triangleNormal.length2();
  edge_tolerance *= btScalar(-0.0001);
  btVector3 point;
  point.setInterpolate3(from, to, distance);
  const btVector3 v0p = vert0 - point;
  const btVector3 v1p = vert1 - point;
  if (!(btScalar(v0p.cross(v1p).dot(triangleNormal)) >= edge_tolerance)) return nearest;
  const btVector3 v2p = vert2 - point;
  if (!(btScalar(v1p.cross(v2p).dot(triangleNormal)) >= edge_tolerance)) return nearest;
  if (!(btScalar(v2p.cross(v0p).dot(triangleNormal)) >= edge_tolerance)) return nearest;
  if (normal) {
    triangleNormal.normalize();
    *normal = dist_a <= btScalar(0.0) ? -triangleNormal : triangleNormal;
  }
  return distance;
}

BroadphaseRay::BroadphaseRay(const btVector3& from, const btVector3& to) : from_(from) {
  // As btCollisionWorld::rayTest's callback sets up the ray for the broad phase.
  btVector3 direction = to - from;
  direction.normalize();
  inverse_ = InverseDirection(direction);
  for (int i = 0; i < 3; ++i) signs_[i] = inverse_[i] < 0.0;
  lambdaMax_ = direction.dot(to - from);
  // With finite parts every step of the box test keeps the order of the box's bounds.
  exact_ = AllFinite(inverse_) && std::isfinite(lambdaMax_);
}

bool SmallMeshRayTest(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                      btCollisionWorld::RayResultCallback& callback) {
  const btCollisionShape* anyShape = object.getCollisionShape();
  if (!anyShape || anyShape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
  // The library's accessors of the tree are not const; nothing here changes it.
  auto& shape = const_cast<btBvhTriangleMeshShape&>(*static_cast<const btBvhTriangleMeshShape*>(anyShape));
  btOptimizedBvh* tree = shape.getOptimizedBvh();
  if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return false;
  const btQuantizedBvhNode* nodes = &tree->getQuantizedNodeArray()[0];
  // The root's escape index is the number of nodes in the tree.
  const int nodeCount = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  if (nodeCount > kMeshNodesAskedDirectly) return false;

  // As rayTestSingle turns the ray into the mesh's space and the tree's walk sets it up.
  const btTransform& pose = object.getWorldTransform();
  const btTransform toMesh = pose.inverse();
  const btVector3 fromLocal = toMesh * from;
  const btVector3 toLocal = toMesh * to;
  btVector3 direction = toLocal - fromLocal;
  direction.normalize();
  const btScalar lambdaMax = direction.dot(toLocal - fromLocal);
  const btVector3 inverse = InverseDirection(direction);
  // With NaN in a leaf's box test, a leaf passing would not say that its parents do.
  if (!AllFinite(inverse) || !std::isfinite(lambdaMax)) return false;
  const unsigned int signs[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
  btVector3 rayLo = fromLocal, rayHi = fromLocal;
  rayLo.setMin(toLocal);
  rayHi.setMax(toLocal);
  rayLo += btVector3(0, 0, 0);  // the walk adds a box cast's extents, none for a ray
  rayHi += btVector3(0, 0, 0);
  unsigned short quantizedLo[3], quantizedHi[3];
  tree->quantizeWithClamp(quantizedLo, rayLo, 0);
  tree->quantizeWithClamp(quantizedHi, rayHi, 1);

  // Our meshes are one part of floats and 32-bit indices; any other kind is left to the library.
  const btStridingMeshInterface& mesh = *shape.getMeshInterface();
  if (mesh.getNumSubParts() != 1) return false;
  const unsigned char *vertices = nullptr, *indices = nullptr;
  int vertexCount = 0, stride = 0, indexStride = 0, faceCount = 0;
  PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
  mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, stride, &indices, indexStride,
                                        faceCount, indexType, 0);
  mesh.unLockReadOnlyVertexBase(0);
  if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER) return false;
  const btVector3& scaling = mesh.getScaling();
  btScalar hitFraction = callback.m_closestHitFraction;
  // Each leaf the walk reaches, in the walk's order: a leaf's ancestors hold its quantized box,
  // so the walk reaches every leaf whose own tests pass.
  for (int n = 0; n < nodeCount; ++n) {
    const btQuantizedBvhNode& node = nodes[n];
    if (!node.isLeafNode() || !testQuantizedAabbAgainstQuantizedAabb(
                                  quantizedLo, quantizedHi, node.m_quantizedAabbMin, node.m_quantizedAabbMax))
      continue;
    btVector3 bounds[2] = {tree->unQuantize(node.m_quantizedAabbMin),
                           tree->unQuantize(node.m_quantizedAabbMax)};
    bounds[0] -= btVector3(0, 0, 0);
    bounds[1] -= btVector3(0, 0, 0);
    btScalar param = 1.0;
    if (!btRayAabb2(fromLocal, inverse, signs, bounds, param, 0.0f, lambdaMax)) continue;
    // The triangle as the library's node callback reads it (from the one part).
    const auto* corner =
        reinterpret_cast<const unsigned int*>(indices + node.getTriangleIndex() * indexStride);
    btVector3 triangle[3];
    for (int j = 2; j >= 0; --j) {
      const auto* v = reinterpret_cast<const float*>(vertices + corner[j] * stride);
      triangle[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
    }
    RayTriangle(object, triangle, fromLocal, toLocal, node.getPartId(), node.getTriangleIndex(), hitFraction,
                callback);
  }
  return true;
}

namespace {

// What the library's height field walk meets of a ray that begins and ends in one cell.
enum class TerrainCell { NotOneCell, OffTheGrid, Triangles };

// The ray in the terrain's space and, when it stays in one cell on the grid, that cell's two
// triangles in the library's order.
TerrainCell TerrainTriangles(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                             btVector3& fromLocal, btVector3& toLocal, btVector3 (&triangles)[2][3], int& x,
                             int& z) {
  const btTransform& pose = object.getWorldTransform();
  const btCollisionShape* anyShape = object.getCollisionShape();
  if (!anyShape || anyShape->getShapeType() != TERRAIN_SHAPE_PROXYTYPE ||
      !(pose.getBasis() == btMatrix3x3::getIdentity()))
    return TerrainCell::NotOneCell;
  const auto* shape = static_cast<const TerrainShape*>(anyShape);  // the only height field made
  // As the library's ray test of a height field: the ray in the shape's space, then in cells.
  const btTransform toShape = pose.inverse();
  fromLocal = toShape * from;
  toLocal = toShape * to;
  const btVector3& scaling = shape->getLocalScaling();
  const btVector3 begin = fromLocal / scaling + shape->LocalOrigin();
  const btVector3 end = toLocal / scaling + shape->LocalOrigin();
  x = static_cast<int>(std::floor(begin.x()));
  z = static_cast<int>(std::floor(begin.z()));
  // A ray that begins and ends in one cell meets that cell's triangles alone (or none off the
  // grid); one that crosses cells is left to the library's walk.
  if (x != static_cast<int>(std::floor(end.x())) || z != static_cast<int>(std::floor(end.z())))
    return TerrainCell::NotOneCell;
  if (x < 0 || z < 0 || x >= shape->CellsAcross() || z >= shape->CellsDown()) return TerrainCell::OffTheGrid;
  // Split from (x+1, z) to (x, z+1).
  triangles[0][0] = shape->Vertex(x, z);
  triangles[0][1] = shape->Vertex(x, z + 1);
  triangles[0][2] = shape->Vertex(x + 1, z);
  triangles[1][0] = triangles[0][2];
  triangles[1][1] = triangles[0][1];
  triangles[1][2] = shape->Vertex(x + 1, z + 1);
  return TerrainCell::Triangles;
}

}  // namespace

bool TerrainFraction(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar& nearest) {
  btVector3 fromLocal, toLocal, triangles[2][3];
  int x = 0, z = 0;
  const TerrainCell cell = TerrainTriangles(object, from, to, fromLocal, toLocal, triangles, x, z);
  if (cell == TerrainCell::Triangles) {
    for (const auto& triangle : triangles)
      nearest = RayTriangleFraction(triangle, fromLocal, toLocal, nearest);
  }
  return cell != TerrainCell::NotOneCell;
}

bool TerrainRayTest(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
  btVector3 fromLocal, toLocal, triangles[2][3];
  int x = 0, z = 0;
  const TerrainCell cell = TerrainTriangles(object, from, to, fromLocal, toLocal, triangles, x, z);
  if (cell == TerrainCell::Triangles) {
    btScalar hitFraction = callback.m_closestHitFraction;
    for (const auto& triangle : triangles)
      RayTriangle(object, triangle, fromLocal, toLocal, x, z, hitFraction, callback);
  }
  return cell != TerrainCell::NotOneCell;
}

}  // namespace sky::physics_internal
