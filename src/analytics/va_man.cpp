/*
 * Moves queued analytics events to the server and adds play sessions to the same queue. A routine
 * takes a batch out of VA after each wait and posts it; the answer's callback then settles that
 * batch by its id and adjusts the wait before later posts. Awake must register the instance first,
 * as the other callbacks do nothing on an unregistered copy. Pause and quit close the open
 * session, post a small batch and save last, so the saved state includes the session event and
 * batches still unanswered.
 */
#include "analytics/va_man.h"

#include <algorithm>

#include "analytics/va.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/json_value.h"
#include "platform/log.h"

namespace gyre {

namespace {

double NowMillis(const Engine& engine) { return static_cast<double>(engine.utcClock().NowUnixMillis()); }

/// The endpoint's answer: {"ok": bool, "error": text}. Throws JsonError on anything else.
struct AnalyticsResponse {
  bool ok = false;
  std::string error;

  static AnalyticsResponse Parse(const std::string& body) {
    // A failed post with an empty body therefore ends in the catch that puts its batch back in the
    // queue.
    if (body.empty()) throw JsonError("the answer has no body");
    const JsonValue json = JsonValue::Parse(body);
    const JsonValue* ok = json.Member("ok");
    if (!ok) throw JsonError("the answer has no \"ok\"");
    AnalyticsResponse r;
    r.ok = ok->AsBool();
    if (const JsonValue* error = json.Member("error"); error && !error->isNull()) r.error = error->AsString();
    return r;
  }
};

// What one answer means for its batch and for the interval; `man` may be gone by then.
void HandleAnswer(Engine& engine, VAMan* man, std::uint64_t batchId, const HttpResponse& response) {
  // Without an uploader only the interval change is skipped; the batch is still settled, since the
  // queue belongs to the engine.
  const auto setInterval = [man](int seconds) {
    if (man) man->SetProcessQueueInterval(seconds);
  };
  if (!response.error.empty()) {
    if (response.error == "Cannot connect to destination host") Log::Error("DESTINO NAO ACESSIVEL");
    else if (response.error == "Cannot resolve destination host") Log::Error("Client Offline");
    // From 10 the waits grow to 15, 20 and so on; at 58 the sum 63 is clamped to 60.
    if (man) setInterval(man->ProcessQueueInterval() + VAMan::PROCESS_QUEUE_BACK_OFF);
    Log::Error(response.error);
    try {
      const AnalyticsResponse answer = AnalyticsResponse::Parse(response.body);
      if (!answer.ok) {
        // Undoes the back-off just applied: 25 became 30 and now drops to 10. An answer with ok
        // true leaves it at 30.
        setInterval(VAMan::PROCESS_QUEUE_NORMAL_INTERVAL);
        Log::Error(answer.error);
      }
      // A readable answer settles the batch: it is not sent again.
      VA::BatchDone(engine, batchId);
    } catch (const std::exception& e) {
      Log::Error(std::string("catch! ") + e.what() + "\n  at VAMan.PostEventsToServer (answer of a failed post)");
      VA::BatchReturned(engine, batchId);
    }
    return;
  }
  try {
    const AnalyticsResponse answer = AnalyticsResponse::Parse(response.body);
    if (!answer.ok) Log::Error(answer.error);
  } catch (const std::exception&) {
    // The post went through; an unreadable answer to it changes nothing.
  }
  setInterval(VAMan::PROCESS_QUEUE_NORMAL_INTERVAL);
  VA::BatchDone(engine, batchId);
}

}  // namespace

void VAMan::GameSession::FinishSession(Engine& engine) {
  // Has no guard of its own: a second call would queue a second event, so callers check `finished`
  // first.
  finished = true;
  ended = NowMillis(engine);
  VA::Add(engine, "session",
          {{"started", started}, {"ended", ended}, {"leave_in_scene", LEVEL::GetCurrentLevelData(engine).buildName}});
}

void VAMan::SetProcessQueueInterval(int seconds) {
  processQueueInterval = std::clamp(seconds, PROCESS_QUEUE_MIN_INTERVAL, PROCESS_QUEUE_MAX_INTERVAL);
}

void VAMan::Awake() {
  // A later copy returns before registering, so IsLive stays false for it and it starts no session
  // or routine.
  if (VAMan* current = InstanceOrNull(); current && current != this) {
    engine().Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  engine().DontDestroyOnLoad(&gameObject());
}

void VAMan::OnEnable() {
  if (!IsLive()) return;
  // Enabling again with a session open reports that one before StartSession overwrites it.
  FinishOpenSession();
  StartSession();
}

void VAMan::Start() {
  if (!IsLive()) return;
  input_ = InputSystem::Of(engine());
  StartCoroutine(ProcessEventQueue());
}

void VAMan::Update() {
  if (!IsLive() || !testKeyEnabled || !input_ || !input_->GetKeyDown(Key::K)) return;
  VA::Add(engine(), "press_k", {{"customData1", 10}});
  VA::Add(engine(), "press_k", 11.0);
}

void VAMan::OnApplicationPause(bool paused) {
  if (!IsLive()) return;
  if (!paused) {
    if (!currentSession || currentSession->finished) StartSession();
    return;
  }
  // The session event joins the back of the queue: with 12 events waiting it is the 13th, the
  // forced post takes the oldest 10, and it is saved among the remaining 3.
  FinishOpenSession();
  if (!VA::eventQueue(engine()).empty()) ForceProcessEventQueueOnce();
  VA::SaveStateInDisc(engine());
}

void VAMan::OnApplicationQuit() {
  if (!IsLive()) return;
  FinishOpenSession();
  if (!VA::eventQueue(engine()).empty()) ForceProcessEventQueueOnce();
  // Answers that come in time settle their batches; the rest are saved with the queue.
  if (HttpClient* http = HttpClient::Of(engine()); http && VA::EventsInFlight(engine()) > 0)
    http->WaitAll(QUIT_NETWORK_WAIT);
  // Saving comes after the wait because batches settled by then are no longer in flight and so are
  // not saved to be sent again.
  VA::SaveStateInDisc(engine());
}

void VAMan::ForceProcessEventQueueOnce() { PostEventsToServer(FORCED_POST_MAX_EVENTS); }

void VAMan::StartSession() { currentSession = GameSession{.started = NowMillis(engine())}; }

// A session already finished (paused, then quit) is not reported twice.
void VAMan::FinishOpenSession() {
  if (currentSession && !currentSession->finished) currentSession->FinishSession(engine());
}

Routine VAMan::ProcessEventQueue() {
  for (;;) {
    // The interval is read anew on each pass, so a change applies from the next wait, not the one
    // running.
    co_await WaitForSeconds(processQueueInterval);
    // One batch per wait: 70 queued events leave as 30, 30 and 10.
    if (!VA::eventQueue(engine()).empty()) PostEventsToServer(SEND_MAX_EVENTS_EACH_REQUEST);
  }
}

void VAMan::PostEventsToServer(std::size_t maxEvents) {
  Engine& e = engine();
  // Without a client or a usable address the events wait in the queue (and are saved with it).
  if (!VA::CanPost(e)) return;
  VA::Batch batch = VA::TakeBatch(e, maxEvents);
  if (batch.events.empty()) return;
  // The answer may come after this component is gone, so the callback holds a Ref, which then
  // yields null, and reaches the engine through its own pointer.
  Ref<VAMan> self(this);
  Engine* enginePtr = &e;
  HttpClient::Of(e)->Post(VA::ANALYTICS_EVENTS_INGEST_POINT(e), VA::EventsWrapperJson(batch.events),
                          {"Content-Type: application/json"},
                          [enginePtr, self, id = batch.id](const HttpResponse& response) {
                            HandleAnswer(*enginePtr, self.Get(), id, response);
                          });
}

}  // namespace gyre
