#pragma once
// Ref<T>: the only way one object keeps hold of another across frames. It reads as empty once
// its target has been destroyed (from the end of the frame in which Destroy was called).

#include <type_traits>

#include "platform/scene/object.h"
#include "platform/scene/type_lookup.h"

namespace sky {

template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->Handle() : ObjectHandle{}), target_(target) {}
  Ref(T& target) : Ref(&target) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or null once it is gone.
  T* Get() const { return Object::IsLive(handle_) ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  // The target as a U (dynamic check), or an empty Ref.
  template <typename U>
  Ref<U> As() const { return Ref<U>(CastTo<U>(Get())); }

  ObjectHandle Handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
  ObjectHandle handle_;
  T* target_ = nullptr;
};

}  // namespace sky
