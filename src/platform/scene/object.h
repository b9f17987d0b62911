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
  static bool IsLive(ObjectHandle handle);
  // The object behind a handle, or null once it has been deleted.
  static Object* Resolve(ObjectHandle handle);

private:
  ObjectHandle handle_;
};

}  // namespace sky
