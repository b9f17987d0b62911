#pragma once
// Private to platform/physics: pieces of the library's ray test copied step for step (the same
// float operations in the same order), for casts that know which objects a ray can meet and ask
// them directly: the answers are the library's to the last bit.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace sky::physics_internal {

// The library's hit of a ray against one triangle (btTriangleRaycastCallback::processTriangle
// with no flags): the fraction along from-to when it hits before `nearest`, else `nearest`. On a
// hit, *normal (if given) is the normal it reports, unit length and facing from.
btScalar RayTriangleFraction(const btVector3* triangle, const btVector3& from, const btVector3& to,
                             btScalar nearest, btVector3* normal = nullptr);

// The broad phase's test of the ray from-to against the box it keeps for each object
// (btCollisionWorld::rayTest through btDbvt::rayTestInternal): the library asks an object's shape
// exactly when its box passes, since every box up the tree holds the boxes below it.
class BroadphaseRay {
public:
  BroadphaseRay(const btVector3& from, const btVector3& to);
  // False for a ray whose steps could give NaN (a part of its direction too small to invert),
  // where a box passing would not say that its parents do: leave such a ray to the library.
  bool Exact() const { return exact_; }
  bool Passes(const btBroadphaseProxy& proxy) const {
    const btDbvtVolume& box = Box(proxy);
    // The tree's test, a ray's zero extents taken off the box's bounds.
    const btVector3 bounds[2] = {box.Mins() - btVector3(0, 0, 0), box.Maxs() - btVector3(0, 0, 0)};
    btScalar tmin = 1.0f;
    return btRayAabb2(from_, inverse_, signs_, bounds, tmin, 0.0f, lambdaMax_);
  }
  // The box the broad phase keeps for proxy: its bounds, or more.
  static const btDbvtVolume& Box(const btBroadphaseProxy& proxy) {
    return static_cast<const btDbvtProxy&>(proxy).leaf->volume;
  }

private:
  btVector3 from_;
  btVector3 inverse_;  // of the unit direction, a zero part made large
  unsigned int signs_[3];
  btScalar lambdaMax_;
  bool exact_ = true;
};

// The library's ray test of a standalone triangle mesh with few triangles (rayTestSingle down to
// its tree's walk and each triangle's test), each hit reported to callback as the library
// reports it. False, having done nothing, when the object is not such a mesh.
bool SmallMeshRayTest(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                      btCollisionWorld::RayResultCallback& callback);

// The library's ray test of an upright terrain (rayTestSingle down to its height field's walk of
// its cells) for a ray that begins and ends in one cell, as a vertical ray or a short one does:
// TerrainFraction lowers nearest to the fraction along from-to of the first hit if sooner, and
// TerrainRayTest reports each hit to callback as the library reports it. False, having done
// nothing, for any other ray or object.
bool TerrainFraction(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar& nearest);
bool TerrainRayTest(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);

}  // namespace sky::physics_internal
