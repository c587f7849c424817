#pragma once
// VAMan: the analytics uploader. One instance survives scene loads (later copies destroy their own
// object). A routine posts a batch of up to 30 queued events every `processQueueInterval` seconds
// of game time (nothing while the game is paused), without waiting for the answer; failures back
// the interval off by 5 s up to 60 s, a success sets it back to 10 s. It also records play
// sessions (from start or resume to pause or quit) as "session" events.
//
// Content: the template "Prefabs/VAMan" sets `processQueueInterval`.
#include <optional>

#include "platform/app_info.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/routine.h"

namespace gyre {

class InputSystem;

class VAMan : public Component, public Singleton<VAMan> {
 public:
  static constexpr int SEND_MAX_EVENTS_EACH_REQUEST = 30;
  static constexpr int PROCESS_QUEUE_NORMAL_INTERVAL = 10;
  static constexpr int PROCESS_QUEUE_MAX_INTERVAL = 60;
  static constexpr int PROCESS_QUEUE_MIN_INTERVAL = 2;
  /// Added to the interval by every failed post, in seconds.
  static constexpr int PROCESS_QUEUE_BACK_OFF = 5;
  /// Events a forced post (pause, quit) takes.
  static constexpr int FORCED_POST_MAX_EVENTS = 10;
  /// Real seconds quitting waits at most for the posts in flight to be answered.
  static constexpr double QUIT_NETWORK_WAIT = 0.5;

  /// One play session; times in Unix milliseconds.
  struct GameSession {
    double started = 0;
    double ended = -1;
    bool finished = false;
    /// Sets `finished` and `ended` (now), and queues "session" with "started", "ended" and
    /// "leave_in_scene" (the scene name of the current level's record).
    void FinishSession(Engine& engine);
  };

  /// Seconds of game time between two posts (the template's value to begin with).
  int processQueueInterval = PROCESS_QUEUE_NORMAL_INTERVAL;
  std::optional<GameSession> currentSession;
  /// The K key queues two "press_k" test events; live in developer builds only.
  bool testKeyEnabled = kDeveloperBuild;

  int ProcessQueueInterval() const { return processQueueInterval; }
  /// Clamps to [2, 60] seconds.
  void SetProcessQueueInterval(int seconds);
  /// Posts up to 10 queued events at once (when any are queued).
  void ForceProcessEventQueueOnce();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool IsLive() const { return InstanceOrNull() == this; }
  void StartSession();
  void FinishOpenSession();
  Routine ProcessEventQueue();
  /// Takes up to `maxEvents` queued events and posts them; the answer is handled when it comes.
  void PostEventsToServer(std::size_t maxEvents);

  InputSystem* input_ = nullptr;
};

}  // namespace gyre
