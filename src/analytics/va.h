#pragma once
// VA: the game's analytics front. It holds the queue of events not yet handed to the uploader
// (VAMan), the installation's client id, the endpoint and the key; it adds events, and saves and
// loads the queue, encrypted, under the store key "va" so that unsent events survive a restart.
//
// The state belongs to one run of the game (one engine's state) and is set up on first use: the saved
// state is loaded, a client id made when needed, and the uploader created from "Prefabs/VAMan".
// With the analyticsEnabled setting false, VA does nothing at all.
//
// Wire format of one post (members in this order; `data` members in the order added, "date"
// last unless the caller's map already held it):
//   {"events":[{"c":client id,"e":name,"k":key,"v":version,"p":platform,"data":{...,"date":ms}}]}
// Saved state: the encrypted text of {"cliendId":id,"eventQueueList":[events, oldest first]}
// (the member name is spelled so in saves). Events taken by a post that has not been answered are
// saved with the queue, ahead of it, so a pause or quit never loses them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics_data.h"
#include "platform/event.h"
#include "platform/json_value.h"

namespace gyre {

class Engine;

class VA {
 public:
  VA() = delete;

  static constexpr int QUEUE_MAX_SIZE = 5000;
  /// Length of a client id: the first 13 characters of a UUID's text ("xxxxxxxx-xxxx").
  static constexpr std::size_t CLIENT_ID_LENGTH = 13;

  /// One queued event; the members are also the JSON member names.
  struct Event {
    std::string c;  ///< client id when added
    std::string e;  ///< event name
    std::string k;  ///< analytics key
    std::string v;  ///< application version
    std::string p;  ///< platform name
    AnalyticsData data;

    JsonValue ToJson() const;
    /// Throws JsonError when `json` is not an event of this shape.
    static Event FromJson(const JsonValue& json);
  };

  /// Queues `eventName` with `data`, whose "date" is set to now in Unix milliseconds (replacing
  /// one the caller set). Dropped with a warning when the queue is full.
  static void Add(Engine& engine, std::string_view eventName, AnalyticsData data);
  /// Queues `eventName` with {"value": value, "date": whole seconds now × 1000}.
  static void Add(Engine& engine, std::string_view eventName, double value);

  /// Writes the client id, the events in flight and the queue under "va".
  static void SaveStateInDisc(Engine& engine);
  /// Replaces the client id and the queue with the saved ones (the saved order reversed).
  static void LoadStateFromDisc(Engine& engine);
  /// Makes a new client id unless the current one has 13 characters.
  static void CheckForClientID(Engine& engine);
  /// Creates the uploader from "Prefabs/VAMan" unless one is alive.
  static void CreateVAManIfNotPresent(Engine& engine);

  static const std::string& CLIENT_ID(Engine& engine);
  static const std::string& KEY(Engine& engine);
  static const std::string& ANALYTICS_EVENTS_INGEST_POINT(Engine& engine);
  /// Events not yet handed to the uploader, oldest first.
  static const std::deque<Event>& eventQueue(Engine& engine);

  // --- Used by the uploader -----------------------------------------------------------------
  /// A batch taken from the front of the queue and held until its post is answered.
  struct Batch {
    std::uint64_t id = 0;
    std::vector<Event> events;
  };
  /// False when nothing may be posted: analytics off, no HTTP client, or an address that is not
  /// https (plain http only to this machine).
  static bool CanPost(Engine& engine);
  /// Takes up to `maxEvents` from the front of the queue; an empty batch when it is empty.
  static Batch TakeBatch(Engine& engine, std::size_t maxEvents);
  /// The batch is done with (delivered, or refused by the server for good).
  static void BatchDone(Engine& engine, std::uint64_t batchId);
  /// Every event of the batch goes back through Add: to the back of the queue, with a new date.
  static void BatchReturned(Engine& engine, std::uint64_t batchId);
  /// Events taken by posts still in flight.
  static std::size_t EventsInFlight(Engine& engine);
  /// The body of one post.
  static std::string EventsWrapperJson(const std::vector<Event>& events);

  /// Raised with every queued event (after the date is set).
  static inline gyre::Event<const std::string&, const AnalyticsData&> OnAdd;
  /// Adds every gameplay event of `engine` (GameEvents::Analytics) for as long as the engine
  /// lives; a second call changes nothing.
  static void Connect(Engine& engine);
};

}  // namespace gyre
