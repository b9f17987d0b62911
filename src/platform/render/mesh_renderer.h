#pragma once
// Draws a mesh with a material at its entity's transform. Visible while the component is enabled
// and its entity active; the renderer finds every one each frame, so nothing registers.

#include <functional>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace sky {

class MeshRenderer : public Component {
public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr meshToDraw, MaterialPtr sharedMaterial)
      : mesh(std::move(meshToDraw)), material(std::move(sharedMaterial)) {}

  MeshPtr mesh;
  MaterialPtr material;  // shared with other renderers; null draws plain white
  bool castShadows = true;
  // Makes `mesh` when it is first drawn, for meshes only drawing needs (runs that draw nothing
  // never build them).
  std::function<MeshPtr()> makeMesh;

  // This renderer's own material: copies the shared one on first call (or makes a new Lit one),
  // so that changing it leaves other renderers alone.
  Material& MaterialInstance();
  // Makes `newMaterial` the shared material (drops an instance made before).
  void SetMaterial(MaterialPtr newMaterial) {
    material = std::move(newMaterial);
    ownsInstance_ = false;
  }

private:
  bool ownsInstance_ = false;
};

}  // namespace sky
