#pragma once
// Private to platform/physics: the library's height field with a coarse grid of the highest
// sample per block of cells, built once with the shape. A box wholly above every triangle under
// it (an aircraft flying over the terrain, inside its bounds but clear of the ground below) is
// answered without walking the triangles: the library's own walk would pass none of them on.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <vector>

namespace sky::physics_internal {

class TerrainShape final : public btHeightfieldTerrainShape {
public:
  // heights: columns * rows finite samples, row by row along z; they must outlive the shape.
  TerrainShape(int columns, int rows, const float* heights, float lowest, float highest);

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

  // True when every triangle the library would visit for the box (in the shape's own space) lies
  // wholly below it, so none would reach a callback.
  bool AllTrianglesBelow(const btVector3& aabbMin, const btVector3& aabbMax) const;

  // Where the grid's cell (0, 0) corner lies from the shape's centre, in cells (the library adds
  // it to a point divided by the scaling to find its cell), and the number of cells each way.
  const btVector3& LocalOrigin() const { return m_localOrigin; }
  int CellsAcross() const { return m_heightStickWidth - 1; }
  int CellsDown() const { return m_heightStickLength - 1; }
  // The library's getVertex(x, z) to the last bit, without its calls through the vtable.
  btVector3 Vertex(int x, int z) const {
    const btVector3 vertex(
        (-m_width / btScalar(2.0)) + x,
        heights_[static_cast<std::size_t>(z) * m_heightStickWidth + x] - m_localOrigin.getY(),
        (-m_length / btScalar(2.0)) + z);
    return vertex * m_localScaling;
  }

private:
  static constexpr int kBlockCells = 8;  // cells along each side of a block of the coarse grid
  const float* heights_;
  int blocksAcross_ = 0, blocksDown_ = 0;
  std::vector<float> blockHighest_;  // the highest sample of each block, its edges included
};

// True when the library's discrete narrow phase of the pair (a rigid body's compound against a
// terrain) would find no contact and change nothing, so it may be passed over: the pair's
// algorithm and every child's are made and hold no contact points (none left to refresh), the
// body's bounds lie inside the terrain's (no child's algorithm would be dropped) and above every
// triangle under them. scratch is spare room for the pair's manifolds.
bool TerrainPairFindsNothing(const btBroadphasePair& pair, btManifoldArray& scratch);

}  // namespace sky::physics_internal
