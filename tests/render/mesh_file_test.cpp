// Model files: what tools export loads into the game's axes, and a bad file is an error naming
// the file and line, never a crash or a half-read mesh.

#include "platform/render/mesh_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/asset_paths.h"

namespace sky {
namespace {

TEST(MeshFile, ReadsPolygonsTexturesNormalsAndColoursIntoGameAxes) {
  // A unit quad facing the viewer of a right-handed tool (+z), with vertex colours, written with
  // negative (relative) indices for the second face.
  const char* text =
      "# exported quad\n"
      "o Quad\n"
      "v 0 0 0 1 0 0\n"
      "v 1 0 0 0 1 0\n"
      "v 1 1 0 0 0 1\n"
      "v 0 1 0 1 1 1\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 0 1\n"
      "usemtl Paint\n"
      "s off\n"
      "f 1/1/1 2/2/1 3/3/1\n"
      "f -4/-4/-1 -2/-2/-1 -1/-1/-1\n";
  const MeshPtr mesh = ParseObjMesh(text, "quad.obj");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->TriangleCount(), 2u);
  EXPECT_EQ(mesh->VertexCount(), 4u);  // shared corners stay shared
  EXPECT_EQ(mesh->uvs.size(), 4u);
  ASSERT_EQ(mesh->colors.size(), 4u);
  EXPECT_EQ(mesh->colors[1], glm::vec4(0, 1, 0, 1));
  // The tool's +z (towards its viewer) is the game's -z; the faces must point that way too.
  EXPECT_EQ(mesh->normals[0], glm::vec3(0, 0, -1));
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                    c = mesh->positions[mesh->indices[i + 2]];
    EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
  }
}

TEST(MeshFile, TriangulatesLargePolygonsAndComputesMissingNormals) {
  const MeshPtr mesh =
      ParseObjMesh("v 0 0 0\nv 1 0 0\nv 2 0 1\nv 1 0 2\nv 0 0 1\nf 1 5 4 3 2\n", "pentagon.obj");
  EXPECT_EQ(mesh->TriangleCount(), 3u);
  EXPECT_TRUE(mesh->uvs.empty());
  EXPECT_TRUE(mesh->colors.empty());
  for (const glm::vec3& n : mesh->normals) EXPECT_NEAR(std::abs(n.y), 1.0f, 1e-5f);
}

TEST(MeshFile, BadContentNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "bad.obj:3: position index 3 out of range"},
      {"v 0 0\n", "bad.obj:1: 'v' needs 3 numbers"},
      {"v 0 zero 0\n", "bad.obj:1: 'zero' is not a number"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least 3 corners"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/9 2 3\n", "bad.obj:4: texture coordinate index 9 out of range"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "bad.obj:4: bad face corner '0'"},
      {"bone 1 2 3\n", "bad.obj:1: unknown statement 'bone'"},
      {"v 0 0 0 1 1\n", "bad.obj:1: 'v' takes x y z or x y z r g b"},
      {"v 1e999 0 0\n", "bad.obj:1: '1e999' is not a number"},
      {"# nothing\n", "bad.obj: no faces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseObjMesh(c.text, "bad.obj");
      ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

TEST(MeshFile, MissingFileIsAnErrorNamingIt) {
  const auto missing = std::filesystem::temp_directory_path() / "skyfarer-no-such-model.obj";
  try {
    LoadMeshFile(missing.string());
    FAIL() << "no error";
  } catch (const AssetError& error) {
    EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
  }
}

}  // namespace
}  // namespace sky
