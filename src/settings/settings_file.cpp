/*
 * Loading and saving share one rule: the player's text is not overwritten before it has been kept
 * elsewhere. A bad file is renamed first and only then replaced by defaults through
 * SaveSettingsFile, which itself writes a ".new" file beside the target and renames it into place.
 */
#include "settings/settings_file.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/json/json_text.h"

namespace sky {

LoadedSettings LoadSettingsFile(const std::filesystem::path& file) {
  LoadedSettings loaded;
  std::error_code error;
  // Only a definite "not there" counts as a first start. If the check itself fails, reading goes
  // on and the trouble ends up in `problem`.
  if (!std::filesystem::exists(file, error) && !error) return loaded;
  try {
    loaded.settings = GameSettings::FromJson(ParseJsonDocument(ReadJsonText(file)));
    return loaded;
  } catch (const std::exception& bad) {
    loaded.problem = file.string() + ": " + bad.what();
  }
  loaded.settings = GameSettings{};
  std::filesystem::path aside = file;
  aside += ".bad";
  // An earlier ".bad" file is replaced. If this rename fails, no defaults are written, since they
  // would overwrite the player's edits.
  std::filesystem::rename(file, aside, error);
  std::string saveError;
  if (error) {
    spdlog::warn("settings: {}; the defaults are used (the file cannot be moved aside: {})", loaded.problem,
                 error.message());
  } else if (!SaveSettingsFile(file, loaded.settings, saveError)) {
    spdlog::warn("settings: {}; the defaults are used (moved to {}; {})", loaded.problem, aside.string(),
                 saveError);
  } else {
    spdlog::warn("settings: {}; the defaults are used (the file is kept as {})", loaded.problem,
                 aside.string());
  }
  return loaded;
}

bool SaveSettingsFile(const std::filesystem::path& file, const GameSettings& settings, std::string& error) {
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) {
    error = file.parent_path().string() + ": " + code.message();
    return false;
  }
  std::filesystem::path partial = file;
  partial += ".new";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << settings.ToJson().dump(2) << '\n';
    out.flush();
    if (!out) {
      error = partial.string() + ": cannot be written";
      std::filesystem::remove(partial, code);
      return false;
    }
  }
  std::filesystem::rename(partial, file, code);
  if (code) {
    // The message is taken before remove() reuses `code`.
    error = file.string() + ": " + code.message();
    std::filesystem::remove(partial, code);
    return false;
  }
  return true;
}

}  // namespace sky
