/*
 * Turns the prize file into plain records, and records into components in a scene. LoadRewardData
 * and ParseRewardData differ only in where the JSON comes from; both hand its root to Read, which
 * checks each section and fills a RewardData. Their errors go to the caller as exceptions.
 * GameRewardData loads once, on first use, and logs a failure instead of passing it on, so the
 * panel builders can call it freely. AddBundle is the step from a record to the SpinnerRewards
 * component that the reward code works with.
 */
#include "content/reward_data.h"

#include <spdlog/spdlog.h>

#include <set>

#include "content/data/data_node.h"
#include "platform/app/asset_paths.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace sky {

using data::DataNode;
using Card = SpinnerRewards::AirplaneCard;

namespace {

constexpr int kMostOfAnAmount = 1000000;

// An absent amount counts as 0. Cards keep the order of the file, and a card listed twice is added
// twice.
BundleRecord ReadBundle(const DataNode& node) {
  node.ExpectObject({"name", "Gold", "Diamonds", "Xp", "Spinner", "AirplaneCards"});
  BundleRecord record;
  record.name = node.String("name");
  auto amount = [&](std::string_view key) {
    return node.Has(key) ? node.Integer(key, 0, kMostOfAnAmount) : 0;
  };
  record.gold = amount("Gold");
  record.diamonds = amount("Diamonds");
  record.xp = amount("Xp");
  record.spinner = amount("Spinner");
  for (const DataNode& card : node.ArrayOrEmpty("AirplaneCards")) {
    static const std::pair<std::string_view, Card> kCards[] = {
        {"None", Card::None},      {"Beechcraft", Card::Beechcraft},
        {"Boing", Card::Boing},    {"C130", Card::C130},
        {"C295", Card::C295},      {"Cessna", Card::Cessna},
        {"DC8", Card::DC8},        {"Extra330", Card::Extra330},
        {"F86f", Card::F86f},      {"F15", Card::F15},
        {"F16", Card::F16},        {"G6", Card::G6},
        {"Nemesis", Card::Nemesis}};
    // Checked before get<std::string>(), which would otherwise throw the JSON library's own type
    // error, without the place in the file.
    if (!card.Json().is_string()) card.Fail("expected an aircraft card name");
    const std::string name = card.Json().get<std::string>();
    bool found = false;
    // The match is exact, case included: "Cessna" is found, "cessna" is refused. The names in the
    // table are unique, so at most one card is added per entry.
    for (const auto& [cardName, value] : kCards) {
      if (cardName == name) {
        record.cards.push_back(value);
        found = true;
      }
    }
    if (!found) card.Fail("unknown aircraft card \"" + name + "\"");
  }
  return record;
}

std::vector<BundleRecord> ReadBundles(const std::vector<DataNode>& nodes) {
  std::vector<BundleRecord> records;
  for (const DataNode& node : nodes) records.push_back(ReadBundle(node));
  return records;
}

// The "about" member is accepted but not read, which leaves room for a note in the file.
RewardData Read(const DataNode& root) {
  root.ExpectObject({"about", "level_complete_prizes", "daily_mission_reward", "daily_calendar", "wheel",
                     "rank_track", "hourly_reward"});
  RewardData loaded;
  loaded.levelCompletePrizes = ReadBundles(root.Array("level_complete_prizes", 1));
  loaded.dailyMissionReward = ReadBundle(root.Member("daily_mission_reward"));
  const std::vector<DataNode> days = root.Array("daily_calendar", 7);
  // The calendar panel makes one tile per entry and treats day 7 as the last, so a longer list
  // must be refused as well as a shorter one.
  if (days.size() != 7)
    root.FailAt("daily_calendar", "needs exactly seven days, has " + std::to_string(days.size()));
  loaded.dailyCalendar = ReadBundles(days);

  const DataNode wheel = root.Member("wheel");
  wheel.ExpectObject({"duration", "speed_multiplier", "tick_sound", "ease", "prizes"});
  loaded.wheelDuration = wheel.Integer("duration", 0, 60);
  loaded.wheelTurns = wheel.Integer("speed_multiplier", 0, 50);
  loaded.tickSound = wheel.String("tick_sound");
  std::vector<Keyframe> keys;
  for (const DataNode& key : wheel.Array("ease", 2)) {
    const std::vector<DataNode> parts = key.Elements(3);
    auto number = [&](std::size_t i, float low, float high) {
      if (!parts[i].Json().is_number()) parts[i].Fail("expected a number");
      const float value = parts[i].Json().get<float>();
      if (value < low || value > high)
        parts[i].Fail("out of range " + std::to_string(low) + ".." + std::to_string(high));
      return value;
    };
    // Must stay ahead of the first call of number(), which indexes parts without a bounds check.
    if (parts.size() != 3) key.Fail("expected [time, value, slope]");
    // One slope serves both sides of the key, so the curve passes through it without a kink. A key
    // [0.5, 0.8, 1.2] means 0.8 at half time, rising at 1.2.
    const float slope = number(2, -100.0f, 100.0f);
    keys.push_back({.time = number(0, 0.0f, 1.0f),
                    .value = number(1, 0.0f, 1.0f),
                    .inTangent = slope,
                    .outTangent = slope});
  }
  loaded.wheelEase = Curve(keys);
  const std::vector<DataNode> prizes = wheel.Array("prizes", 2);
  if (prizes.size() > 12) wheel.FailAt("prizes", "at most 12 segments fit on the disc");
  loaded.wheelPrizes = ReadBundles(prizes);

  std::set<int> numbers;
  for (const DataNode& tile : root.Array("rank_track", 1)) {
    tile.ExpectObject({"number", "xp", "reward"});
    RankTileRecord record;
    record.number = tile.Integer("number", 0, 99);
    // insert() reports false for a number already seen. The rank panel names its entities by this
    // number and hands it on as RewardNumber, so two tiles must not share it.
    if (!numbers.insert(record.number).second) tile.FailAt("number", "used by an earlier tile");
    // At most 99, because the rank panel places a tile at xp / 100 of the bar: each one then lies
    // short of the right end.
    record.xp = tile.Integer("xp", 0, 99);
    record.reward = ReadBundle(tile.Member("reward"));
    loaded.rankTrack.push_back(std::move(record));
  }

  const DataNode hourly = root.Member("hourly_reward");
  hourly.ExpectObject({"gold", "interval"});
  loaded.hourlyGold = hourly.Integer("gold", 0, kMostOfAnAmount);
  loaded.hourlyInterval = hourly.PositiveNumber("interval");
  return loaded;
}

}  // namespace

