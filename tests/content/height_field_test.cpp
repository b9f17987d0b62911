/*
 * Checks how raw 16-bit samples become heights in metres, how heights are interpolated between
 * samples, and how sample files are read. `Slope` supplies the raw values and `SmallTerrain` the
 * grid and scale they are decoded with, so the two must agree on nine samples. Two tests pass the
 * samples in from memory; the last writes them to a temporary folder and loads them back, so the
 * same expected heights hold for both routes.
 */
#include "content/data/height_field.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sky::data {
namespace {

// A 3 x 3 grid over 20 x 20 metres centred on the origin: samples at x, z in {-10, 0, 10}.
TerrainData SmallTerrain() {
  TerrainData t;
  t.heightFile = "small.r16";
  t.samplesX = 3;
  t.samplesZ = 3;
  t.size = {20.0f, 20.0f};
  // A height is the base plus the raw value times the step: raw 20 gives -10 + 20 * 0.5 = 0 m.
  t.heightBase = -10.0f;
  t.heightStep = 0.5f;
  return t;
}

// Row-major, row = z: the value rises by 1 m per column and 2 m per row.
std::vector<std::uint16_t> Slope() {
  std::vector<std::uint16_t> s;
  // Two raw units make 1 m. The centre is 20 + 2 + 4 = 26, or 3 m, and the last sample is 20 + 4 +
  // 8 = 32, or 6 m.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) s.push_back(std::uint16_t(20 + 2 * column + 4 * row));
  return s;
}

TEST(TerrainHeightField, DecodesSamplesAndInterpolatesBetweenThem) {
  const TerrainHeightField field = TerrainHeightField::FromSamples(Slope(), SmallTerrain());
  struct Case {
    const char* where;
    float x, z, height;
  };
  // The point (7.5, 2.5) lies 0.75 of a cell east and 0.25 north of the centre: 3 + 0.75 * 1 +
  // 0.25 * 2 = 4.25 m. Points outside take the nearest edge height.
  const Case cases[] = {
      {"first sample, south-west corner", -10, -10, 0.0f},
      {"one column east", 0, -10, 1.0f},
      {"one row north", -10, 0, 2.0f},
      {"centre sample", 0, 0, 3.0f},
      {"half way between samples", -5, -5, 1.5f},
      {"inside the north-east cell", 7.5f, 2.5f, 3.0f + 0.75f + 0.5f},
      {"beyond the east edge: edge height", 40, 0, 4.0f},
      {"beyond the south-west corner", -40, -40, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(field.HeightAt(c.x, c.z), c.height, 1e-4f) << c.where;
  EXPECT_FLOAT_EQ(field.MinHeight(), 0.0f);
  EXPECT_FLOAT_EQ(field.MaxHeight(), 6.0f);
  EXPECT_EQ(field.Corner(), glm::vec3(-10, 0, -10));
}

TEST(TerrainHeightField, NormalLeansAgainstTheSlope) {
  const TerrainHeightField field = TerrainHeightField::FromSamples(Slope(), SmallTerrain());
  // Rises 0.1 m per metre east and 0.2 m per metre north, so the normal leans west and south.
  const glm::vec3 expected = glm::normalize(glm::vec3(-0.1f, 1.0f, -0.2f));
  const glm::vec3 normal = field.NormalAt(0, 0);
  EXPECT_NEAR(normal.x, expected.x, 1e-4f);
  EXPECT_NEAR(normal.y, expected.y, 1e-4f);
  EXPECT_NEAR(normal.z, expected.z, 1e-4f);
}

TEST(TerrainHeightField, ReadsLittleEndianFileAndRejectsAWrongSize) {
  const auto dir = std::filesystem::temp_directory_path() / "skyfarer_height_field_test";
  std::filesystem::create_directories(dir);
  const auto good = dir / "good.r16";
  const auto shortFile = dir / "short.r16";
  {
    // The inner scope closes the stream, so the bytes are written out before the file is loaded.
    std::ofstream out(good, std::ios::binary);
    for (std::uint16_t v : Slope()) out.put(char(v & 0xff)).put(char(v >> 8));
    std::ofstream(shortFile, std::ios::binary) << "abc";
  }
  // A high byte proves the order: 0x0102 = 258 units.
  {
    std::ofstream out(dir / "order.r16", std::ios::binary);
    // Low byte first gives -10 + 258 * 0.5 = 119 m; the opposite order would read 513 units and
    // give 246.5 m.
    for (int i = 0; i < 9; ++i) out.put(char(0x02)).put(char(0x01));
  }
  EXPECT_NEAR(TerrainHeightField::Load(good, SmallTerrain()).HeightAt(0, 0), 3.0f, 1e-5f);
  EXPECT_NEAR(TerrainHeightField::Load(dir / "order.r16", SmallTerrain()).Sample(0, 0), -10.0f + 258 * 0.5f,
              1e-4f);
  try {
    TerrainHeightField::Load(shortFile, SmallTerrain());
    ADD_FAILURE() << "a 3-byte file loaded";
  } catch (const DataError& error) {
    EXPECT_EQ(error.File(), shortFile.string());
    // Nine samples of two bytes each make 18.
    EXPECT_NE(std::string(error.what()).find("expected 18 bytes"), std::string::npos) << error.what();
  }
  EXPECT_THROW(TerrainHeightField::Load(dir / "absent.r16", SmallTerrain()), DataError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sky::data
