/*
 * Collects analytics events for one engine run, hands them out in batches and keeps an encrypted
 * copy in the store. Events enter through Add, directly or from the gameplay feed that Connect
 * subscribes to, and wait in a queue. TakeBatch moves them from there to the in-flight map, where
 * they stay until BatchDone drops them or BatchReturned queues them again. Nearly every entry
 * point goes through State(), which does the one-time setup and turns the call into a no-op while
 * analytics is off.
 */
#include "analytics/va.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>

#include "analytics/va_man.h"
#include "core/game_events.h"
#include "core/store_keys.h"
#include "core/string_encryption.h"
#include "platform/analytics_service.h"
#include "platform/app_info.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre {

namespace {

/// VA's state for one run of the game, held by the engine (so a new run starts afresh).
struct VaState {
  struct InFlight {
    std::vector<VA::Event> events;
    bool saved = false;  // part of the last saved state: saved again once answered
  };

  // Address, API key and encryption key are copied once, when the state is first created; later
  // changes to those settings do not reach this run. Only analyticsEnabled is read again on each
  // call.
  explicit VaState(Engine& engine)
      : SE(engine.settings().encryptionKey),
        ANALYTICS_EVENTS_INGEST_POINT(engine.settings().analyticsEndpoint),
        KEY(engine.settings().analyticsKey) {}

  StringEncryption SE;
  std::string ANALYTICS_EVENTS_INGEST_POINT;
  std::string CLIENT_ID;
  std::string KEY;
  std::deque<VA::Event> eventQueue;
  // Ordered by id, and ids only count up, so walking the map visits the oldest batch first.
  std::map<std::uint64_t, InFlight> inFlight;
  std::uint64_t nextBatchId = 1;
  bool started = false;
};

// The engine's gameplay events reaching VA.
struct VaFeed {
  // Kept in the engine's state so that Connect can tell whether this engine is already subscribed.
  Connection connection;
};

double NowMillis(const Engine& engine) { return static_cast<double>(engine.utcClock().NowUnixMillis()); }

std::string NewUuidText() {
  Bytes b = RandomBytes(16);
  // Keeps the low four bits and forces the high ones: 0xAB becomes 0x4B. On the variant byte
  // below, 0xFF becomes 0xBF.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string out;
  char hex[3];
  for (size_t i = 0; i < b.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    std::snprintf(hex, sizeof hex, "%02x", b[i]);
    out += hex;
  }
  return out;
}

void LogAddressProblem(const VaState& s) {
  if (s.ANALYTICS_EVENTS_INGEST_POINT.empty())
    Log::Info("VA: no analytics address is set; events stay queued");
  else if (!HttpClient::IsAllowedAddress(s.ANALYTICS_EVENTS_INGEST_POINT))
    Log::Error("VA: the analytics address must use https (plain http only to this machine); events stay queued");
}

// The state of `engine`'s run, set up on first use; nullptr while analytics is off.
VaState* State(Engine& engine) {
  if (!engine.settings().analyticsEnabled) return nullptr;
  VaState* s = &engine.State<VaState>();
  if (s->started) return s;
  // Set before the setup calls, because they call State() themselves and would otherwise recurse
  // without end. Loading comes before the client ID check so that a stored ID is kept and a new
  // one is made only when none of the right length was loaded.
  s->started = true;
  LogAddressProblem(*s);
  VA::LoadStateFromDisc(engine);
  VA::CheckForClientID(engine);
  VA::CreateVAManIfNotPresent(engine);
  return s;
}

void Enqueue(Engine& engine, VaState& s, std::string_view eventName, AnalyticsData data) {
  // When the queue is full the new event is dropped and the waiting ones stay; OnAdd does not fire
  // for it.
  if (s.eventQueue.size() > VA::QUEUE_MAX_SIZE - 1) {
    Log::Warning("Não é possivel adiciona mais eventos a fila. Fila cheia.");
    return;
  }
  VA::CreateVAManIfNotPresent(engine);
  VA::Event event{s.CLIENT_ID, std::string(eventName), s.KEY, ApplicationVersion(), PlatformName(), std::move(data)};
  // Queued as a copy, since the local event is still needed for OnAdd, which runs once the event
  // is in the queue.
  s.eventQueue.push_back(event);
  VA::OnAdd.Invoke(event.e, event.data);
}

AnalyticsValue ValueFromJson(const JsonValue& v) {
  if (v.isString()) return v.AsString();
  if (v.isInt()) {
    const std::int64_t i = v.AsInt();
    // JSON does not record whether a number was an int or a double, so the range decides: 5 comes
    // back as an int, 3000000000 as a double.
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    return static_cast<double>(i);
  }
  if (v.isDouble()) return v.AsNumber();
  throw JsonError("an event value is neither a number nor a text");
}

const std::string& TextMember(const JsonValue& json, const char* name) {
  const JsonValue* m = json.Member(name);
  if (!m) throw JsonError(std::string("an event has no \"") + name + "\"");
  return m->AsString();
}

const std::string kEmpty;
const std::deque<VA::Event> kNoEvents;

}  // namespace

