/*
 * Turns the "levels" array of a parsed JSON document into one checked list of records per mode,
 * then answers lookups by mode and zero-based index. Load and Parse differ only in where the text
 * comes from: both wrap the parsed document in a DataNode and pass it to Read, so the document has
 * to live just until Read returns. The first record that fails a check ends the whole read, so a
 * partly filled catalog is never returned.
 */
#include "content/level_catalog.h"

namespace sky {
namespace {

// Two values at this limit still add up within a 32-bit int (2,000,000,000 against 2,147,483,647).
constexpr int kLargest = 1'000'000'000;

}  // namespace

LevelCatalog LevelCatalog::Load(const std::filesystem::path& file) {
  const nlohmann::json document = data::ReadJsonFile(file);
  return Read(data::DataNode(document, file.string()));
}

LevelCatalog LevelCatalog::Parse(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json document = data::ParseJsonText(jsonText, fileName);
  return Read(data::DataNode(document, fileName));
}

LevelCatalog LevelCatalog::Read(const data::DataNode& root) {
  LevelCatalog catalog;
  for (const data::DataNode& record : root.Array("levels")) {
    record.ExpectObject({"ModeNumber", "LevelNumber", "LevelSprite", "LevelNumberSprite", "MaxLevelTime",
                         "Gold", "Xp", "Wing", "isUnlocked", "MainMenuAirplaneModel", "GameplayAirplane",
                         "LevelObjective", "layout"});
    LevelDetails d;
    d.ModeNumber = record.Integer("ModeNumber", 0, kModeCount - 1);
    d.LevelNumber = record.Integer("LevelNumber", 1, kLargest);
    std::vector<LevelDetails>& list = catalog.byMode_[d.ModeNumber];
    // With two records of the mode already read, the next must be number 3, so a gap, duplicate or
    // swap is refused. Find relies on this for index = LevelNumber - 1.
    const int expected = static_cast<int>(list.size()) + 1;
    if (d.LevelNumber != expected) {
      record.FailAt("LevelNumber", "expected " + std::to_string(expected) + " (records of mode " +
                                       std::to_string(d.ModeNumber) +
                                       " are numbered 1, 2, ... in file order), found " +
                                       std::to_string(d.LevelNumber));
    }
    d.LevelSprite = record.StringOr("LevelSprite", "");
    d.LevelNumberSprite = record.StringOr("LevelNumberSprite", "");
    d.MaxLevelTime = record.Integer("MaxLevelTime", 0, kLargest);
    d.Gold = record.Integer("Gold", 0, kLargest);
    d.Xp = record.Integer("Xp", 0, kLargest);
    d.Wing = record.Integer("Wing", 0, kLargest);
    d.isUnlocked = record.Has("isUnlocked") ? record.Integer("isUnlocked", 0, 1) : 1;
    d.MainMenuAirplaneModel = record.StringOr("MainMenuAirplaneModel", "");
    d.GameplayAirplane = record.StringOr("GameplayAirplane", "");
    d.LevelObjective = record.String("LevelObjective");
    list.push_back(std::move(d));
  }
  return catalog;
}

const std::vector<LevelDetails>& LevelCatalog::Levels(int mode) const {
  // The result is a reference, so out-of-range modes share one empty list that outlives the call.
  static const std::vector<LevelDetails> kNone;
  if (mode < 0 || mode >= kModeCount) return kNone;
  return byMode_[mode];
}

// An unknown mode yields the empty list, so every index then gives null. The pointer refers into
// this catalog.
const LevelDetails* LevelCatalog::Find(int mode, int index) const {
  const std::vector<LevelDetails>& list = Levels(mode);
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[index];
}

}  // namespace sky
