/*
 * Turns the achievements JSON into an AchievementBook and stops at the first mistake with an error
 * that names its place. Load reads the file and hands the document to Parse, which checks the
 * outer object and then takes the records one at a time through a Reader. Within a record the kind
 * is resolved first, since it decides which further member is allowed and read. A book is returned
 * only when every record has passed, so callers never receive a partial one.
 */
#include "records/achievement_book.h"

#include <array>
#include <set>
#include <utility>

#include "platform/json/json_text.h"

namespace sky {
namespace {

struct KindName {
  const char* name;
  AchievementKind kind;
  const char* member;  // the kind's own member, or null
};

// The member column drives the unknown-member check in Parse, while the switch there reads the
// value. A new kind with a member needs both, and the array size has to grow with the table.
constexpr std::array<KindName, 9> kKinds = {{
    {"take_off", AchievementKind::TakeOff, nullptr},
    {"learner_finished", AchievementKind::LearnerFinished, "count"},
    {"learner_stars", AchievementKind::LearnerStars, nullptr},
    {"mode_finished", AchievementKind::ModeFinished, "mode"},
    {"race_won", AchievementKind::RaceWon, "margin"},
    {"clean_flight", AchievementKind::CleanFlight, nullptr},
    {"auto_landing", AchievementKind::AutoLanding, "runway"},
    {"aircraft_owned", AchievementKind::AircraftOwned, "aircraft"},
    {"hangar", AchievementKind::Hangar, nullptr},
}};

// Wraps one record together with its JSON pointer so that each failed read can name its place. It
// holds references to the record and the file name, so both must outlive it.
class Reader {
public:
  Reader(const nlohmann::json& record, const std::string& file, std::string path)
      : record_(record), file_(file), path_(std::move(path)) {}

  // An empty key blames the record itself; otherwise the key is appended, as in
  // "/achievements/2/id" for the third record.
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
    throw AchievementDataError(file_ + ": " + (key.empty() ? path_ : path_ + "/" + key) + ": " + problem);
  }
  std::string Text(const char* key) const {
    if (!record_.contains(key)) Fail(key, "missing");
    const auto& value = record_.at(key);
    if (!value.is_string() || value.get<std::string>().empty()) Fail(key, "expected a non-empty string");
    return value.get<std::string>();
  }
  int Int(const char* key, int low, int high) const {
    if (!record_.contains(key)) Fail(key, "missing");
    const auto& value = record_.at(key);
    // A number written as 3.0 is refused too, since JSON parsing stores it as floating point.
    if (!value.is_number_integer()) Fail(key, "expected an integer");
    // Read wide and range-checked before narrowing: 4294967297 is refused here, where a direct
    // cast to int could turn it into 1.
    const long long n = value.get<long long>();
    if (n < low || n > high) Fail(key, "expected " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(n);
  }
  float Number(const char* key, float fallback) const {
    // Only an absent member gets the fallback; one that is present with a bad value fails.
    if (!record_.contains(key)) return fallback;
    const auto& value = record_.at(key);
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 3600.0) {
      Fail(key, "expected a number of seconds from 0 to 3600");
    }
    return value.get<float>();
  }

private:
  const nlohmann::json& record_;
  const std::string& file_;
  std::string path_;
};

bool IsId(const std::string& id) {
  for (char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return !id.empty();
}

}  // namespace

// The result points into the vector, so it is valid only until achievements is changed. An unknown
// id gives null, which callers have to handle.
const AchievementDef* AchievementBook::Find(const std::string& id) const {
  for (const AchievementDef& def : achievements) {
    if (def.id == id) return &def;
  }
  return nullptr;
}

AchievementBook AchievementBook::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  try {
    return Parse(ParseJsonDocument(ReadJsonText(file)), name);
  } catch (const JsonTextError& e) {
    throw AchievementDataError(name + ": " + e.what());
  }
}

AchievementBook AchievementBook::Parse(const nlohmann::json& document, const std::string& fileName) {
  if (!document.is_object()) throw AchievementDataError(fileName + ": expected an object");
  for (const auto& [key, value] : document.items()) {
    if (key != "about" && key != "achievements")
      throw AchievementDataError(fileName + ": /" + key + ": unknown member");
  }
  if (!document.contains("achievements") || !document.at("achievements").is_array()) {
    throw AchievementDataError(fileName + ": /achievements: expected an array");
  }
  AchievementBook book;
  std::set<std::string> ids;
  const auto& list = document.at("achievements");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& record = list.at(i);
    const std::string path = "/achievements/" + std::to_string(i);
    // Built before the object test because Fail needs its path; the reads start only after that
    // test.
    Reader read(record, fileName, path);
    if (!record.is_object()) read.Fail("", "expected an object");
    AchievementDef def;
    def.id = read.Text("id");
    if (!IsId(def.id)) read.Fail("id", "expected lower-case letters, digits and '_'");
    // The insert reports false for an id already seen. Two records with one id would share a
    // single store key and unlock together.
    if (!ids.insert(def.id).second) read.Fail("id", "\"" + def.id + "\" is used twice");
    def.title = read.Text("title");
    def.line = read.Text("line");
    const std::string kind = read.Text("kind");
    const KindName* found = nullptr;
    for (const KindName& k : kKinds) {
      if (kind == k.name) found = &k;
    }
    if (!found) read.Fail("kind", "unknown kind \"" + kind + "\"");
    def.kind = found->kind;
    // Runs once the kind is known: "count" passes for learner_finished but fails for take_off, so
    // a misplaced setting is reported instead of ignored.
    for (const auto& [key, value] : record.items()) {
      const bool known = key == "id" || key == "title" || key == "line" || key == "kind" ||
                         (found->member && key == found->member);
      if (!known) read.Fail(key, "unknown member for kind \"" + kind + "\"");
    }
    switch (def.kind) {
      case AchievementKind::LearnerFinished:
        def.count = read.Int("count", 1, 1000);
        break;
      case AchievementKind::ModeFinished:
        def.mode = read.Int("mode", 1, 5);
        break;
      case AchievementKind::RaceWon:
        def.margin = read.Number("margin", 0.0f);
        break;
      case AchievementKind::AutoLanding:
        def.runway = read.Text("runway");
        break;
      case AchievementKind::AircraftOwned:
        def.aircraft = read.Int("aircraft", 1, 1000);
        break;
      // The remaining kinds have no member of their own and keep the defaults of AchievementDef.
      default:
        break;
    }
    book.achievements.push_back(std::move(def));
  }
  return book;
}

}  // namespace sky
