/*
 * Runs timed changes of object poses and of arbitrary values, identified by ascending ids.
 * Creation stores a state and returns a builder or an id, through which settings are made before
 * and during the run. Each update counts down the delay, fixes the start values, advances the time
 * and writes the eased value to the object or setter. Tweens that finish or are cancelled are
 * first flagged as ended and removed later, and tweens created during an update wait in a second
 * list, so callbacks can start and stop tweens while the main list is being walked.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/game_object.h"

namespace gyre {

enum class TweenTarget { WorldPosition, LocalPosition, LocalScale, Rotation, Shake, Value };

// For a shake, `from` holds the resting local position and the first channel of `to` holds the
// magnitude; for the other targets they are the two ends of the interpolation.
struct TweenManager::State {
  // Read on every step, kept together at the front.
  TweenId id = 0;
  TweenTarget target = TweenTarget::Value;
  int dims = 1;
  bool bound = false;  // ends with `object`
  bool hasFrom = false;
  bool ignoreTimeScale = false;
  bool started = false;
  bool ended = false;
  Ease ease = Ease::Linear;
  LoopMode loop = LoopMode::None;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // seconds into the current play
  int plays = 1;   // < 0: forever
  int played = 0;  // plays finished
  unsigned shakeStep = 0;
  Channels from, to;
  Ref<GameObject> object;
  tween_detail::Setter setter;
  tween_detail::Setter onUpdate;
  // Read once.
  tween_detail::Getter getter;
  std::function<void()> onStart, onComplete;
};

namespace {

// Deterministic noise for shakes (splitmix64): the same tween id and step give the same offset.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A point in the unit disc from the noise.
Vec2 ShakeOffset(TweenId id, unsigned step) {
  const std::uint64_t h = Mix(id * 0x100000001B3ull + step);
  // Angle and radius use separate groups of 24 bits, a width that a float holds exactly.
  const float angle = static_cast<float>(h & 0xFFFFFFu) / 16777216.0f * 2 * kPi;
  // The square root spreads points evenly over the disc's area. Noise of 0.25 gives radius 0.5, so
  // a quarter of the points fall in the inner half-radius disc, which is a quarter of the area.
  const float radius = std::sqrt(static_cast<float>((h >> 32) & 0xFFFFFFu) / 16777216.0f);
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// --- Creation ------------------------------------------------------------------------------

TweenManager::State& TweenManager::Add(GameObject* owner, int dims, float duration) {
  auto s = std::make_unique<State>();
  // Ids rise with creation, so appending keeps each list sorted for the binary search in FindIn.
  s->id = ++nextId_;
  s->dims = dims;
  s->object = Ref<GameObject>(owner);
  // Remembered apart from the reference, which goes empty when the object is destroyed: this tells
  // a tween whose owner has gone from one that never had an owner.
  s->bound = owner != nullptr;
  s->duration = std::max(0.0f, duration);
  // The state lives on the heap, so this reference survives growth of the list. During an update
  // the new tween goes to `added_` and first advances in the next update.
  State& ref = *s;
  (updating_ ? added_ : tweens_).push_back(std::move(s));
  return ref;
}

TweenBuilder<Vec2> TweenManager::Move(GameObject* object, Vec2 to, float duration) {
  State& s = Add(object, 2, duration);
  s.target = TweenTarget::WorldPosition;
  s.to = tween_detail::Pack(to);
  return {*this, s.id};
}

TweenBuilder<Vec2> TweenManager::MoveLocal(GameObject* object, Vec2 to, float duration) {
  State& s = Add(object, 2, duration);
  s.target = TweenTarget::LocalPosition;
  s.to = tween_detail::Pack(to);
  return {*this, s.id};
}

TweenBuilder<Vec2> TweenManager::Scale(GameObject* object, Vec2 to, float duration) {
  State& s = Add(object, 2, duration);
  s.target = TweenTarget::LocalScale;
  s.to = tween_detail::Pack(to);
  return {*this, s.id};
}

TweenBuilder<float> TweenManager::Rotate(GameObject* object, float toDegrees, float duration) {
  State& s = Add(object, 1, duration);
  // Turns the local angle straight through the numbers, not the shorter way round: from 350 to 10
  // it goes back 340 degrees.
  s.target = TweenTarget::Rotation;
  s.to = tween_detail::Pack(toDegrees);
  return {*this, s.id};
}

TweenBuilder<Vec2> TweenManager::Shake(GameObject* object, float magnitude, float duration) {
  State& s = Add(object, 2, duration);
  s.target = TweenTarget::Shake;
  s.to.v[0] = magnitude;
  return {*this, s.id};
}

TweenId TweenManager::AddValue(GameObject* owner, int dims, const Channels* from, tween_detail::Getter getter,
                               tween_detail::Setter setter, Channels to, float duration) {
  State& s = Add(owner, dims, duration);
  s.target = TweenTarget::Value;
  // Without a start value, Begin asks the getter once the delay is over.
  if (from) {
    s.from = *from;
    s.hasFrom = true;
  }
  s.getter = std::move(getter);
  s.setter = std::move(setter);
  s.to = to;
  return s.id;
}

// --- Settings ------------------------------------------------------------------------------

void TweenManager::SetEaseOf(TweenId id, Ease ease) {
  if (State* s = Find(id)) s->ease = ease;
}
void TweenManager::SetDelayOf(TweenId id, float seconds) {
  // Begin has already used up the delay of a started tween, so a later change is ignored.
  if (State* s = Find(id); s && !s->started) s->delay = std::max(0.0f, seconds);
}
void TweenManager::SetLoopsOf(TweenId id, LoopMode mode, int plays) {
  State* s = Find(id);
  if (!s) return;
  s->loop = mode;
  // Without a loop mode there is one play whatever was asked. Otherwise -5 becomes -1 (forever), 0
  // becomes 1, and 3 stays 3.
  s->plays = mode == LoopMode::None ? 1 : plays < 0 ? -1 : std::max(1, plays);
}
void TweenManager::SetIgnoreTimeScaleOf(TweenId id, bool ignore) {
  if (State* s = Find(id)) s->ignoreTimeScale = ignore;
}
void TweenManager::SetFromOf(TweenId id, const Channels& from) {
  if (State* s = Find(id); s && !s->started) {
    s->from = from;
    s->hasFrom = true;
  }
}
void TweenManager::OnStartOf(TweenId id, std::function<void()> fn) {
  if (State* s = Find(id)) s->onStart = std::move(fn);
}
void TweenManager::OnUpdateOf(TweenId id, tween_detail::Setter fn) {
  if (State* s = Find(id)) s->onUpdate = std::move(fn);
}
void TweenManager::OnCompleteOf(TweenId id, std::function<void()> fn) {
  if (State* s = Find(id)) s->onComplete = std::move(fn);
}

// --- Lookup --------------------------------------------------------------------------------

namespace {
template <typename V>
auto* FindIn(V& list, TweenId id) {
  // Needs the list in ascending id order. An ended tween still waiting for removal is reported as
  // not found.
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& s, TweenId x) { return s->id < x; });
  return it != list.end() && (*it)->id == id && !(*it)->ended ? it->get() : nullptr;
}
}  // namespace

TweenManager::State* TweenManager::Find(TweenId id) {
  if (State* s = FindIn(tweens_, id)) return s;
  return FindIn(added_, id);
}
const TweenManager::State* TweenManager::Find(TweenId id) const {
  if (const State* s = FindIn(tweens_, id)) return s;
  return FindIn(added_, id);
}

// True during the delay as well, and for a tween created in the current update.
bool TweenManager::IsRunning(TweenId id) const { return Find(id) != nullptr; }

size_t TweenManager::RunningCount() const {
  size_t n = 0;
  for (auto& s : tweens_) n += !s->ended;
  for (auto& s : added_) n += !s->ended;
  return n;
}

// --- Running -------------------------------------------------------------------------------

namespace {
tween_detail::Channels ReadTarget(TweenTarget target, GameObject& g) {
  switch (target) {
    case TweenTarget::WorldPosition: return tween_detail::Pack(g.transform().position());
    case TweenTarget::LocalPosition:
    case TweenTarget::Shake: return tween_detail::Pack(g.transform().localPosition());
    case TweenTarget::LocalScale: return tween_detail::Pack(g.transform().localScale());
    case TweenTarget::Rotation: return tween_detail::Pack(g.transform().localRotation());
    case TweenTarget::Value: break;
  }
  return {};
}
// Calls `fn` (when set) with `c` in the type it takes.
void Call(const tween_detail::Setter& fn, const tween_detail::Channels& c) {
  if (auto* f = std::get_if<std::function<void(float)>>(&fn); f && *f) (*f)(tween_detail::Unpack<float>(c));
  else if (auto* v = std::get_if<std::function<void(Vec2)>>(&fn); v && *v) (*v)(tween_detail::Unpack<Vec2>(c));
  else if (auto* k = std::get_if<std::function<void(Color)>>(&fn); k && *k) (*k)(tween_detail::Unpack<Color>(c));
}

bool IsSet(const tween_detail::Setter& fn) {
  return std::visit([](const auto& f) {
    if constexpr (std::is_same_v<std::decay_t<decltype(f)>, std::monostate>) return false;
    else return static_cast<bool>(f);
  }, fn);
}

// Writes the getter's value (when it has one) over `out`.
void Read(const tween_detail::Getter& fn, tween_detail::Channels& out) {
  std::visit([&out](const auto& f) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(f)>, std::monostate>)
      if (f) out = tween_detail::Pack(f());
  }, fn);
}

}  // namespace

void TweenManager::Update(float scaledDt, float unscaledDt) {
  // While this is set, Add leaves `tweens_` alone and Finish and Cancel put off Compact, so a
  // callback cannot move or free the states being walked.
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    State& s = *tweens_[i];
    if (!s.ended) Advance(s, s.ignoreTimeScale ? unscaledDt : scaledDt);
  }
  updating_ = false;
  Compact();
}

// Starts the tween once its delay is over, and returns false if it has ended, either because its
// object is gone or because its start callback ended it.
bool TweenManager::Begin(State& s) {
  if (s.bound && !s.object) {
    s.ended = true;
    needsCompact_ = true;
    return false;
  }
  // The start is read now and not at creation, so a delayed tween sets off from wherever its
  // object has got to by then.
  if (!s.hasFrom) {
    if (s.target == TweenTarget::Value) {
      Read(s.getter, s.from);
    } else {
      s.from = ReadTarget(s.target, *s.object);
    }
    s.hasFrom = true;
  }
  // Set before the callback runs, so the delay and start value can no longer be changed from
  // inside it.
  s.started = true;
  if (s.onStart) {
    auto fn = s.onStart;  // Copy: the callback may replace or end this tween.
    fn();
  }
  return !s.ended;
}

void TweenManager::Advance(State& s, float dt) {
  if (s.bound && !s.object) {
    End(s);
    return;
  }
  if (!s.started) {
    s.delay -= dt;
    if (s.delay > 0) return;
    // With 0.05 s of delay left and a step of 0.1 s, the delay falls to -0.05 and the first play
    // receives 0.05 s.
    dt = -s.delay;  // The part of this step past the delay counts towards the first play.
    s.delay = 0;
    if (!Begin(s)) return;
  }
  // A zero duration completes on its first step after the delay, which also keeps the division
  // below from dividing by zero.
  if (s.duration <= 0) {
    Complete(s);
    return;
  }
  // A shake draws new noise on every step: a step of no time (paused) must not jitter it.
  if (dt <= 0 && s.target == TweenTarget::Shake) return;
  s.elapsed += dt;
  // One long step can cross several plays. With duration 1, three plays and 2.5 s elapsed, two
  // plays are counted off and the third stands at 0.5.
  while (s.elapsed >= s.duration) {
    if (s.plays >= 0 && s.played + 1 >= s.plays) {
      Complete(s);
      return;
    }
    s.elapsed -= s.duration;
    ++s.played;
  }
  float p = s.elapsed / s.duration;
  // Odd plays run backwards. The flip comes before easing, so the way back retraces the same
  // curve.
  if (s.loop == LoopMode::PingPong && s.played % 2 == 1) p = 1 - p;
  Apply(s, Evaluate(s.ease, p));
}

void TweenManager::Apply(State& s, float eased) {
  // Looked up again because the start callback may have destroyed the object since Advance checked
  // it.
  GameObject* g = s.object.Get();
  if (s.bound && !g) {
    End(s);
    return;
  }
  Channels value;
  if (s.target == TweenTarget::Shake) {
    // The amplitude fades as the tween proceeds: with magnitude 10 and an eased value of 0.25, the
    // offset is at most 7.5 long. It is added to the resting position and not to the current one,
    // so offsets do not build up.
    const Vec2 offset = ShakeOffset(s.id, s.shakeStep++) * (s.to.v[0] * (1 - eased));
    value = tween_detail::Pack(offset);
    g->transform().SetLocalPosition(tween_detail::Unpack<Vec2>(s.from) + offset);
  } else {
    // From 2 to 10 with an eased value of 0.25 gives 4. The value is not clamped, so an eased
    // value above 1 carries it past the target.
    for (int c = 0; c < s.dims; ++c) value.v[c] = s.from.v[c] + (s.to.v[c] - s.from.v[c]) * eased;
    switch (s.target) {
      case TweenTarget::WorldPosition: g->transform().SetPosition(tween_detail::Unpack<Vec2>(value)); break;
      case TweenTarget::LocalPosition: g->transform().SetLocalPosition(tween_detail::Unpack<Vec2>(value)); break;
      case TweenTarget::LocalScale: g->transform().SetLocalScale(tween_detail::Unpack<Vec2>(value)); break;
      case TweenTarget::Rotation: g->transform().SetLocalRotation(value.v[0]); break;
      case TweenTarget::Value: Call(s.setter, value); break;
      case TweenTarget::Shake: break;
    }
  }
  // Runs after the value has been written. For a shake it receives the offset, not the position.
  if (IsSet(s.onUpdate)) {
    auto fn = s.onUpdate;  // Copy: the callback may replace or end this tween.
    Call(fn, value);
  }
}

void TweenManager::Complete(State& s) {
  if (s.bound && !s.object) {
    End(s);
    return;
  }
  // The last play ends on the target, or on the start for an even count of ping-pong plays.
  const int last = s.plays < 0 ? s.played : s.plays - 1;
  // Four ping-pong plays have last index 3, which is odd, so they end at the start value; three
  // plays end at the target. An endless tween that is finished by hand uses the direction of its
  // current play.
  const bool backwards = s.loop == LoopMode::PingPong && last % 2 == 1;
  if (s.target == TweenTarget::Shake) {
    if (GameObject* g = s.object.Get()) g->transform().SetLocalPosition(tween_detail::Unpack<Vec2>(s.from));
  } else {
    Apply(s, Evaluate(s.ease, backwards ? 0.0f : 1.0f));
  }
  if (s.ended) return;  // Ended by its target's destruction or by the step callback.
  // Set before the callback, so inside it the tween no longer counts as running and cannot be
  // finished a second time.
  s.ended = true;
  needsCompact_ = true;
  if (s.onComplete) {
    // Moved to a local because the callback may cancel another tween, and outside an update that
    // compacts the lists and frees this state. Nothing may touch `s` after the call.
    auto fn = std::move(s.onComplete);
    fn();
  }
}

// Stops the tween without calling `onComplete`. Apart from a shake, the target keeps the value
// last written.
void TweenManager::End(State& s) {
  if (s.ended) return;
  s.ended = true;
  needsCompact_ = true;
  // A shake never leaves its object displaced.
  if (s.target == TweenTarget::Shake && s.started)
    if (GameObject* g = s.object.Get()) g->transform().SetLocalPosition(tween_detail::Unpack<Vec2>(s.from));
}

// --- Control -------------------------------------------------------------------------------

bool TweenManager::Finish(TweenId id) {
  State* s = Find(id);
  if (!s) return false;
  // A tween still in its delay is begun first, so its start value is read and its start callback
  // runs before it jumps to the end. The result is true even if that callback ends it, since the
  // tween was found.
  if (!s->started && !Begin(*s)) {
    if (!updating_) Compact();
    return true;
  }
  Complete(*s);
  if (!updating_) Compact();
  return true;
}

bool TweenManager::Cancel(TweenId id) {
  State* s = Find(id);
  if (!s) return false;
  End(*s);
  if (!updating_) Compact();
  return true;
}

void TweenManager::CancelAll(const GameObject* object) {
  // Null is refused because it would match bound tweens whose object has already been destroyed.
  if (!object) return;
  for (auto* list : {&tweens_, &added_})
    for (auto& s : *list)
      if (s->bound && s->object.Get() == object) End(*s);
  if (!updating_) Compact();
}

void TweenManager::StopAll() {
  // Covers both lists, so tweens created earlier in the same update are ended too.
  for (auto* list : {&tweens_, &added_})
    for (auto& s : *list) End(*s);
  if (!updating_) Compact();
}

void TweenManager::Compact() {
  if (needsCompact_) {
    // Removal keeps the order, and the ids in `added_` are higher than those already here, so
    // appending them leaves the list sorted for FindIn.
    std::erase_if(tweens_, [](const std::unique_ptr<State>& s) { return s->ended; });
    needsCompact_ = false;
  }
  for (auto& s : added_)
    if (!s->ended) tweens_.push_back(std::move(s));
  // Also frees the tweens that ended before they ever reached the main list.
  added_.clear();
}

}  // namespace gyre
