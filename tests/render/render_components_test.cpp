// The drawable components as game code uses them, with no renderer: materials, the sky and fog,
// terrain from heights, water waves and textures.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/asset_paths.h"
#include "platform/render/height_field.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky_material.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/water_surface.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace sky {
namespace {

// "_Color" and "_MainTex" are names for the plain fields color and mainTexture, so setting either
// by name changes the field. Other names are kept separately, and asking for one that was not set
// gives a default: a zero colour, a null texture or the number passed in.
TEST(Material, NamedColoursTexturesAndNumbers) {
  Material material;
  material.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
  material.SetColor("_ReflectColor", {0, 0, 0, 1});
  EXPECT_EQ(material.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_TRUE(material.HasColor("_ReflectColor"));
  EXPECT_EQ(material.GetColor("_ReflectColor"), glm::vec4(0, 0, 0, 1));
  EXPECT_FALSE(material.HasColor("_EmissionColor"));
  EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(0.0f));
  const TexturePtr bump = Texture::Solid({0.5f, 0.5f, 1.0f, 1.0f});
  material.SetTexture("_BumpMap", bump);
  material.SetTexture("_MainTex", bump);
  EXPECT_EQ(material.GetTexture("_BumpMap"), bump);
  EXPECT_EQ(material.mainTexture, bump);
  EXPECT_EQ(material.GetTexture("_Other"), nullptr);
  EXPECT_EQ(material.GetFloat("_WaveHeight", 2.0f), 2.0f);
  material.SetFloat("_WaveHeight", 0.5f);
  material.SetFloat("_WaveHeight", 0.7f);
  EXPECT_EQ(material.GetFloat("_WaveHeight"), 0.7f);
}

TEST(MeshRenderer, MaterialInstanceLeavesTheSharedMaterialAlone) {
  test::TestWorld world([](Scene& scene) {
    auto shared = std::make_shared<Material>("Paint");
    scene.CreateEntity("A").AddComponent<MeshRenderer>(primitives::Box(), shared);
    scene.CreateEntity("B").AddComponent<MeshRenderer>(primitives::Box(), shared);
  });
  auto* a = world.GetScene().Find("A")->GetComponent<MeshRenderer>();
  auto* b = world.GetScene().Find("B")->GetComponent<MeshRenderer>();
  // The first MaterialInstance call gives A a material of its own; from then on a change through
  // it cannot reach B, which keeps the default white.
  Material& own = a->MaterialInstance();
  own.SetColor("_Color", {0, 0, 0, 1});
  EXPECT_EQ(&a->MaterialInstance(), &own) << "the instance is made once";
  EXPECT_EQ(b->material->color, glm::vec4(1.0f));
  // SetMaterial puts A back on the shared material and forgets the earlier instance, so the next
  // MaterialInstance call has to copy again. The reference own is not used past this line.
  a->SetMaterial(b->material);
  EXPECT_EQ(a->material, b->material);
  EXPECT_NE(&a->MaterialInstance(), b->material.get()) << "a new instance after SetMaterial";
}

// Numbers and colours mix linearly with t held to 0..1, so 7 gives exactly dusk and -1 exactly
// day. A name cannot be mixed: it is still the first sky's at 0.5 and the second's at 1.
TEST(SkyMaterial, LerpBlendsEveryPropertyAndClamps) {
  SkyMaterial day, dusk;
  day.name = "Day";
  dusk.name = "Dusk";
  dusk.zenithColor = {0.1f, 0.0f, 0.3f};
  dusk.sunSize = 6.5f;
  dusk.exposure = 0.5f;
  const SkyMaterial half = SkyMaterial::Lerp(day, dusk, 0.5f);
  EXPECT_NEAR(half.zenithColor.r, (day.zenithColor.r + 0.1f) / 2, 1e-6f);
  EXPECT_NEAR(half.sunSize, (day.sunSize + 6.5f) / 2, 1e-6f);
  EXPECT_NEAR(half.exposure, 0.75f, 1e-6f);
  EXPECT_EQ(half.name, "Day");
  EXPECT_EQ(SkyMaterial::Lerp(day, dusk, 1.0f).name, "Dusk");
  EXPECT_EQ(SkyMaterial::Lerp(day, dusk, 7.0f).zenithColor, dusk.zenithColor);
  EXPECT_EQ(SkyMaterial::Lerp(day, dusk, -1.0f).zenithColor, day.zenithColor);
}

TEST(SkyMaterial, ColourRunsFromZenithThroughHorizonToGround) {
  SkyMaterial sky;
  sky.sunGlow = 0.0f;
  // The second argument points to the sun: looking along it returns the disc. It lies on the
  // horizon at right angles to the first three directions, so the disc touches none of them.
  const glm::vec3 awayFromSun(0, 0, -1);
  EXPECT_EQ(sky.ColorInDirection({0, 1, 0}, awayFromSun), sky.zenithColor);
  EXPECT_EQ(sky.ColorInDirection({1, 0, 0}, awayFromSun), sky.horizonColor);
  EXPECT_EQ(sky.ColorInDirection({0, -1, 0}, awayFromSun), sky.groundColor);
  EXPECT_EQ(sky.ColorInDirection({0, 0, -1}, awayFromSun), sky.horizonColor + sky.sunColor)
      << "the sun's disc";
}

TEST(Fog, AmountByDistance) {
  struct Case {
    FogSettings fog;
    float distance, expected;
  };
  // Linear fog is (distance - start) / (end - start), held to 0..1: at 200 that is 100 / 200 =
  // 0.5, and 50 and 900 land on the two ends.
  FogSettings linear{.enabled = true, .mode = FogMode::Linear, .start = 100.0f, .end = 300.0f};
  // Exponential fog is 1 - exp(-density * distance): at 100 the exponent is -1, which gives about
  // 0.632.
  FogSettings exponential{.enabled = true, .mode = FogMode::Exponential, .density = 0.01f};
  FogSettings off{.enabled = false};
  // Start and end are equal, which would make the linear formula divide by zero; the fog becomes a
  // step instead, 0 at 49 and 1 from 50.
  FogSettings wall{.enabled = true, .mode = FogMode::Linear, .start = 50.0f, .end = 50.0f};
  const Case cases[] = {
      {linear, 50, 0},
      {linear, 100, 0},
      {linear, 200, 0.5f},
      {linear, 300, 1},
      {linear, 900, 1},
      {exponential, 0, 0},
      {exponential, 100, 1 - std::exp(-1.0f)},
      {off, 5000, 0},
      {wall, 49, 0},
      {wall, 50, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.fog.AmountAt(c.distance), c.expected, 1e-5f) << c.distance;
}

TEST(HeightField, InterpolatesBetweenSamplesAndClampsAtTheEdges) {
  // Three samples along x and two along z, 10 apart, make two cells by one, hence the size of 20
  // by 10: the extent counts the gaps, not the samples.
  HeightField field = HeightField::Flat(3, 2, 10.0f);
  field.heights = {0, 10, 20, 30, 40, 50};  // row z=0: 0 10 20; row z=1: 30 40 50
  EXPECT_EQ(field.Validate(), "");
  EXPECT_FLOAT_EQ(field.HeightAt(0, 0), 0);
  EXPECT_FLOAT_EQ(field.HeightAt(5, 0), 5);
  // The middle of the second cell, between 10, 20, 40 and 50, whose mean is 30.
  EXPECT_FLOAT_EQ(field.HeightAt(15, 5), 30);
  EXPECT_FLOAT_EQ(field.HeightAt(-50, -50), 0);
  EXPECT_FLOAT_EQ(field.HeightAt(500, 500), 50);
  EXPECT_EQ(field.Size(), glm::vec2(20, 10));
  const glm::vec3 n = field.NormalAt(10, 5);
  EXPECT_LT(n.x, 0.0f) << "rising towards +x tilts the normal back";
  EXPECT_LT(n.z, 0.0f);
}

// Validate returns an empty string for a usable field and otherwise a message with the reason. The
// three cases are one column, which leaves no cell to interpolate in, 15 heights where 4 x 4 needs
// 16, and a height that is not a number.
TEST(HeightField, ReportsUnusableFields) {
  HeightField tiny = HeightField::Flat(1, 5, 1.0f);
  EXPECT_NE(tiny.Validate().find("at least 2x2"), std::string::npos);
  HeightField short_ = HeightField::Flat(4, 4, 1.0f);
  short_.heights.pop_back();
  EXPECT_NE(short_.Validate().find("15 heights"), std::string::npos);
  HeightField bad = HeightField::Flat(2, 2, 1.0f);
  bad.heights[0] = std::nanf("");
  EXPECT_NE(bad.Validate().find("finite"), std::string::npos);
}

TEST(HeightField, LoadsAGreyImageAndNamesABadOne) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto good = dir / "skyfarer-heights.png";
  // Read row by row: 0 and 255 lie at z = 0, 51 and 102 at z = 1. With white standing for 100, 51
  // becomes 51 / 255 * 100 = 20.
  const unsigned char grey[4] = {0, 255, 51, 102};  // 2x2
  ASSERT_TRUE(stbi_write_png(good.string().c_str(), 2, 2, 1, grey, 2));
  const HeightField field = HeightField::FromImage(good.string(), 5.0f, 100.0f);
  EXPECT_EQ(field.columns, 2);
  EXPECT_EQ(field.rows, 2);
  EXPECT_NEAR(field.Sample(1, 0), 100.0f, 1e-3f);
  EXPECT_NEAR(field.Sample(0, 1), 20.0f, 1e-3f);

  const auto junk = dir / "skyfarer-heights-junk.png";
  { std::ofstream(junk) << "not an image"; }
  try {
    HeightField::FromImage(junk.string(), 1.0f, 1.0f);
    FAIL() << "no error";
  } catch (const AssetError& error) {
    EXPECT_NE(std::string(error.what()).find(junk.string()), std::string::npos);
  }
  std::filesystem::remove(good);
  std::filesystem::remove(junk);
}

TEST(TerrainRenderer, BuildsAnUpFacingMeshColouredByHeightAndSlope) {
  test::TestWorld world([](Scene& scene) {
    auto& terrain = scene.CreateEntity("Terrain").AddComponent<TerrainRenderer>();
    terrain.heightField = HeightField::Flat(5, 4, 2.0f, 0.0f);
    terrain.heightField.heights[19] = 30.0f;  // a spike in the far corner makes a cliff
  });
  auto* terrain = world.GetScene().Find("Terrain")->GetComponent<TerrainRenderer>();
  ASSERT_TRUE(terrain->mesh) << "built when created";
  const Mesh& mesh = *terrain->mesh;
  EXPECT_EQ(mesh.VertexCount(), 20u);
  // Five by four samples enclose 4 x 3 cells of two triangles each, 24 in total.
  EXPECT_EQ(mesh.TriangleCount(), 4u * 3u * 2u);
  EXPECT_EQ(mesh.Validate(), "");
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                    c = mesh.positions[mesh.indices[i + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces point up";
  }
  EXPECT_EQ(mesh.colors[0], terrain->bands.front().color) << "flat low ground takes the lowest band";
  EXPECT_EQ(mesh.colors[19], terrain->cliffColor) << "steep ground is cliff";
  EXPECT_EQ(terrain->BandColor(2.0f), glm::mix(terrain->bands[0].color, terrain->bands[1].color, 0.5f));
  ASSERT_TRUE(terrain->material);
}

TEST(TerrainRenderer, BadDataIsLoggedAndDrawsNothing) {
  test::LogCapture log;
  test::TestWorld world([](Scene& scene) {
    auto& terrain = scene.CreateEntity("Broken").AddComponent<TerrainRenderer>();
    terrain.heightField = HeightField::Flat(1, 1, 1.0f);
  });
  auto* terrain = world.GetScene().Find("Broken")->GetComponent<TerrainRenderer>();
  EXPECT_FALSE(terrain->mesh);
  EXPECT_EQ(log.Count("terrain 'Broken'"), 1);

  terrain->heightField = HeightField::Flat(3, 3, 1.0f);
  terrain->coloring = TerrainColoring::Splat;
  terrain->splatWeights.assign(4, glm::vec4(1, 0, 0, 0));  // 9 samples need 9 weights
  // The mesh is built from the fields as they stand at this call. A wrong number of weights is
  // less serious than a bad height field: Rebuild logs it, sets coloring to HeightBands and still
  // makes a mesh.
  terrain->Rebuild();
  ASSERT_TRUE(terrain->mesh) << "falls back to height bands";
  EXPECT_EQ(terrain->coloring, TerrainColoring::HeightBands);
  EXPECT_EQ(log.Count("4 splat weights for 9 samples"), 1);
}

TEST(WaterSurface, BuildsItsGridAndMovesInWaves) {
  test::TestWorld world([](Scene& scene) {
    auto& water = scene.CreateEntity("Sea").AddComponent<WaterSurface>();
    water.size = {100.0f, 50.0f};
    // The resolution counts cells along a side, so there are 11 x 11 = 121 vertices. The grid is
    // centred on the entity: 100 wide ends at x = 50.
    water.gridResolution = 10;
  });
  auto* water = world.GetScene().Find("Sea")->GetComponent<WaterSurface>();
  ASSERT_TRUE(water->mesh);
  EXPECT_EQ(water->mesh->VertexCount(), 121u);
  EXPECT_EQ(water->mesh->GetBounds().max.x, 50.0f);
  ASSERT_TRUE(water->material);
  EXPECT_EQ(water->material->shader, MaterialShader::Water);
  EXPECT_TRUE(water->material->IsTransparent());
  const float amplitude = water->material->GetFloat("_WaveHeight");
  float highest = -1e9f, lowest = 1e9f;
  // Steps of 0.37 cover about 18 seconds at one fixed point. The bound alone would pass for still
  // water, so the range of heights is checked as well.
  for (int t = 0; t < 50; ++t) {
    const float h = water->WaveHeightAt(3.0f, 7.0f, t * 0.37f);
    highest = std::max(highest, h);
    lowest = std::min(lowest, h);
    EXPECT_LE(std::abs(h), amplitude + 1e-5f);
  }
  EXPECT_GT(highest - lowest, amplitude * 0.5f) << "the surface moves";
}

TEST(Texture, MissingFileBecomesAPlaceholderAndLogsOnce) {
  test::LogCapture log;
  const std::string path = (std::filesystem::temp_directory_path() / "skyfarer-missing-texture.png").string();
  // Load only hands out a shared object for the path; the file is tried when something about its
  // contents is asked, and the failure is then remembered, so later calls add no log line.
  const TexturePtr texture = Texture::Load(path);
  EXPECT_EQ(Texture::Load(path), texture) << "shared per path";
  EXPECT_EQ(log.Count(path), 0) << "nothing is read before the texture is used";
  EXPECT_TRUE(texture->IsPlaceholder());
  EXPECT_EQ(texture->Width(), 64);
  EXPECT_EQ(texture->Pixels().size(), 64u * 64u * 4u);
  texture->Pixels();
  EXPECT_EQ(log.Count(path), 1);
  const auto& px = texture->Pixels();
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 255);
}

TEST(Texture, WrongPixelCountIsReportedNotTrusted) {
  test::LogCapture log;
  // 4 x 4 pixels of four bytes need 64 bytes, and 10 are given. The result is measured against the
  // texture's own width and height, because the placeholder need not be 4 x 4.
  const TexturePtr texture = Texture::FromPixels(4, 4, std::vector<std::uint8_t>(10), "short");
  EXPECT_TRUE(texture->IsPlaceholder());
  EXPECT_EQ(texture->Pixels().size(), static_cast<std::size_t>(texture->Width() * texture->Height() * 4));
  EXPECT_EQ(log.Count("texture 'short'"), 1);
}

TEST(AssetPaths, EnvironmentFolderWinsAndMissingFilesAreNamed) {
  const char* previous = std::getenv("SKYFARER_ASSETS");
  // Copied before setenv, which may invalidate the pointer getenv returned. After that, previous
  // serves only to tell whether the variable was set.
  const std::string saved = previous ? previous : "";
  const auto dir = std::filesystem::temp_directory_path() / "skyfarer-assets-test";
  std::filesystem::create_directories(dir / "data");
  { std::ofstream(dir / "data" / "x.json") << "{}"; }
  setenv("SKYFARER_ASSETS", dir.string().c_str(), 1);
  AssetPaths::Refresh();
  EXPECT_EQ(AssetPaths::Root(), dir);
  EXPECT_EQ(AssetPaths::ReadBytes("data/x.json").size(), 2u);
  try {
    AssetPaths::ReadBytes("data/missing.json");
    ADD_FAILURE() << "no error";
  } catch (const AssetError& error) {
    EXPECT_NE(std::string(error.what()).find((dir / "data" / "missing.json").string()), std::string::npos);
  }
  // Capturing starts after the read that throws, so the single message counted comes from
  // TryReadBytes, which logs and returns an empty result instead.
  test::LogCapture log;
  EXPECT_FALSE(AssetPaths::TryReadBytes("data/missing.json"));
  EXPECT_EQ(log.Count("missing.json"), 1);

  if (previous)
    setenv("SKYFARER_ASSETS", saved.c_str(), 1);
  else
    unsetenv("SKYFARER_ASSETS");
  AssetPaths::Refresh();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sky