// --- Events --------------------------------------------------------------------------------------

JsonValue VA::Event::ToJson() const {
  JsonValue out = JsonValue::Object();
  out.Add("c", c);
  out.Add("e", e);
  out.Add("k", k);
  out.Add("v", v);
  out.Add("p", p);
  out.Add("data", AnalyticsService::ToJson(data));
  return out;
}

VA::Event VA::Event::FromJson(const JsonValue& json) {
  if (!json.isObject()) throw JsonError("an event is not an object");
  Event event{TextMember(json, "c"), TextMember(json, "e"), TextMember(json, "k"), TextMember(json, "v"),
              TextMember(json, "p"), {}};
  const JsonValue* data = json.Member("data");
  if (!data || !data->isObject()) throw JsonError("an event has no \"data\" object");
  // Names() and Items() run in parallel: the name at index i belongs to the value at index i.
  for (size_t i = 0; i < data->Names().size(); ++i) event.data.Set(data->Names()[i], ValueFromJson(data->Items()[i]));
  return event;
}

std::string VA::EventsWrapperJson(const std::vector<Event>& events) {
  JsonValue list = JsonValue::Array();
  for (const Event& e : events) list.Push(e.ToJson());
  JsonValue wrapper = JsonValue::Object();
  wrapper.Add("events", std::move(list));
  return wrapper.Dump();
}

void VA::Connect(Engine& engine) {
  VaFeed& feed = engine.State<VaFeed>();
  // A second Connect must not subscribe again, or each gameplay event would be queued twice.
  if (feed.connection.Connected()) return;
  feed.connection = Connection(GameEvents::Of(engine).Analytics, [&engine](const std::string& name, const AnalyticsData& data) {
    Add(engine, name, data);
  });
}

// --- Adding --------------------------------------------------------------------------------------

void VA::Add(Engine& engine, std::string_view eventName, AnalyticsData data) {
  VaState* s = State(engine);
  if (!s) return;
  data.Set("date", NowMillis(engine));
  Enqueue(engine, *s, eventName, std::move(data));
}

void VA::Add(Engine& engine, std::string_view eventName, double value) {
  VaState* s = State(engine);
  if (!s) return;
  // Drops the milliseconds but keeps the unit: 1234567 ms becomes 1234 s and is stored as 1234000.
  // The other overload keeps full milliseconds.
  const double wholeSeconds = std::trunc(NowMillis(engine) / 1000.0);
  Enqueue(engine, *s, eventName, {{"value", value}, {"date", wholeSeconds * 1000.0}});
}

// --- Saved state ---------------------------------------------------------------------------------

void VA::SaveStateInDisc(Engine& engine) {
  VaState* s = State(engine);
  if (!s) return;
  try {
    JsonValue list = JsonValue::Array();
    // Unanswered batches are saved too, ahead of the queue, so that events still in flight when
    // the game stops are not lost.
    for (const auto& [id, batch] : s->inFlight)
      for (const Event& e : batch.events) list.Push(e.ToJson());
    for (const Event& e : s->eventQueue) list.Push(e.ToJson());
    JsonValue state = JsonValue::Object();
    // The key is spelled "cliendId" here and in LoadStateFromDisc. Changing it would make the
    // loader reject every state already saved.
    state.Add("cliendId", s->CLIENT_ID);
    state.Add("eventQueueList", std::move(list));
    engine.store().SetString(StoreKeys::kVa, s->SE.Encrypt(state.Dump()));
    // Marked only after the store took the text; if encryption or the write throws, the flags keep
    // their earlier values.
    for (auto& [id, batch] : s->inFlight) batch.saved = true;
  } catch (const std::exception& e) {
    Log::Error(std::string("SaveStateInDisc error: ") + e.what());
  }
}

