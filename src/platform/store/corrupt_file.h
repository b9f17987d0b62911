#pragma once

// Setting a broken save file aside, so the player's bytes are kept for inspection or repair.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace sky {

// `file` with `suffix` appended to its name ("player.db" + "-wal" → "player.db-wal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

// The first free name "<file>.corrupt-YYYYMMDD-HHMMSS" (local time of `when`), then "...-1",
// "...-2", … if that one is taken.
std::filesystem::path CorruptCopyName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when);

// Renames `file` to CorruptCopyName(file, when) and returns the new path. Its "-wal" and
// "-journal" sidecars move with it (same suffix), so the pair stays readable and can never be
// replayed into the fresh store that takes the old name. Throws StoreError if `file` cannot move.
std::filesystem::path MoveAsideCorrupt(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point when);

}  // namespace sky
