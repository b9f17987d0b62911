#include "platform/store/store_migration.h"

#include <array>

#include "platform/store/store_schema.h"

namespace sky {
namespace {

// Version 1 is the first layout ever shipped, so there is no step yet. The next change to the
// layout appends {.from = 1, .sql = "..."} and sets store_schema::kVersion to 2.
constexpr std::int32_t kFirstVersion = 1;
constexpr std::array<StoreMigration, 0> kSteps{};
static_assert(kFirstVersion + static_cast<std::int32_t>(kSteps.size()) == store_schema::kVersion,
              "store_schema::kVersion must be the version the last migration step reaches");

}  // namespace

StoreHistory GameStoreHistory() { return {.firstVersion = kFirstVersion, .steps = kSteps}; }

}  // namespace sky
