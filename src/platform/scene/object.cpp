/*
 * Gives each object a slot in a shared table and a handle of index and generation, so that a
 * handle can outlive its object and then resolve to null.
 */
#include "platform/scene/object.h"

#include <cassert>

namespace sky {
using object_internal::HandleTable;
using object_internal::Table;

Object::Object() {
  HandleTable& table = Table();
  if (table.slots.empty()) table.slots.emplace_back();  // the null handle's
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
  object_internal::Slot& slot = table.slots[handle_.index];
  assert(slot.object == this && "handle table out of step with object lifetime");
  slot.object = nullptr;
  // A slot reused after generation 3 hands out generation 4, so old handles to it do not match the
  // new object.
  ++slot.generation;
  table.freeSlots.push_back(handle_.index);
}

Object* Object::Resolve(ObjectHandle handle) {
  return IsLive(handle) ? Table().slots[handle.index].object : nullptr;
}

}  // namespace sky
