// Ghost files: a saved run reads back as it was flown, a save replaces the old ghost whole, and a
// file that is not a usable ghost of this version is refused with its path and the reason.
#include "records/flight_tape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sky {
namespace {

// A made-up flight with constant velocity (40, 3, 55) and a steady turn of 0.3 radians a second
// about a tilted axis. It depends on the sample count alone, so two calls with the same count give
// equal tapes. `finish` is a fixed value that does not follow from the samples.
FlightTape Climb(int samples) {
  FlightTape tape{.mode = 4, .level = 2, .step = 0.02f, .finish = 41.5f, .model = "breeze", .samples = {}};
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) * 0.02f;
    tape.samples.push_back({{100.0f + 40.0f * t, 20.0f + 3.0f * t, -2500.0f + 55.0f * t},
                            glm::angleAxis(0.3f * t, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)))});
  }
  return tape;
}

class FlightTapeFile : public testing::Test {
protected:
  // Named after the running test, so tests do not see each other's files. It is not created here:
  // the save tests rely on Save making the folders it needs.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tape_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(FlightTapeFile, ASavedRunReadsBackAsItWasFlown) {
  const FlightTape tape = Climb(500);
  const std::filesystem::path file = GhostFile(folder, 4, 2);
  tape.Save(file);
  // Adds up to 10046 bytes; the single 6 is the length of "breeze", so another model name changes
  // the size.
  EXPECT_EQ(std::filesystem::file_size(file), 8u + 4 * 6 + 6 + 4 + 500 * 20 + 4) << "20 bytes a sample";
  const FlightTape read = FlightTape::Load(file);
  EXPECT_EQ(read.mode, 4);
  EXPECT_EQ(read.level, 2);
  EXPECT_EQ(read.model, "breeze");
  EXPECT_FLOAT_EQ(read.finish, 41.5f);
  ASSERT_EQ(read.samples.size(), tape.samples.size());
  for (std::size_t i = 0; i < tape.samples.size(); ++i) {
    EXPECT_EQ(read.samples[i].position, tape.samples[i].position) << i;
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows about half a degree of loss, while positions must come back exactly.
    EXPECT_GT(std::abs(glm::dot(read.samples[i].rotation, tape.samples[i].rotation)), 0.99999f) << i;
  }
}

TEST_F(FlightTapeFile, ASaveReplacesTheOldGhostWholeAndLeavesNothingBesideIt) {
  const std::filesystem::path file = GhostFile(folder, 0, 0);
  Climb(300).Save(file);
  // The second run is shorter on purpose: writing over the old file without cutting it would leave
  // samples of the first behind.
  Climb(40).Save(file);
  EXPECT_EQ(FlightTape::Load(file).samples.size(), 40u);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++files;
  EXPECT_EQ(files, 1u) << "the temporary file is renamed over the ghost";
}

TEST_F(FlightTapeFile, ASaveSyncedLaterWritesTheSameGhostAndSyncsItWhenAsked) {
  const std::filesystem::path synced = GhostFile(folder, 0, 0);
  const std::filesystem::path later = GhostFile(folder, 0, 1);
  Climb(300).Save(synced);
  Climb(300).Save(later, TapeSync::Later);
  // Both tapes carry the mode and level set by Climb, not those in the file names, so their bytes
  // can be compared directly.
  EXPECT_EQ(FlightTape::Load(later).Encode(), FlightTape::Load(synced).Encode());
  EXPECT_NO_THROW(SyncToDisk(later));
  try {
    SyncToDisk(GhostFile(folder, 0, 2));
    ADD_FAILURE() << "a missing ghost cannot be synced";
  } catch (const TapeFileError& error) {
    EXPECT_NE(std::string(error.what()).find("0-2.ghost: cannot be synced"), std::string::npos)
        << error.what();
  }
}

TEST_F(FlightTapeFile, ASaveTheDiskRefusesIsAnErrorNamingTheFile) {
  std::filesystem::create_directories(folder);
  // A plain file takes the name of the folder that GhostFile points into, so Save cannot create
  // that folder.
  std::ofstream(folder / "ghosts") << "a file where the folder should be";
  EXPECT_THROW(Climb(5).Save(GhostFile(folder, 0, 0)), TapeFileError);
}

TEST_F(FlightTapeFile, AnUnusableFileIsRefusedWithItsPathAndTheReason) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* says;
  };
  // The checksum is never recomputed after the damage, so the expected reasons also fix the order
  // of the checks: format, version and length have to be judged before the checksum. The added 20
  // bytes are exactly one sample, so a test for whole samples would not notice them.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "not a ghost file"},
      {"another format", [](Bytes& b) { b[0] = 'X'; }, "not a ghost file"},
      {"a newer version", [](Bytes& b) { b[8] = 2; }, "ghost version 2 is newer than this game reads (1)"},
      {"cut short", [](Bytes& b) { b.erase(b.end() - 25, b.end()); }, "cut short"},
      {"cut in the header", [](Bytes& b) { b.resize(14); }, "cut short"},
      {"one byte flipped", [](Bytes& b) { b[60] ^= 0x10; }, "checksum does not match"},
      {"bytes added", [](Bytes& b) { b.insert(b.end() - 4, 20, 0); }, "holds"},
  };
  for (const Case& c : cases) {
    Bytes bytes = Climb(10).Encode();
    c.spoil(bytes);
    const std::filesystem::path file = folder / (std::string(c.name) + ".ghost");
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // Load opens it; binary mode keeps them unchanged.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    try {
      FlightTape::Load(file);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const TapeFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(file.string()), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
  }
  EXPECT_THROW(FlightTape::Load(folder / "missing.ghost"), TapeFileError);
}

// Three samples lie at 0, 0.02 and 0.04 seconds, so 0.01 is halfway between x 100 and 100.8, which
// gives 100.4. Times outside the tape give the first or last sample and are not extrapolated.
TEST(FlightTape, ThePoseBetweenSamplesLiesBetweenThemAndHoldsAtTheEnds) {
  const FlightTape tape = Climb(3);
  EXPECT_NEAR(tape.PoseAt(0.01f).position.x, 100.4f, 1e-4f);
  EXPECT_EQ(tape.PoseAt(-1.0f).position, tape.samples.front().position);
  EXPECT_EQ(tape.PoseAt(10.0f).position, tape.samples.back().position);
  // Near -2500 a float is rounded by up to about 0.0001, which over a step of 0.02 grows to about
  // 0.006, hence the wider tolerance.
  EXPECT_NEAR(tape.VelocityAt(0.01f).z, 55.0f, 1e-2f);
  // Three samples span two steps, not three.
  EXPECT_FLOAT_EQ(tape.Duration(), 0.04f);
}

}  // namespace
}  // namespace sky
