#pragma once
// Every entity and component is an Object: it owns a slot in the process-wide handle table, so a
// weak Ref<T> can tell, in O(1) and without touching freed memory, whether its target still exists.

#include <cstdint>
#include <vector>

namespace sky {

struct ObjectHandle {
  std::uint32_t index = 0;       // slot in the handle table; 0 is never used, so {} is null
  std::uint32_t generation = 0;  // bumped whenever the slot is released

  bool IsNull() const { return index == 0; }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return handle_; }
  // True for objects whose handle still resolves: not yet deleted at the end of a frame.
  static inline bool IsLive(ObjectHandle handle);
  // The object behind a handle, or null once it has been deleted.
  static Object* Resolve(ObjectHandle handle);

private:
  ObjectHandle handle_;
};

namespace object_internal {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// The runtime is single-threaded (other threads post to the main-thread queue), so the table
// needs no lock. Inline: every Ref read asks it.
struct HandleTable {
  std::vector<Slot> slots;  // slot 0, made with the first object, stays empty: the null handle
  std::vector<std::uint32_t> freeSlots;
};
// Made before any code runs and never destroyed: a Ref read is a plain load with no first-use
// check, and an object that outlives the statics still finds its slot.
union TableStorage {
  constexpr TableStorage() : table() {}
  ~TableStorage() {}
  HandleTable table;
};
inline constinit TableStorage tableStorage;
inline HandleTable& Table() { return tableStorage.table; }
}  // namespace object_internal

inline bool Object::IsLive(ObjectHandle handle) {
  const auto& slots = object_internal::Table().slots;
  return handle.index != 0 && handle.index < slots.size() &&
         slots[handle.index].generation == handle.generation;
}

// Bumped by every change to what exists and what is active: entities made, destroyed, re-parented
// or (de)activated, components added, destroyed, enabled or disabled. A cache of the scenes'
// structure (the interface tree) compares it instead of walking the scenes again.
namespace object_internal {
inline std::uint64_t structureStamp = 0;
}
inline std::uint64_t StructureStamp() { return object_internal::structureStamp; }
inline void MarkStructureChanged() { ++object_internal::structureStamp; }

}  // namespace sky
