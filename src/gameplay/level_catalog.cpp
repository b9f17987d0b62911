/*
 * Turns the JSON text of level records into one list per mode, stopping at the first fault with an
 * error that names the file and the JSON pointer. Load reads the file and hands its text to Parse,
 * which checks the outer shape of the document and then walks the records in file order, with a
 * RecordReader for the members of each. A record's number must match its place in its mode's list,
 * so the lookups need only a zero-based index. They answer an unknown mode or index with an empty
 * list or null instead of throwing.
 */
#include "gameplay/level_catalog.h"

#include <initializer_list>

#include "platform/json/json_text.h"

namespace sky {
namespace {

std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
  return path.empty() ? file + ": " + problem : file + ": " + path + ": " + problem;
}

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::number_float:
      return "a fractional number";
    default:
      return "a number";
  }
}

// Reads one level record, throwing at the first fault.
class RecordReader {
public:
  RecordReader(const nlohmann::json& record, const std::string& file, std::string path)
      : record_(record), file_(file), path_(std::move(path)) {}

  // An empty key blames the record itself; otherwise key Gold of record 3 gives the pointer
  // /levels/3/Gold.
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
    throw LevelDataError(file_, key.empty() ? path_ : path_ + "/" + key, problem);
  }

  // Has to run before the members are read, because it also checks that the record is an object.
  // On any other type contains() is simply false, and the fault would be reported as a missing
  // member.
  void ExpectOnly(std::initializer_list<std::string_view> allowed) const {
    if (!record_.is_object()) Fail("", "expected an object, found " + Describe(record_));
    for (const auto& [key, value] : record_.items()) {
      bool known = false;
      for (std::string_view name : allowed) known = known || name == key;
      if (known) continue;
      std::string expected;
      for (std::string_view name : allowed) expected += (expected.empty() ? "" : ", ") + std::string(name);
      Fail(key, "unknown member (expected one of " + expected + ")");
    }
  }

  int Int(const std::string& key, int low, int high) const {
    if (!record_.contains(key)) Fail(key, "missing");
    return IntValue(key, low, high);
  }
  // Only an absent member takes the fallback; one that is present, even as null, must pass the
  // checks.
  int IntOr(const std::string& key, int low, int high, int fallback) const {
    return record_.contains(key) ? IntValue(key, low, high) : fallback;
  }
  std::string String(const std::string& key) const {
    if (!record_.contains(key)) Fail(key, "missing");
    return StringValue(key);
  }
  std::string StringOr(const std::string& key) const { return record_.contains(key) ? StringValue(key) : ""; }

private:
  int IntValue(const std::string& key, int low, int high) const {
    const nlohmann::json& value = record_.at(key);
    if (!value.is_number_integer()) Fail(key, "expected a whole number, found " + Describe(value));
    // Wider than int, so that 3000000000 reaches the range check intact. The bounds are ints, so a
    // number that passes fits the cast below.
    const long long number = value.get<long long>();
    if (number < low || number > high) {
      Fail(key, "expected a whole number in " + std::to_string(low) + ".." + std::to_string(high) +
                    ", found " + std::to_string(number));
    }
    return static_cast<int>(number);
  }
  std::string StringValue(const std::string& key) const {
    const nlohmann::json& value = record_.at(key);
    if (!value.is_string()) Fail(key, "expected a string, found " + Describe(value));
    return value.get<std::string>();
  }

  // The record and the file name are borrowed, not copied, and must outlive the reader; in Parse
  // both last for the whole loop pass.
  const nlohmann::json& record_;
  const std::string& file_;
  std::string path_;
};

// Upper bound for members without a narrower range. It fits a 32-bit int, and so does the sum of
// two such values.
constexpr int kLargest = 1'000'000'000;

}  // namespace

LevelDataError::LevelDataError(const std::string& file, const std::string& jsonPath,
                               const std::string& problem)
    : std::runtime_error(Compose(file, jsonPath, problem)), file_(file), jsonPath_(jsonPath) {}

// Translates only the JSON text errors; a LevelDataError thrown by Parse passes through unchanged.
LevelCatalog LevelCatalog::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  try {
    return Parse(ReadJsonText(file), name);
  } catch (const JsonTextError& e) {
    throw LevelDataError(name, e.JsonPath(), e.Problem());
  }
}

