#pragma once
// Procedural meshes, centred on the origin with y up. Each has unit-length normals pointing out,
// texture coordinates in 0..1 and faces wound as Mesh requires. Round ones come with coarser
// versions for when they are small on screen.

#include "platform/render/mesh.h"

namespace sky {

struct SphereDesc {
  float radius = 0.5f;
  int segments = 20;  // around y
  int rings = 14;     // pole to pole
};

struct CylinderDesc {
  float radius = 0.5f;
  float height = 2.0f;  // along y, from -height/2 to +height/2
  int segments = 20;
};

struct ConeDesc {
  float radius = 0.5f;  // of the base, at y = -height/2; the tip is at +height/2
  float height = 1.0f;
  int segments = 20;
};

struct TorusDesc {
  float majorRadius = 0.5f;  // centre of the tube, around y
  float minorRadius = 0.2f;  // of the tube
  int segments = 28;         // around y
  int sides = 12;            // around the tube
};

struct PlaneDesc {
  float width = 10.0f;  // along x
  float depth = 10.0f;  // along z
  int subdivisionsX = 1;
  int subdivisionsZ = 1;
};

namespace primitives {

MeshPtr Box(const glm::vec3& size = glm::vec3(1.0f));
MeshPtr Sphere(const SphereDesc& desc = {});
MeshPtr Cylinder(const CylinderDesc& desc = {});
MeshPtr Cone(const ConeDesc& desc = {});
MeshPtr Torus(const TorusDesc& desc = {});
// Faces +y.
MeshPtr Plane(const PlaneDesc& desc = {});

}  // namespace primitives
}  // namespace sky
