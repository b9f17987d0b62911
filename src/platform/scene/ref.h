#pragma once
// Ref<T>: the only way one object keeps hold of another across frames. It reads as empty once
// its target has been destroyed (from the end of the frame in which Destroy was called).
// T may be an entity or component type, or an interface a component implements (a role): the
// Ref then watches the implementing component.

#include <type_traits>

#include "platform/scene/object.h"
#include "platform/scene/type_lookup.h"

namespace sky {

template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(HandleOf(target)), target_(target) {}
  Ref(T& target) : Ref(&target) {}
  // `target` is a part of the object behind `owner` (a role of a component): no type check.
  Ref(T* target, ObjectHandle owner) : handle_(target ? owner : ObjectHandle{}), target_(target) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get(), other.Handle()) {}

  // The target, or null once it is gone.
  T* Get() const { return Object::IsLive(handle_) ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  // The target as a U (dynamic check: another role of the same component, or the component
  // behind a role), or an empty Ref.
  template <typename U>
  Ref<U> As() const {
    return Ref<U>(CastTo<U>(Get()), handle_);
  }

  ObjectHandle Handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
  static ObjectHandle HandleOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return target->Handle();
    } else {
      const Object* owner = CastTo<Object>(static_cast<const std::remove_cv_t<T>*>(target));
      return owner ? owner->Handle() : ObjectHandle{};
    }
  }

  ObjectHandle handle_;
  T* target_ = nullptr;
};

}  // namespace sky