LevelCatalog LevelCatalog::Parse(std::string_view jsonText, const std::string& fileName) {
  nlohmann::json document;
  try {
    document = ParseJsonDocument(jsonText);
  } catch (const JsonTextError& e) {
    throw LevelDataError(fileName, e.JsonPath(), e.Problem());
  }
  if (!document.is_object())
    throw LevelDataError(fileName, "", "expected an object, found " + Describe(document));
  if (!document.contains("levels")) throw LevelDataError(fileName, "/levels", "missing");
  const nlohmann::json& levels = document.at("levels");
  if (!levels.is_array())
    throw LevelDataError(fileName, "/levels", "expected an array, found " + Describe(levels));

  LevelCatalog catalog;
  catalog.fileName_ = fileName;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string path = "/levels/" + std::to_string(i);
    const nlohmann::json& record = levels.at(i);
    RecordReader read(record, fileName, path);
    read.ExpectOnly({"ModeNumber", "LevelNumber", "LevelSprite", "LevelNumberSprite", "MaxLevelTime", "Gold",
                     "Xp", "Wing", "isUnlocked", "MainMenuAirplaneModel", "GameplayAirplane",
                     "LevelObjective", "layout"});
    LevelEntry entry;
    LevelDetails& d = entry.details;
    d.ModeNumber = read.Int("ModeNumber", 0, kModeCount - 1);
    d.LevelNumber = read.Int("LevelNumber", 1, kLargest);
    // ModeNumber has passed its range check, so the index is valid. The list's size gives the
    // number due next: after two records of mode 1 the third must say 3, so gaps and duplicates
    // both fail. Records of different modes may be mixed in the file.
    std::vector<LevelEntry>& list = catalog.byMode_[d.ModeNumber];
    const int expected = static_cast<int>(list.size()) + 1;
    if (d.LevelNumber != expected) {
      read.Fail("LevelNumber",
                "expected " + std::to_string(expected) + " (records of mode " + std::to_string(d.ModeNumber) +
                    " are numbered 1, 2, ... in file order), found " + std::to_string(d.LevelNumber));
    }
    d.LevelSprite = read.StringOr("LevelSprite");
    d.LevelNumberSprite = read.StringOr("LevelNumberSprite");
    d.MaxLevelTime = read.Int("MaxLevelTime", 0, kLargest);
    d.Gold = read.Int("Gold", 0, kLargest);
    d.Xp = read.Int("Xp", 0, kLargest);
    d.Wing = read.Int("Wing", 0, kLargest);
    d.isUnlocked = read.IntOr("isUnlocked", 0, 1, 1);
    d.MainMenuAirplaneModel = read.StringOr("MainMenuAirplaneModel");
    d.GameplayAirplane = read.StringOr("GameplayAirplane");
    d.LevelObjective = read.String("LevelObjective");
    // A layout that is present must be an object, so null is refused; without one the entry keeps
    // its default empty object.
    if (record.contains("layout")) {
      const nlohmann::json& layout = record.at("layout");
      if (!layout.is_object()) read.Fail("layout", "expected an object, found " + Describe(layout));
      entry.layout = layout;
    }
    entry.jsonPath = path;
    list.push_back(std::move(entry));
  }
  return catalog;
}

const std::vector<LevelEntry>& LevelCatalog::Levels(int mode) const {
  // Static because the method returns a reference, which must still refer to something after the
  // call.
  static const std::vector<LevelEntry> kNone;
  if (mode < 0 || mode >= kModeCount) return kNone;
  return byMode_[mode];
}

// The pointer leads into the catalog's own list, so it must not be used after the catalog is gone.
const LevelEntry* LevelCatalog::Find(int mode, int index) const {
  const std::vector<LevelEntry>& list = Levels(mode);
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[index];
}

std::vector<LevelDetails> LevelCatalog::Details(int mode) const {
  std::vector<LevelDetails> out;
  for (const LevelEntry& entry : Levels(mode)) out.push_back(entry.details);
  return out;
}

}  // namespace sky
