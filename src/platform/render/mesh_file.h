#pragma once
// Small model files: the Wavefront OBJ subset that modelling tools export (v with an optional
// r g b colour, vt, vn, f with polygons of any size and negative indices; o, g, s, mtllib and
// usemtl are ignored). Files are right-handed with counter-clockwise faces, as those tools write
// them; they are mirrored along z into the game's left-handed axes on load.

#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace sky {

// Loads an assets-relative (or absolute) .obj file; throws AssetError naming the file (and the
// line for bad content).
MeshPtr LoadMeshFile(const std::string& assetPath);
// Parses file text; `fileName` only labels errors. Throws AssetError.
MeshPtr ParseObjMesh(std::string_view text, const std::string& fileName);

}  // namespace sky