// No file is opened here; fileName only goes along with the text and the root node to say where
// the data came from.
RewardData ParseRewardData(std::string_view jsonText, const std::string& fileName) {
  const nlohmann::json json = data::ParseJsonText(jsonText, fileName);
  return Read(DataNode(json, fileName));
}

RewardData LoadRewardData(const std::filesystem::path& file) {
  const nlohmann::json json = data::ReadJsonFile(file);
  return Read(DataNode(json, file.string()));
}

const RewardData& GameRewardData() {
  // A local static is initialised once, even with several threads calling, so the reference stays
  // valid and edits to the file show only after a restart. On failure the defaults of RewardData
  // remain, such as 100 gold every 180 seconds for the hourly reward.
  static const RewardData data = [] {
    try {
      return LoadRewardData(AssetPaths::Resolve("data/rewards.json"));
    } catch (const std::exception& error) {
      spdlog::error("the game pays no prizes: {}", error.what());
      return RewardData{};
    }
  }();
  return data;
}

// The values are copied, so the record need not outlive the call. The component belongs to the new
// child entity of the parent.
SpinnerRewards& AddBundle(Entity& parent, const BundleRecord& record) {
  Entity& holder = parent.GetScene().CreateEntity(record.name, &parent);
  SpinnerRewards& bundle = holder.AddComponent<SpinnerRewards>();
  bundle.Gold = record.gold;
  bundle.Diamonds = record.diamonds;
  bundle.Xp = record.xp;
  bundle.Spinner = record.spinner;
  bundle.AirplaneCards = record.cards;
  return bundle;
}

}  // namespace sky
