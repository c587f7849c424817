#pragma once
// Handles to engine objects that may be destroyed: a destroyed target reads as none.
#include <cstddef>
#include <memory>

#include "platform/object_blocks.h"

namespace gyre {

/// Base of everything a Ref can point at: carries the liveness token.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  // Objects and components are built and destroyed in the same sizes level after level: their
  // memory is recycled by size (platform/object_blocks.h).
  static void* operator new(std::size_t size) { return object_blocks::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { object_blocks::Give(block, size); }
  /// False once the engine has destroyed it (end of the frame of the destroy request).
  bool Alive() const { return static_cast<bool>(alive_); }

 protected:
  /// Called by the engine when the object is really gone.
  void Kill() { alive_.reset(); }

 private:
  template <typename T>
  friend class Ref;
  friend class Engine;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->alive_;
  }
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}

  /// The target, or nullptr when none or destroyed.
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace gyre
