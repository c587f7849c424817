#pragma once
// Observable events: listeners run at once, in subscription order, on the main thread.
// Subscribing or unsubscribing from inside a listener is safe: a listener removed during an
// invoke is not called afterwards; one added during an invoke first runs on the next invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gyre {

/// Identifies one subscription; 0 is none.
using ListenerId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Subscribe(Listener fn) {
    ListenerId id = ++nextId_;
    listeners_->push_back({id, std::move(fn)});
    return id;
  }
  void Unsubscribe(ListenerId id) {
    for (auto& l : *listeners_)
      if (l.id == id) l.id = 0;  // Tombstone; compacted when no invoke is running.
    if (depth_ == 0) Compact();
  }
  void Invoke(Args... args) {
    ++depth_;
    // Index loop: listeners appended during the call are not reached (size taken once).
    auto keep = listeners_;
    const size_t n = keep->size();
    for (size_t i = 0; i < n; ++i) {
      if ((*keep)[i].id == 0) continue;
      Listener fn = (*keep)[i].fn;  // Copy: the listener may unsubscribe itself.
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& l : *listeners_) l.id = 0;
    if (depth_ == 0) Compact();
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& l : *listeners_) n += l.id != 0;
    return n;
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  void Compact() { std::erase_if(*listeners_, [](const Entry& e) { return e.id == 0; }); }

  std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
  ListenerId nextId_ = 0;
  int depth_ = 0;
};

/// A subscription that removes itself when it goes away (or on Reset).
class Connection {
 public:
  Connection() = default;
  template <typename... Args>
  Connection(Event<Args...>& ev, typename Event<Args...>::Listener fn) {
    ListenerId id = ev.Subscribe(std::move(fn));
    Event<Args...>* e = &ev;
    undo_ = [e, id] { e->Unsubscribe(id); };
  }
  Connection(Connection&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) { Reset(); undo_ = std::move(o.undo_); o.undo_ = nullptr; }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }
  void Reset() {
    if (undo_) { auto u = std::move(undo_); undo_ = nullptr; u(); }
  }
  bool Connected() const { return static_cast<bool>(undo_); }

 private:
  std::function<void()> undo_;
};

}  // namespace gyre
