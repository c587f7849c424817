#pragma once
// Tweens: animations of a transform or of any value, from its current value when the tween starts
// (after its delay) to a target over a duration, shaped by an ease curve. Created through the
// engine's TweenManager with a fluent builder:
//   TweenId id = engine.tweens().Scale(obj, {1.1f, 1.1f}, 0.5f)
//                    .SetEase(Ease::Wobble).SetIgnoreTimeScale(true).OnComplete(fn).Id();
// A tween bound to an object ends silently (no completion) once that object is destroyed.
// Callbacks run on the main thread during phase 5 of the frame; they may create, finish and
// cancel tweens (a tween created inside a callback first advances on the next frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class GameObject;
class TweenManager;

/// Identifies one tween; 0 is none. A manager never reuses an id.
using TweenId = std::uint64_t;

enum class LoopMode {
  None,      ///< plays once
  Repeat,    ///< each play runs from the start value to the target
  PingPong,  ///< plays alternate: start → target, target → start, …
};

/// A value a tween can animate: float, Vec2 or Color.
template <typename T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Color>;

namespace tween_detail {
/// Up to four float channels carry every tweenable type.
struct Channels {
  float v[4] = {0, 0, 0, 0};
};
template <TweenValue T>
Channels Pack(const T& x) {
  if constexpr (std::is_same_v<T, float>) return {{x, 0, 0, 0}};
  else if constexpr (std::is_same_v<T, Vec2>) return {{x.x, x.y, 0, 0}};
  else return {{x.r, x.g, x.b, x.a}};
}
template <TweenValue T>
T Unpack(const Channels& c) {
  if constexpr (std::is_same_v<T, float>) return c.v[0];
  else if constexpr (std::is_same_v<T, Vec2>) return Vec2{c.v[0], c.v[1]};
  else return Color{c.v[0], c.v[1], c.v[2], c.v[3]};
}
template <TweenValue T>
constexpr int kDims = std::is_same_v<T, float> ? 1 : std::is_same_v<T, Vec2> ? 2 : 4;
// A value tween's setter, step callback and start-value getter, kept in their own type: a step
// calls them directly instead of through a second function that converts the channels.
using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                            std::function<void(Color)>>;
using Getter = std::variant<std::monostate, std::function<float()>, std::function<Vec2()>, std::function<Color()>>;
}  // namespace tween_detail

/// Fluent settings of one tween. A builder of a tween that has ended does nothing.
template <TweenValue T>
class TweenBuilder {
 public:
  TweenBuilder(TweenManager& manager, TweenId id) : manager_(&manager), id_(id) {}

  /// Ease curve; default Linear.
  TweenBuilder& SetEase(Ease ease);
  /// Seconds to wait before starting (the start value is read when the delay ends); default 0.
  TweenBuilder& SetDelay(float seconds);
  /// Loop mode and number of plays (each pass start → target or back counts one; −1 forever).
  TweenBuilder& SetLoops(LoopMode mode, int plays = -1);
  /// Advance by real time instead of game time (keeps running at time scale 0); default false.
  TweenBuilder& SetIgnoreTimeScale(bool ignore);
  /// Replaces the start value (otherwise read from the target when the delay ends).
  TweenBuilder& SetFrom(T from);
  /// Runs once when the delay has passed, before the first step.
  TweenBuilder& OnStart(std::function<void()> fn);
  /// Runs on every step with the value just applied (for a shake, the current offset).
  TweenBuilder& OnUpdate(std::function<void(T)> fn);
  /// Runs once when the last play ends or the tween is finished by id; never on cancel.
  TweenBuilder& OnComplete(std::function<void()> fn);
  TweenId Id() const { return id_; }

 private:
  TweenManager* manager_;
  TweenId id_;
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // --- Transform tweens (world units, degrees) --------------------------------------------
  /// World position of `object` to `to`.
  TweenBuilder<Vec2> Move(GameObject* object, Vec2 to, float duration);
  /// Local position of `object` to `to`.
  TweenBuilder<Vec2> MoveLocal(GameObject* object, Vec2 to, float duration);
  /// Local scale of `object` to `to`.
  TweenBuilder<Vec2> Scale(GameObject* object, Vec2 to, float duration);
  /// Local rotation of `object` to `toDegrees` (not wrapped: 0 → 360 is a full turn).
  TweenBuilder<float> Rotate(GameObject* object, float toDegrees, float duration);
  /// Shakes the local position of `object` by up to `magnitude` units, decaying to nothing by the
  /// end (shaped by the ease), then restores the position it had at the start. The offsets come
  /// from a deterministic noise, not the shared generator, so a shake never shifts its sequence.
  TweenBuilder<Vec2> Shake(GameObject* object, float magnitude, float duration);

