#include "platform/scene/object.h"

#include <cassert>

namespace sky {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// The runtime is single-threaded (other threads post to the main-thread queue), so the table
// needs no lock.
struct HandleTable {
  std::vector<Slot> slots{1};  // slot 0 stays empty: the null handle
  std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  HandleTable& table = Table();
  std::uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  handle_ = {index, table.slots[index].generation};
}

Object::~Object() {
  HandleTable& table = Table();
  Slot& slot = table.slots[handle_.index];
  assert(slot.object == this && "handle table out of step with object lifetime");
  slot.object = nullptr;
  ++slot.generation;
  table.freeSlots.push_back(handle_.index);
}

bool Object::IsLive(ObjectHandle handle) {
  const HandleTable& table = Table();
  return handle.index != 0 && handle.index < table.slots.size() &&
         table.slots[handle.index].generation == handle.generation;
}

Object* Object::Resolve(ObjectHandle handle) {
  return IsLive(handle) ? Table().slots[handle.index].object : nullptr;
}

}  // namespace sky
