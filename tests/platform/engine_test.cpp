/*
 * Steps an Engine frame by frame on a hand-driven clock and compares the exact order of the
 * callbacks and routine resumes that come out. Test components append short entries to a journal
 * or log, which a test reads after a chosen number of frames, so both the entries and their
 * absence count. The later tests cover delayed destruction, a missing singleton and state kept
 * separately for each engine.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace gyre {
namespace {

// Records every lifecycle call into a shared journal.
struct Recorder : Component {
  std::vector<std::string>* journal = nullptr;
  std::string id;
  // The pointer is not checked, so the journal must be set before the engine makes its first call
  // on the component.
  void Note(const char* what) { journal->push_back(id + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct EngineFixture : ::testing::Test {
  ManualRealClock clock;
  std::vector<std::string> journal;  // before the engine: its shutdown still writes here
  Engine engine{EngineOptions{.realClock = &clock}};

  // The journal, id and enabled flag are set before the component is handed over, so its first
  // callbacks already find them in place. The downcast holds because the object added is the
  // Recorder made here; the engine side owns it from then on, and the caller just borrows the
  // pointer.
  Recorder* Make(GameObject* g, std::string id, bool enabled = true) {
    auto r = std::make_unique<Recorder>();
    r->journal = &journal;
    r->id = std::move(id);
    r->SetEnabled(enabled);
    return static_cast<Recorder*>(g->AddComponent(std::move(r)));
  }
  void Frames(int n) { for (int i = 0; i < n; ++i) engine.StepHeadless(clock); }
  // Hands over the entries and leaves the journal empty, so each check sees only the calls made
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(EngineFixture, LifecycleOrderOverFramesAndDestroy) {
  GameObject* g = engine.CreateUnbuilt("A");
  Make(g, "a");
  Make(g, "b", /*enabled=*/false);
  engine.Build(g);
  // The disabled b is still woken, but gets neither OnEnable here nor Start and updates in the
  // frames below.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake"}));

  // 1/60 s frames against a 0.02 s step: the second frame is the first with a physics step.
  struct Case { int frame; std::vector<std::string> calls; };
  // One frame adds 0.0167 s, short of the 0.02 s step; two add 0.0333 s, enough for one step.
  // Start comes once, ahead of the first Update.
  const std::vector<Case> cases = {
      {1, {"a:Start", "a:Update", "a:LateUpdate"}},
      {2, {"a:FixedUpdate", "a:Update", "a:LateUpdate"}},
  };
  for (const Case& c : cases) {
    Frames(1);
    EXPECT_EQ(Take(), c.calls) << "frame " << c.frame;
  }
  engine.Destroy(g);
  EXPECT_TRUE(g->Alive()) << "destroy waits for the end of the frame";
  Ref<GameObject> ref(g);
  Frames(1);
  auto calls = Take();
  // The last frame still runs a's usual updates before the destroy takes effect, so just the final
  // three calls are compared. Never having been enabled, b gets OnDestroy without an OnDisable.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
  // The Ref is asked here because g itself must not be used once the object is gone.
  EXPECT_FALSE(ref);
}

TEST_F(EngineFixture, InactiveObjectGetsNothingUntilActivatedAndChildrenFollowParents) {
  GameObject* parent = engine.CreateUnbuilt("P");
  GameObject* child = engine.CreateUnbuilt("C", &parent->transform());
  parent->SetActive(false);
  Make(child, "c");
  engine.Build(parent);
  // The child is active itself, but an inactive parent holds back even its Awake, which comes on
  // the first activation. No frame runs in this test, so no Start appears either.
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
}

// The frame phases skip what does not tick from the engine's own record of each component; that
// record must follow enables, disables and destroys, and survive the renumbering that follows many
// destroys, while the calls keep creation order.
TEST_F(EngineFixture, UpdatesFollowCreationOrderThroughEnablesDisablesAndManyDestroys) {
  GameObject* a = engine.CreateObject("A");
  Make(a, "a");
  // Built inactive between a and c, b holds the middle place in creation order without taking part
  // in the updates yet.
  GameObject* b = engine.CreateUnbuilt("B");
  b->SetActive(false);
  Make(b, "b");
  engine.Build(b);
  GameObject* c = engine.CreateObject("C");
  Recorder* rc = Make(c, "c");
  auto updates = [&] {
    std::vector<std::string> out;
    for (const std::string& call : Take())
      if (call.ends_with(":Update")) out.push_back(call);
    return out;
  };
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a:Update", "c:Update"}));

  // Three rounds of 1000 objects, each destroyed in the frame after it was made, leave a large gap
  // in the creation order between the few survivors and anything made later.
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> throwaway;
    for (int i = 0; i < 1000; ++i) {
      throwaway.push_back(engine.CreateObject("T"));
      Make(throwaway.back(), "t");
    }
    for (GameObject* t : throwaway) engine.Destroy(t);
    Frames(1);
  }
  // Drops the throwaways' own entries, which would otherwise show up in the next list.
  Take();

  // Although it is activated last, b must update second, since creation and not activation sets
  // the order.
  b->SetActive(true);
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a:Update", "b:Update", "c:Update"}));
  rc->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a:Update", "b:Update"}));
  rc->SetEnabled(true);
  engine.Destroy(a);
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a:Update", "b:Update", "c:Update"})) << "a goes at the end of that frame";
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"b:Update", "c:Update"}));
}