void VA::LoadStateFromDisc(Engine& engine) {
  VaState* s = State(engine);
  if (!s) return;
  const std::string stored = engine.store().GetString(StoreKeys::kVa, "");
  if (stored.empty()) {
    Log::Info("No State to be loaded!");
    return;
  }
  try {
    const JsonValue state = JsonValue::Parse(s->SE.Decrypt(stored));
    const JsonValue* id = state.Member("cliendId");
    const JsonValue* list = state.Member("eventQueueList");
    if (!id || !list || !list->isArray()) throw JsonError("the saved state is not {cliendId, eventQueueList}");
    // Built aside and assigned only once every event has parsed. One bad event rejects the whole
    // saved list, leaving the current ID and queue as they were.
    std::deque<Event> queue;
    const auto& items = list->Items();
    // Walks the list backwards: a saved A, B, C becomes the queue C, B, A, so TakeBatch hands out
    // C first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) queue.push_back(Event::FromJson(*it));
    s->CLIENT_ID = id->AsString();
    s->eventQueue = std::move(queue);
    Log::Warning("----> Loaded. CLIENT_ID = " + s->CLIENT_ID);
    Log::Warning("----> Loaded. VA.eventQueue = " + std::to_string(s->eventQueue.size()) + " events in Queue");
  } catch (const std::exception& e) {
    Log::Error(std::string("LoadStateFromDisc error: ") + e.what());
  }
}

void VA::CheckForClientID(Engine& engine) {
  VaState* s = State(engine);
  if (!s || s->CLIENT_ID.size() == CLIENT_ID_LENGTH) return;
  // The new ID lives only in memory until the next SaveStateInDisc.
  s->CLIENT_ID = NewUuidText().substr(0, CLIENT_ID_LENGTH);
  Log::Warning("newCID " + s->CLIENT_ID);
}

void VA::CreateVAManIfNotPresent(Engine& engine) {
  if (!engine.settings().analyticsEnabled || VAMan::InstanceOrNull()) return;
  engine.Instantiate("Prefabs/VAMan");
}

// --- Accessors -----------------------------------------------------------------------------------

const std::string& VA::CLIENT_ID(Engine& engine) {
  const VaState* s = State(engine);
  return s ? s->CLIENT_ID : kEmpty;
}

const std::string& VA::KEY(Engine& engine) {
  const VaState* s = State(engine);
  return s ? s->KEY : kEmpty;
}

const std::string& VA::ANALYTICS_EVENTS_INGEST_POINT(Engine& engine) {
  const VaState* s = State(engine);
  return s ? s->ANALYTICS_EVENTS_INGEST_POINT : kEmpty;
}

const std::deque<VA::Event>& VA::eventQueue(Engine& engine) {
  const VaState* s = State(engine);
  return s ? s->eventQueue : kNoEvents;
}

// --- Batches -------------------------------------------------------------------------------------

bool VA::CanPost(Engine& engine) {
  // True only with an HTTP client on the engine and an allowed address; an empty or refused
  // address leaves events queued.
  const VaState* s = State(engine);
  return s && HttpClient::Of(engine) && HttpClient::IsAllowedAddress(s->ANALYTICS_EVENTS_INGEST_POINT);
}

VA::Batch VA::TakeBatch(Engine& engine, std::size_t maxEvents) {
  VaState* s = State(engine);
  if (!s || s->eventQueue.empty()) return {};
  Batch batch{s->nextBatchId++, {}};
  while (batch.events.size() < maxEvents && !s->eventQueue.empty()) {
    batch.events.push_back(std::move(s->eventQueue.front()));
    s->eventQueue.pop_front();
  }
  // Keeps a copy under the batch id while the caller gets its own, so BatchReturned can restore
  // the events from the id alone.
  s->inFlight[batch.id].events = batch.events;
  return batch;
}

void VA::BatchDone(Engine& engine, std::uint64_t batchId) {
  VaState* s = State(engine);
  if (!s) return;
  auto it = s->inFlight.find(batchId);
  // An unknown id, or a second answer for the same batch, is ignored.
  if (it == s->inFlight.end()) return;
  const bool saved = it->second.saved;
  s->inFlight.erase(it);
  // The stored state still lists these events, so it is rewritten without them; otherwise the next
  // run would load and send them again. A batch that was never saved needs no write.
  if (saved) SaveStateInDisc(engine);
}

void VA::BatchReturned(Engine& engine, std::uint64_t batchId) {
  VaState* s = State(engine);
  if (!s) return;
  auto it = s->inFlight.find(batchId);
  if (it == s->inFlight.end()) return;
  // Taken out of the map before its events are queued again, so a save never finds them in both
  // places.
  VaState::InFlight batch = std::move(it->second);
  s->inFlight.erase(it);
  // Goes through Add like a new event: it joins the back of the queue with the current client ID
  // and date, fires OnAdd again, and is dropped if the queue is full.
  for (Event& e : batch.events) Add(engine, e.e, std::move(e.data));
  if (batch.saved) SaveStateInDisc(engine);
}

std::size_t VA::EventsInFlight(Engine& engine) {
  const VaState* s = State(engine);
  if (!s) return 0;
  std::size_t n = 0;
  for (const auto& [id, batch] : s->inFlight) n += batch.events.size();
  return n;
}

}  // namespace gyre
