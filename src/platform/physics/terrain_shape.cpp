#include "platform/physics/terrain_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sky::physics_internal {

TerrainShape::TerrainShape(int columns, int rows, const float* heights, float lowest, float highest)
    : btHeightfieldTerrainShape(columns, rows, heights, 1.0f, lowest, highest, 1, PHY_FLOAT, false),
      heights_(heights) {
  blocksAcross_ = (columns - 2) / kBlockCells + 1;
  blocksDown_ = (rows - 2) / kBlockCells + 1;
  blockHighest_.assign(static_cast<std::size_t>(blocksAcross_) * blocksDown_, lowest);
  // A sample on a block's edge belongs to both blocks, as the triangles of either side use it.
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const float h = heights_[static_cast<std::size_t>(z) * columns + x];
      for (int bz = std::max(0, (z - 1) / kBlockCells); bz <= std::min(z / kBlockCells, blocksDown_ - 1);
           ++bz) {
        for (int bx = std::max(0, (x - 1) / kBlockCells); bx <= std::min(x / kBlockCells, blocksAcross_ - 1);
             ++bx) {
          float& block = blockHighest_[static_cast<std::size_t>(bz) * blocksAcross_ + bx];
          block = std::max(block, h);
        }
      }
    }
  }
}

bool TerrainShape::AllTrianglesBelow(const btVector3& aabbMin, const btVector3& aabbMax) const {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(aabbMin[i]) || !std::isfinite(aabbMax[i])) return false;
  }
  if (!(m_localScaling.y() > 0.0f)) return false;
  // The cells the library walks (its own rounding, see processAllTriangles), widened by one
  // sample on each side so that the answer never rests on matching that rounding exactly.
  const btVector3 inverse(1.0f / m_localScaling[0], 1.0f / m_localScaling[1], 1.0f / m_localScaling[2]);
  int lo[3], hi[3];
  quantizeWithClamp(lo, aabbMin * inverse + m_localOrigin, 0);
  quantizeWithClamp(hi, aabbMax * inverse + m_localOrigin, 1);
  const int x0 = std::max(lo[0] - 2, 0), x1 = std::min(hi[0] + 2, m_heightStickWidth - 1);
  const int z0 = std::max(lo[2] - 2, 0), z1 = std::min(hi[2] + 2, m_heightStickLength - 1);
  if (x0 >= x1 || z0 >= z1) return true;  // no cell at all
  float highest = -INFINITY;
  // Samples x0..x1 lie in blocks x0 / kBlockCells up to the one holding x1 (a last sample on a
  // block edge is also the previous block's edge).
  for (int bz = z0 / kBlockCells; bz <= std::min(z1 / kBlockCells, blocksDown_ - 1); ++bz) {
    for (int bx = x0 / kBlockCells; bx <= std::min(x1 / kBlockCells, blocksAcross_ - 1); ++bx)
      highest = std::max(highest, blockHighest_[static_cast<std::size_t>(bz) * blocksAcross_ + bx]);
  }
  // A vertex's height in the shape's space, as the library computes it; rounding keeps the order
  // of heights, so the highest sample gives the highest vertex.
  const btScalar highestVertex = (highest - m_localOrigin.y()) * m_localScaling.y();
  return highestVertex < aabbMin.y();
}

void TerrainShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                       const btVector3& aabbMax) const {
  if (AllTrianglesBelow(aabbMin, aabbMax)) return;
  btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
}

bool TerrainPairFindsNothing(const btBroadphasePair& pair, btManifoldArray& scratch) {
  if (!pair.m_algorithm) return false;
  auto shapeType = [](const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape()->getShapeType();
  };
  const btBroadphaseProxy* bodyProxy = pair.m_pProxy0;
  const btBroadphaseProxy* terrainProxy = pair.m_pProxy1;
  if (shapeType(bodyProxy) == TERRAIN_SHAPE_PROXYTYPE) std::swap(bodyProxy, terrainProxy);
  if (shapeType(terrainProxy) != TERRAIN_SHAPE_PROXYTYPE || shapeType(bodyProxy) != COMPOUND_SHAPE_PROXYTYPE)
    return false;
  const auto& body = *static_cast<const btCollisionObject*>(bodyProxy->m_clientObject);
  const auto& terrainObject = *static_cast<const btCollisionObject*>(terrainProxy->m_clientObject);
  const auto& compound = static_cast<const btCompoundShape&>(*body.getCollisionShape());
  // Each convex child meets the terrain through one algorithm with one manifold, so as many
  // manifolds as children means every child's algorithm is there.
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    if (!compound.getChildShape(i)->isConvex()) return false;
  }
  scratch.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch);
  if (scratch.size() != compound.getNumChildShapes()) return false;
  for (int i = 0; i < scratch.size(); ++i) {
    if (scratch[i]->getNumContacts() > 0) return false;
  }
  const btTransform& pose = terrainObject.getWorldTransform();
  if (!(pose.getBasis() == btMatrix3x3::getIdentity())) return false;
  const auto& terrain = static_cast<const TerrainShape&>(*terrainObject.getCollisionShape());
  btVector3 terrainMin, terrainMax;
  terrain.getAabb(pose, terrainMin, terrainMax);
  const btVector3& lo = bodyProxy->m_aabbMin;
  const btVector3& hi = bodyProxy->m_aabbMax;
  for (int i = 0; i < 3; ++i) {
    if (!(lo[i] >= terrainMin[i] && hi[i] <= terrainMax[i])) return false;
  }
  // Each child asks the terrain for the triangles under its own bounds (inside the body's),
  // widened by the terrain's margin; a little more covers the rounding of the move into the
  // terrain's space.
  const btScalar slack = terrain.getMargin() + 0.1f;
  const btVector3 widen(slack, slack, slack);
  return terrain.AllTrianglesBelow(lo - widen - pose.getOrigin(), hi + widen - pose.getOrigin());
}

}  // namespace sky::physics_internal