// A phase walks the components found ticking when it last looked; one that a call switches on or
// off during the walk must still be treated as a walk of every component in creation order would:
// switched on ahead of the walk, it updates this frame; behind it, from the next; switched off
// ahead, not at all.
TEST_F(EngineFixture, ComponentsSwitchedDuringTheUpdateWalkKeepCreationOrderSemantics) {
  struct Switcher : Recorder {
    std::function<void()> onUpdate;
    void Update() override {
      Recorder::Update();
      // The callback is taken out before it is called, so it runs in one frame only. The base
      // Update has already noted the entry, which therefore stands in the journal before any
      // effect of the switch.
      if (auto fn = std::exchange(onUpdate, nullptr)) fn();
    }
  };
  auto make = [&](const char* id, bool enabled) {
    auto s = std::make_unique<Switcher>();
    s->journal = &journal;
    s->id = id;
    s->SetEnabled(enabled);
    return static_cast<Switcher*>(engine.CreateObject(id)->AddComponent(std::move(s)));
  };
  // Creation order is early, mid, late, last. Leaving early and late off puts one sleeping
  // component behind mid in the walk and one ahead of it.
  Switcher* early = make("early", false);
  Switcher* mid = make("mid", true);
  Switcher* late = make("late", false);
  Switcher* last = make("last", true);
  auto updates = [&] {
    std::vector<std::string> out;
    for (const std::string& call : Take())
      if (call.ends_with(":Update")) out.push_back(call);
    return out;
  };
  // Lets the enabled components get through their first frames, then clears the journal so that
  // the switches start from a steady state.
  Frames(2);
  Take();

  mid->onUpdate = [&] {
    early->SetEnabled(true);
    late->SetEnabled(true);
  };
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"mid:Update", "late:Update", "last:Update"}));
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"early:Update", "mid:Update", "late:Update", "last:Update"}));

  // Both targets lie ahead of the component that switches them off, so neither updates in this
  // frame, even though last was ticking when the frame began.
  early->onUpdate = [&] { last->SetEnabled(false); };
  mid->onUpdate = [&] { late->SetEnabled(false); };
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"early:Update", "mid:Update"}));
  last->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"early:Update", "mid:Update", "last:Update"}));
}

// Each routine logs once its single wait is over, so the log shows which waits have ended and in
// what order.
struct Waiter : Component {
  std::vector<std::string> log;
  Routine Game(double s) { co_await WaitForSeconds(s); log.push_back("game"); }
  Routine Real(double s) { co_await WaitForSecondsRealtime(s); log.push_back("real"); }
  Routine Zero() { co_await WaitForSeconds(0); log.push_back("zero"); }
};

TEST_F(EngineFixture, TimeScaleZeroStallsGameWaitsButNotRealTimeWaits) {
  auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
  engine.SetTimeScale(0);
  w->StartCoroutine(w->Game(0.1));
  w->StartCoroutine(w->Real(0.1));
  // Thirty frames are 0.5 s of real time, well past the 0.1 s wait, while game time stands still
  // at scale 0.
  Frames(30);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
  engine.SetTimeScale(1);
  // Six frames of 1/60 s land right on 0.1 s, where rounding could go either way; the seventh puts
  // the wait clearly past its end.
  Frames(7);
  EXPECT_EQ(w->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(EngineFixture, WaitZeroResumesOnTheNextFrame) {
  auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->Zero());
  // Even a wait of zero suspends the routine, so nothing is logged until a frame runs.
  EXPECT_TRUE(w->log.empty());
  Frames(1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"zero"}));
}

TEST_F(EngineFixture, DeactivationStopsRoutinesDisablingDoesNot) {
  auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->Game(0.05));
  w->SetEnabled(false);
  // The 0.05 s wait takes about three frames, so ten are ample: the routine ends although its
  // component is disabled.
  Frames(10);
  EXPECT_EQ(w->log, (std::vector<std::string>{"game"}));
  w->SetEnabled(true);
  w->StartCoroutine(w->Game(0.05));
  w->gameObject().SetActive(false);
  // The same wait on a deactivated object never logs a second "game", and the count shows that the
  // routine was dropped, not paused.
  Frames(10);
  EXPECT_EQ(w->log, (std::vector<std::string>{"game"}));
  EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