  // --- Value tweens (colours, opacity, UI rectangles, numbers) ----------------------------
  /// Calls `setter` with values from `from` to `to`. With an `owner`, ends when it is destroyed.
  template <TweenValue T>
  TweenBuilder<T> Value(GameObject* owner, T from, T to, float duration,
                        std::type_identity_t<std::function<void(T)>> setter);
  /// Reads the start value from `getter` when the tween starts, then calls `setter`.
  /// The type follows the target: `Custom(obj, getColor, setColor, Color{1, 1, 1, 0}, 0.3f)`.
  template <TweenValue T>
  TweenBuilder<T> Custom(GameObject* owner, std::type_identity_t<std::function<T()>> getter,
                         std::type_identity_t<std::function<void(T)>> setter, T to, float duration);

  // --- Control -----------------------------------------------------------------------------
  /// Jumps the tween to its final value and runs its completion. False if it is not running.
  bool Finish(TweenId id);
  /// Stops the tween where it is, without completion. False if it is not running.
  bool Cancel(TweenId id);
  /// Cancels every tween bound to `object`.
  void CancelAll(const GameObject* object);
  /// True while the tween has not ended (also while it waits for its delay).
  bool IsRunning(TweenId id) const;
  /// Tweens that have not ended.
  size_t RunningCount() const;

  /// Advances every running tween: scaled ones by `scaledDt`, unscaled ones by `unscaledDt`.
  void Update(float scaledDt, float unscaledDt);
  /// Cancels every running tween without completing it.
  void StopAll();

 private:
  template <TweenValue T>
  friend class TweenBuilder;
  struct State;
  using Channels = tween_detail::Channels;

  TweenId AddValue(GameObject* owner, int dims, const Channels* from, tween_detail::Getter getter,
                   tween_detail::Setter setter, Channels to, float duration);
  void SetEaseOf(TweenId id, Ease ease);
  void SetDelayOf(TweenId id, float seconds);
  void SetLoopsOf(TweenId id, LoopMode mode, int plays);
  void SetIgnoreTimeScaleOf(TweenId id, bool ignore);
  void SetFromOf(TweenId id, const Channels& from);
  void OnStartOf(TweenId id, std::function<void()> fn);
  void OnUpdateOf(TweenId id, tween_detail::Setter fn);
  void OnCompleteOf(TweenId id, std::function<void()> fn);

  State* Find(TweenId id);
  const State* Find(TweenId id) const;
  State& Add(GameObject* owner, int dims, float duration);
  /// Reads the start value and runs the start callback; false if the tween ended meanwhile.
  bool Begin(State& s);
  void Advance(State& s, float dt);
  void Apply(State& s, float eased);
  void Complete(State& s);
  void End(State& s);
  void Compact();

  // Tweens in id order; ones created during Update wait in `added_` so `tweens_` never moves
  // while it is being walked.
  std::vector<std::unique_ptr<State>> tweens_;
  std::vector<std::unique_ptr<State>> added_;
  TweenId nextId_ = 0;
  bool updating_ = false;
  bool needsCompact_ = false;
};

template <TweenValue T>
TweenBuilder<T> TweenManager::Value(GameObject* owner, T from, T to, float duration,
                                    std::type_identity_t<std::function<void(T)>> setter) {
  const Channels f = tween_detail::Pack(from);
  tween_detail::Setter set(std::in_place_type<std::function<void(T)>>, std::move(setter));
  return {*this, AddValue(owner, tween_detail::kDims<T>, &f, {}, std::move(set), tween_detail::Pack(to), duration)};
}

template <TweenValue T>
TweenBuilder<T> TweenManager::Custom(GameObject* owner, std::type_identity_t<std::function<T()>> getter,
                                     std::type_identity_t<std::function<void(T)>> setter, T to,
                                     float duration) {
  tween_detail::Getter get(std::in_place_type<std::function<T()>>, std::move(getter));
  tween_detail::Setter set(std::in_place_type<std::function<void(T)>>, std::move(setter));
  return {*this, AddValue(owner, tween_detail::kDims<T>, nullptr, std::move(get), std::move(set), tween_detail::Pack(to), duration)};
}

template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::SetEase(Ease ease) { manager_->SetEaseOf(id_, ease); return *this; }
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::SetDelay(float seconds) { manager_->SetDelayOf(id_, seconds); return *this; }
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::SetLoops(LoopMode mode, int plays) {
  manager_->SetLoopsOf(id_, mode, plays);
  return *this;
}
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::SetIgnoreTimeScale(bool ignore) {
  manager_->SetIgnoreTimeScaleOf(id_, ignore);
  return *this;
}
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::SetFrom(T from) { manager_->SetFromOf(id_, tween_detail::Pack(from)); return *this; }
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::OnStart(std::function<void()> fn) { manager_->OnStartOf(id_, std::move(fn)); return *this; }
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::OnUpdate(std::function<void(T)> fn) {
  if (fn) manager_->OnUpdateOf(id_, tween_detail::Setter(std::in_place_type<std::function<void(T)>>, std::move(fn)));
  return *this;
}
template <TweenValue T>
TweenBuilder<T>& TweenBuilder<T>::OnComplete(std::function<void()> fn) {
  manager_->OnCompleteOf(id_, std::move(fn));
  return *this;
}

}  // namespace gyre
