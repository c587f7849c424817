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

  Event() = default;
  // An event belongs to its owner: copying one would share or lose its listeners.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId Subscribe(Listener fn) {
    ListenerId id = ++nextId_;
    list_->entries.push_back({id, std::move(fn)});
    return id;
  }
  void Unsubscribe(ListenerId id) { Remove(*list_, id); }
  void Invoke(Args... args) {
    // Held for the call: a listener may destroy the event's owner, and with it the event.
    auto keep = list_;
    ++keep->depth;
    // Index loop: listeners appended during the call are not reached (size taken once).
    const size_t n = keep->entries.size();
    for (size_t i = 0; i < n; ++i) {
      if (keep->entries[i].id == 0) continue;
      Listener fn = keep->entries[i].fn;  // Copy: the listener may unsubscribe itself.
      fn(args...);
    }
    if (--keep->depth == 0) Compact(*keep);
  }
  void Clear() {
    for (auto& l : list_->entries) l.id = 0;
    if (list_->depth == 0) Compact(*list_);
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& l : list_->entries) n += l.id != 0;
    return n;
  }

 private:
  friend class Connection;

  struct Entry {
    ListenerId id;
    Listener fn;
  };
  // The listener list, shared with running invokes and watched (weakly) by connections.
  struct List {
    std::vector<Entry> entries;
    int depth = 0;
  };
  static void Compact(List& list) {
    std::erase_if(list.entries, [](const Entry& e) { return e.id == 0; });
  }
  static void Remove(List& list, ListenerId id) {
    for (auto& l : list.entries)
      if (l.id == id) l.id = 0;  // Tombstone; compacted when no invoke is running.
    if (list.depth == 0) Compact(list);
  }

  std::shared_ptr<List> list_ = std::make_shared<List>();
  ListenerId nextId_ = 0;
};

/// A subscription that removes itself when it goes away (or on Reset). It watches the event's
/// listener list weakly, so it may outlive the event: once the event is gone, Reset does nothing.
class Connection {
 public:
  Connection() = default;
  template <typename... Args>
  Connection(Event<Args...>& ev, typename Event<Args...>::Listener fn) {
    using E = Event<Args...>;
    ListenerId id = ev.Subscribe(std::move(fn));
    std::weak_ptr<typename E::List> list = ev.list_;
    undo_ = [list, id] {
      if (auto l = list.lock()) E::Remove(*l, id);
    };
  }
  Connection(Connection&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Reset();
      undo_ = std::move(o.undo_);
      o.undo_ = nullptr;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }
  void Reset() {
    if (undo_) {
      auto u = std::move(undo_);
      undo_ = nullptr;
      u();
    }
  }
  /// Subscribed and not reset (true even when the event has since gone).
  bool Connected() const { return static_cast<bool>(undo_); }

 private:
  std::function<void()> undo_;
};

}  // namespace gyre