// Notes its physics and late phases and walks a routine through every phase's wait.
struct PhaseWalker : Component {
  std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override { journal->push_back("FixedUpdate"); }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
  // Mixes the waits so that the routine moves from one phase to another and also waits twice
  // running for the same phase.
  Routine Walk() {
    co_await NextPhysicsStep();
    journal->push_back("after step");
    co_await EndOfFrame();
    journal->push_back("end of frame");
    co_await EndOfFrame();
    journal->push_back("end of frame");
    co_await NextPhysicsStep();
    journal->push_back("after step");
    co_await NextFrame();
    journal->push_back("next frame");
    co_await EndOfFrame();
    journal->push_back("end of frame");
  }
};

TEST_F(EngineFixture, RoutinesResumeInThePhaseTheyWaitForAsTheirWaitsChange) {
  auto* w = engine.CreateObject("W")->AddComponent<PhaseWalker>();
  w->journal = &journal;
  w->StartCoroutine(w->Walk());
  Frames(10);
  EXPECT_EQ(engine.RunningRoutineCount(), 0u);
  std::vector<std::string> resumed;
  for (size_t i = 0; i < journal.size(); ++i) {
    const std::string& e = journal[i];
    if (e == "FixedUpdate" || e == "LateUpdate") continue;
    resumed.push_back(e);
    ASSERT_GT(i, 0u) << "a routine resumes only inside a frame";
    // A step's resume follows that step's FixedUpdate; an end-of-frame one follows LateUpdate.
    const char* before = e == "after step" ? "FixedUpdate" : e == "end of frame" ? "LateUpdate" : nullptr;
    // Looking at the entry just before also proves that the second of two end-of-frame waits takes
    // a new frame: resumed in the same one, it would follow "end of frame" and not LateUpdate. A
    // "next frame" entry has no such check.
    if (before) {
      EXPECT_EQ(journal[i - 1], before) << i;
    }
  }
  EXPECT_EQ(resumed, (std::vector<std::string>{"after step", "end of frame", "end of frame", "after step",
                                               "next frame", "end of frame"}));
}

TEST_F(EngineFixture, ARoutineWaitingForAPhaseEndsWithItsObject) {
  auto* w = engine.CreateObject("W")->AddComponent<PhaseWalker>();
  w->journal = &journal;
  w->StartCoroutine(w->Walk());
  // The first frame has no physics step, so the routine is still at its first wait when Destroy is
  // called.
  Frames(1);
  engine.Destroy(&w->gameObject());
  Frames(10);
  EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(EngineFixture, DelayedDestroyUsesGameTime) {
  GameObject* g = engine.CreateObject("G");
  Ref<GameObject> ref(g);
  engine.Destroy(g, 0.5f);
  // A delay of 0.5 s is 30 frames. The object is checked after 29 and 31, which keeps rounding at
  // the boundary frame out of the result.
  Frames(29);
  EXPECT_TRUE(ref);
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST(SingletonTest, MissingInstanceLogsAnErrorAndGivesNone) {
  // A type local to this test cannot have an instance made by another one, so the lookup is sure
  // to find none.
  struct Lonely : Component {};
  LogCapture capture;
  EXPECT_EQ(Singleton<Lonely>::Instance(), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
}

// Per-engine state that counts its live copies.
struct Tracked {
  explicit Tracked(Engine& e) : engine(&e) { ++*alive; }
  ~Tracked() { --*alive; }
  Engine* engine;
  // Points at the running test's counter and must be set before the first Tracked is made, because
  // the constructor writes through it.
  static int* alive;
};
int* Tracked::alive = nullptr;

TEST(EngineStateTest, EachEngineHasItsOwnStateMadeOnFirstUseAndGoneWithIt) {
  struct Counter {
    int value = 0;
  };
  int alive = 0;
  Tracked::alive = &alive;
  {
    Engine first, second;
    // Counter is built without arguments and Tracked from its engine, so State is used with both
    // kinds of type.
    first.State<Counter>().value = 3;
    EXPECT_EQ(first.State<Counter>().value, 3) << "the same state on every use";
    EXPECT_EQ(second.State<Counter>().value, 0) << "another engine has its own";
    EXPECT_EQ(second.State<Tracked>().engine, &second) << "made with its engine";
    // Two engines exist but just one was asked for its Tracked, so one copy is alive; leaving the
    // block destroys the engines and brings the count back to 0.
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace gyre
