/*
 * Turns the story JSON into StoryData. Load reads a file and Parse takes text; both wrap the
 * document in a DataNode and pass it to FromDocument, which hands each level to ReadLevel, and
 * that calls one small reader per kind of item. The readers check names and ranges as they go and
 * a fault ends the read by throwing, so the caller gets a complete story or none. Shared runs Load
 * once and turns a failure into an empty story.
 */
#include "content/story_data.h"

#include <spdlog/spdlog.h>

#include "content/data/data_node.h"
#include "platform/app/asset_paths.h"

namespace sky {
namespace {

using data::DataNode;
using Ack = SoundController::PilotAffarmativeSound;

// Modes in the file run from 0 to kModes - 1, so 0 to 5; a larger number is refused.
constexpr int kModes = 6;

// Reads just the two position keys and leaves ExpectObject to the caller, because hints, missiles,
// explosions and the ride-along each allow a different set of keys beside them.
CoursePoint ReadCoursePoint(const DataNode& node) {
  return {node.Integer("after_ring", -1, 100), node.NumberIn("along", 0.0f, 1.0f)};
}

HintPlacement ReadHint(const DataNode& node) {
  node.ExpectObject({"kind", "delay", "after_ring", "along", "size"});
  HintPlacement hint;
  const std::string kind = node.String("kind");
  const std::optional<OnBoardingType> type = HintKindNamed(kind);
  // FailAt must not return: the next statement dereferences the optional.
  if (!type) node.FailAt("kind", "unknown hint kind \"" + kind + "\"");
  hint.kind = *type;
  // The presence of "after_ring" alone decides the kind of hint: without it the hint waits for its
  // delay, with it the hint gets a point and a volume.
  hint.onRoot = !node.Has("after_ring");
  if (hint.onRoot) {
    hint.delay = node.NonNegativeNumberOr("delay", 2.0f);
  } else {
    hint.at = ReadCoursePoint(node);
    if (node.Has("size")) hint.size = node.PositiveVec3("size");
  }
  return hint;
}

DialogueLine ReadLine(const DataNode& node) {
  node.ExpectObject({"speaker", "text", "clip", "ack"});
  DialogueLine line;
  line.speaker = node.Choice<DialogueLine::Speaker>(
      "speaker", {{"controller", DialogueLine::Speaker::Controller}, {"pilot", DialogueLine::Speaker::Pilot}},
      "speaker");
  line.text = node.String("text");
  if (node.Has("clip")) line.clip = node.String("clip");
  // Without the key, ack stays an empty optional, which is distinct from all four
  // acknowledgements.
  if (node.Has("ack")) {
    line.ack = node.Choice<Ack>("ack",
                                {{"Gotit", Ack::Gotit},
                                 {"Affarmative", Ack::Affarmative},
                                 {"RogerThat", Ack::RogerThat},
                                 {"CopyThat", Ack::CopyThat}},
                                "acknowledgement");
  }
  return line;
}

CinematicShot ReadShot(const DataNode& node) {
  node.ExpectObject({"shot", "speed", "seconds"});
  CinematicShot shot;
  shot.kind = node.Choice<CinematicShot::Kind>(
      "shot", {{"flyby", CinematicShot::Kind::Flyby}, {"climb", CinematicShot::Kind::Climb}}, "shot");
  // The fallback is the value the struct was initialised with, so defaults live in story_data.h
  // alone: a shot without "speed" gets 60. The check after it rejects zero and negative values
  // from the file.
  shot.speed = node.NumberOr("speed", shot.speed);
  if (shot.speed <= 0.0f) node.FailAt("speed", "must be above 0");
  shot.seconds = node.NumberOr("seconds", shot.seconds);
  if (shot.seconds <= 0.0f) node.FailAt("seconds", "must be above 0");
  return shot;
}

RaceBand ReadRace(const DataNode& node) {
  node.ExpectObject({"min_share", "max_share", "acceleration"});
  RaceBand band;
  band.minShare = node.NumberIn("min_share", 0.1f, 2.0f);
  band.maxShare = node.NumberIn("max_share", 0.1f, 2.0f);
  band.acceleration = node.PositiveNumber("acceleration");
  return band;
}

MissilePlacement ReadMissile(const DataNode& node) {
  node.ExpectObject({"after_ring", "along", "from", "speed"});
  MissilePlacement missile;
  missile.at = ReadCoursePoint(node);
  missile.from = node.Vec3Or("from", missile.from);
  // The test is on the length of the vector, not on its parts: (0.5, 0.5, 0.5) is about 0.87 m
  // long and is refused, while the default of (0, 120, -400) is about 418 m.
  if (glm::length(missile.from) < 1.0f) node.FailAt("from", "must be at least a metre from the target");
  missile.speed = node.NumberOr("speed", missile.speed);
  if (missile.speed <= 0.0f) node.FailAt("speed", "must be above 0");
  return missile;
}

ExplosionPlacement ReadExplosions(const DataNode& node) {
  node.ExpectObject({"after_ring", "along", "offset", "count", "start_delay", "delay_between", "rockets",
                     "rocket_delay", "rocket_between"});
  ExplosionPlacement e;
  e.at = ReadCoursePoint(node);
  e.offset = node.Vec3Or("offset", e.offset);
  // A row needs at least one tank, but "rockets" below may be 0, which gives tanks without a
  // rocket launch.
  e.count = node.Has("count") ? node.Integer("count", 1, 12) : e.count;
  e.startDelay = node.NonNegativeNumberOr("start_delay", e.startDelay);
  e.delayBetween = node.NonNegativeNumberOr("delay_between", e.delayBetween);
  e.rockets = node.Has("rockets") ? node.Integer("rockets", 0, 12) : e.rockets;
  e.rocketDelay = node.NonNegativeNumberOr("rocket_delay", e.rocketDelay);
  e.rocketBetween = node.NonNegativeNumberOr("rocket_between", e.rocketBetween);
  return e;
}

LevelStory ReadLevel(const DataNode& node) {
  node.ExpectObject({"mode", "level", "closed_throttle", "dialogue", "hints", "cinematics", "race",
                     "missiles", "explosions", "ride_along"});
  LevelStory story;
  story.closedThrottle = node.BoolOr("closed_throttle", false);
  for (const DataNode& line : node.ArrayOrEmpty("dialogue")) story.dialogue.push_back(ReadLine(line));
  int rootHints = 0;
  for (const DataNode& hint : node.ArrayOrEmpty("hints")) {
    story.hints.push_back(ReadHint(hint));
    // The counter goes up just for root hints, because && skips the increment for volume hints. A
    // level may thus have many volume hints, but its second root hint fails.
    if (story.hints.back().onRoot && ++rootHints > 1)
      hint.Fail("a level has one hint shown after a delay at most");
  }
  for (const DataNode& shot : node.ArrayOrEmpty("cinematics")) story.cinematics.push_back(ReadShot(shot));
  if (node.Has("race")) story.race = ReadRace(node.Member("race"));
  for (const DataNode& m : node.ArrayOrEmpty("missiles")) story.missiles.push_back(ReadMissile(m));
  for (const DataNode& e : node.ArrayOrEmpty("explosions")) story.explosions.push_back(ReadExplosions(e));
  if (node.Has("ride_along")) {
    const DataNode ride = node.Member("ride_along");
    ride.ExpectObject({"after_ring", "along"});
    story.rideAlong = ReadCoursePoint(ride);
  }
  return story;
}

StoryData FromDocument(const DataNode& root) {
  root.ExpectObject({"about", "briefing", "levels"});
  StoryData story;
  const DataNode briefing = root.Member("briefing");
  briefing.ExpectObject({"position", "heading"});
  story.briefingPosition = briefing.Vec3("position");
  story.briefingHeading = briefing.NumberOr("heading", 0.0f);
  for (const DataNode& level : root.ArrayOrEmpty("levels")) {
    const int mode = level.Integer("mode", 0, kModes - 1);
    // The file counts levels from 1 and the map from 0, so "level": 1 is stored under index 0. The
    // error message below adds the 1 back to show the number as written.
    const int index = level.Integer("level", 1, 1000) - 1;
    // emplace leaves an existing entry alone and returns false in second, which is how a repeated
    // mode and level is caught. ReadLevel runs before the insertion, so a bad value inside the
    // repeated level is reported ahead of the repetition.
    if (!story.levels.emplace(std::pair{mode, index}, ReadLevel(level)).second) {
      level.Fail("a second story for mode " + std::to_string(mode) + " level " + std::to_string(index + 1));
    }
  }
  return story;
}

}  // namespace

std::optional<OnBoardingType> HintKindNamed(std::string_view name) {
  // Names match exactly, including case. A new OnBoardingType needs a row here before the story
  // file can use it.
  static constexpr std::pair<std::string_view, OnBoardingType> kNames[] = {
      {"Throttle", OnBoardingType::Throttle},
      {"TakeOff", OnBoardingType::TakeOff},
      {"TurnRight", OnBoardingType::TurnRight},
      {"TurnLeft", OnBoardingType::TurnLeft},
      {"ThrottleDown", OnBoardingType::ThrottleDown},
      {"AirBrake", OnBoardingType::AirBrake},
      {"Boost", OnBoardingType::Boost},
      {"FireRocket", OnBoardingType::FireRocket}};
  for (const auto& [n, type] : kNames) {
    if (n == name) return type;
  }
  return std::nullopt;
}

const LevelStory* StoryData::Find(int mode, int index) const {
  auto it = levels.find({mode, index});
  // The pointer leads into the map, so it holds as long as this StoryData lives and the entry is
  // not removed.
  return it == levels.end() ? nullptr : &it->second;
}

StoryData StoryData::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = data::ReadJsonFile(file);
  // StoryData owns copies of its strings and numbers, so the JSON document may be destroyed on
  // return. Errors carry the bare file name, not the whole path.
  return FromDocument(DataNode(doc, file.filename().string()));
}

StoryData StoryData::Parse(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json doc = data::ParseJsonText(jsonText, fileName);
  return FromDocument(DataNode(doc, fileName));
}

const StoryData& StoryData::Shared() {
  static const StoryData story = [] {
    // The catch is inside the initialiser on purpose: an exception leaving it would keep the
    // static uninitialised, and the next call would read the file again. One bad value therefore
    // costs the stories of all levels, with a single log entry.
    try {
      return Load(AssetPaths::Resolve("data/story.json"));
    } catch (const std::exception& error) {
      spdlog::error("story: {}; the levels play without dialogues, hints, cinematics or hazards",
                    error.what());
      return StoryData{};
    }
  }();
  return story;
}

}  // namespace sky
