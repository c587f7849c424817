/*
 * Exercises the ball through BallWorld, one concern at a time: falling and dying, the push inside
 * a loop, physics materials, holder events, encrypted counters, score text, picture, trail, sounds
 * and start position. The usual path is to set up the scene, build the ball with its tuning set in
 * the callback, run frames, then compare state or recorded events. The first frame matters,
 * because the lowest point, the score text and the start position are settled there. Frames last a
 * sixtieth of a second, so the frame counts are durations. The last test loads its ball from JSON
 * text instead.
 */
#include "mechanics/player.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/fake_db.h"
#include "core/game_manager.h"
#include "app/game_registry.h"
#include "core/string_encryption.h"
#include "mechanics/ball_world.h"
#include "mechanics/loop.h"
#include "ui/hud/open_menu_btn.h"
#include "mechanics/player_start_position_randomizer.h"
#include "audio/sound_man.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "ui/hud/game_menu.h"
#include "platform/analytics_service.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/platform_registry.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {

using testing::BallWorld;

// Error lines a capture has seen.
long Errors(const LogCapture& log) {
  long n = 0;
  for (const LogLine& l : log.Lines()) n += l.level == LogLevel::Error;
  return n;
}

// A loop for CurrentLoop that never runs its own hooks (its object is never built).
Loop* IdleLoop(Engine& engine) { return engine.CreateUnbuilt("IdleLoop")->AddComponent<Loop>(); }

// --- Fall death -------------------------------------------------------------------------------

TEST(PlayerFall, DiesThirtyUnitsBelowTheLowestPoint) {
  struct Case {
    const char* name;
    std::optional<float> enteredAtY;  // SetLowestPoint after the first frame
    float ballY;
    bool dies;
  };
  // The lowest object lies at y = 2: lowest point 2 − 10 = −8, death below −38.
  const Case cases[] = {
      {"just above the scene's limit", std::nullopt, -37.9f, false},
      {"just below the scene's limit", std::nullopt, -38.1f, true},
      {"just above after entering at 15", 15.0f, -14.9f, false},
      {"just below after entering at 15", 15.0f, -15.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BallWorld w;
    w.Marker("Lowest", {3, 2});
    w.Marker("Higher", {-4, 9});
    // Without gravity the ball stays where the test puts it, so the height checked on the second
    // frame is exact.
    Player* ball = w.MakeBall({0, 5}, [](GameObject& g, Player&) { g.GetComponent<Rigidbody2D>()->SetGravityScale(0); });
    LogCapture log;
    w.Frames(1);
    EXPECT_FLOAT_EQ(ball->lowestPoint, -8);
    // Called after the first frame has settled on −8, and it replaces that value even though 15 is
    // higher. The y is used as given, with no margin of 10 taken off: the limit is 15 − 30 = −15.
    if (c.enteredAtY) ball->SetLowestPoint({7, *c.enteredAtY});
    ball->rb->SetPosition({0, c.ballY});
    w.Frames(1);
    EXPECT_EQ(ball->Alive(), !c.dies);
    EXPECT_EQ(FakeDB::HOW_MANY_DEATHS(w.engine), c.dies ? 1 : 0);
  }
}

TEST(PlayerFall, AFallingBallDiesOnTheFirstFrameBelowTheLimit) {
  BallWorld w;
  w.Marker("Lowest", {0, 2});
  Player* ball = w.MakeBall({0, 4}, [](GameObject& g, Player&) { g.GetComponent<Rigidbody2D>()->SetGravityScale(2.4f); });
  std::vector<float> deathY;
  Connection c(ball->OnPlayerAliveChanged, [&](bool alive) {
    // Read inside the event, so this is the height at the moment of death.
    if (!alive) deathY.push_back(ball->transform().position().y);
  });
  LogCapture log;
  float lastAliveY = 4;
  for (int i = 0; i < 600 && ball->Alive(); ++i) {
    // Noted before each frame, so after the loop it holds the height at the start of the fatal
    // frame. That this is still at or above −38 proves no earlier frame missed the limit.
    lastAliveY = ball->transform().position().y;
    w.Frames(1);
  }
  ASSERT_EQ(deathY.size(), 1u);
  EXPECT_LT(deathY[0], -38);
  EXPECT_GE(lastAliveY, -38);
}

TEST(PlayerDeath, ASecondDeathDoesNothing) {
  BallWorld w;
  Player* ball = w.MakeBall();
  // Run deaths are counted only in a speedrun, so it must be active for the last check to mean
  // anything.
  FakeDB::SetSpeedrunActive(w.engine, true);
  std::vector<bool> aliveEvents;
  Connection c(ball->OnPlayerAliveChanged, [&](bool alive) { aliveEvents.push_back(alive); });
  LogCapture log;
  ball->PlayerDie(1);
  ball->PlayerDie(0);
  EXPECT_FALSE(ball->Alive());
  EXPECT_EQ(aliveEvents, std::vector<bool>{false});
  EXPECT_EQ(FakeDB::HOW_MANY_DEATHS(w.engine), 1);
  EXPECT_EQ(FakeDB::SpeedRunDeaths(w.engine), 1);
}

TEST(PlayerDeath, RequestsOneReloadAfterTheDelayInRealTime) {
  BallWorld w;
  // A manager that never runs its own first frame: only its reload is exercised.
  auto* gm = w.engine.CreateUnbuilt("GameManager")->AddComponent<GameManager>();
  // Set by hand, as the manager's object is never built.
  GameManager::SetInstance(gm);
  int sceneChanges = 0;
  Connection c(gm->OnAboutToChangeScene, [&] { ++sceneChanges; });
  Player* ball = w.MakeBall({}, [](GameObject& g, Player&) { g.GetComponent<Rigidbody2D>()->SetGravityScale(0); });
  LogCapture log;
  w.Frames(1);
  w.engine.SetTimeScale(0);  // the reload waits in real time: a pause does not hold it
  ball->PlayerDie(1);
  ball->PlayerDie(0);
  // 55 frames are about 0.92 s and 65 are about 1.08 s, which brackets the one-second delay. The
  // second death asked for no delay at all, so had it counted, the change would already have come
  // by here.
  w.Frames(55);
  EXPECT_EQ(sceneChanges, 0);
  w.Frames(10);
  EXPECT_EQ(sceneChanges, 1);
  w.Frames(60);
  EXPECT_EQ(sceneChanges, 1);
}

TEST(PlayerDeath, OutsideASpeedrunNoRunDeathIsCounted) {
  BallWorld w;
  Player* ball = w.MakeBall();
  LogCapture log;
  ball->PlayerDie(0);
  EXPECT_EQ(FakeDB::HOW_MANY_DEATHS(w.engine), 1);
  EXPECT_EQ(FakeDB::SpeedRunDeaths(w.engine), 0);
}

// --- Loop drive -------------------------------------------------------------------------------

TEST(PlayerDrive, PushesAlongTheVelocityEveryPhysicsStepWhileInALoop) {
  struct Case {
    const char* name;
    bool inLoop;
    Vec2 startVelocity;
    float expectedGainPerStep;  // speed gained per step: force · dt / mass
  };
  // With a mass of 1 and steps of 0.02 s, a force of 5 adds 5 · 0.02 = 0.1 to the speed per step.
  const float force = 5;
  const Case cases[] = {
      {"in a loop", true, {3, 4}, force * 0.02f},
      {"in a loop, at rest", true, {0, 0}, 0},
      {"not in a loop", false, {3, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BallWorld w;
    w.world->SetGravity({0, 0});
    Player* ball = w.MakeBall({}, [&](GameObject&, Player& p) { p.force = force; });
    ball->SetVelocity(c.startVelocity);
    if (c.inLoop) ball->SetCurrentLoop(IdleLoop(w.engine));
    LogCapture log;
    const long long steps0 = w.world->stepCount();
    w.Frames(30);
    // Steps are counted rather than assumed, because frames and physics steps run at different
    // rates. 30 frames are 0.5 s, or about 25 steps, so a start speed of 5 ends near 5 + 25 · 0.1
    // = 7.5.
    const long long steps = w.world->stepCount() - steps0;
    ASSERT_GT(steps, 20);
    const Vec2 v = ball->rb->velocity();
    EXPECT_NEAR(v.Length(), c.startVelocity.Length() + c.expectedGainPerStep * static_cast<float>(steps), 1e-3f);
    if (c.startVelocity.SqrLength() > 0) {
      const Vec2 dir = c.startVelocity.Normalized();
      // This is the cross product with the starting direction, which is zero when the two are
      // parallel.
      EXPECT_NEAR(v.x * dir.y - v.y * dir.x, 0, 1e-4f) << "the push keeps the direction of travel";
    }
  }
}

TEST(PlayerDrive, StopsWhenTheLoopLetsGo) {
  BallWorld w;
  w.world->SetGravity({0, 0});
  Player* ball = w.MakeBall({}, [](GameObject&, Player& p) { p.force = 5; });
  ball->SetVelocity({1, 0});
  ball->SetCurrentLoop(IdleLoop(w.engine));
  LogCapture log;
  w.Frames(10);
  ball->SetCurrentLoop(nullptr);
  const float speed = ball->rb->velocity().Length();
  // Ten frames hold about 8 steps of 0.1 each, so the speed is near 1.8; 1.1 only proves that the
  // push was at work.
  EXPECT_GT(speed, 1.1f);
  w.Frames(10);
  EXPECT_NEAR(ball->rb->velocity().Length(), speed, 1e-4f);
}

// --- Materials ----------------------------------------------------------------------------------

TEST(PlayerMaterials, SwitchesFrictionAndBounciness) {
  BallWorld w;
  Player* ball = w.MakeBall({}, [](GameObject&, Player& p) {
    p.minFriction = 0.3f;
    p.fullBounciness = 0.8f;
  });
  struct Step {
    const char* name;
    void (Player::*call)();
    float friction, bounciness;
  };
  // The rows run in order on one ball, and each may depend on those before it. ZeroBounciness and
  // FullBounciness keep the friction of the material in place, here 0.3. The last row expects a
  // bounciness of 0 though the ball comes from the outside material with 0.8: the no-friction
  // material was first made from the inside one, and is reused as it was.
  const Step steps[] = {
      {"inside", &Player::InsideLoopPhysicMat, 0.3f, 0},
      {"outside", &Player::OutsideLoopPhysicMat, 0.3f, 0.8f},
      {"zero bounciness keeps the friction", &Player::ZeroBounciness, 0.3f, 0},
      {"full bounciness keeps the friction", &Player::FullBounciness, 0.3f, 0.8f},
      {"inside again", &Player::InsideLoopPhysicMat, 0.3f, 0},
      {"ice inside a loop: no friction, no bounce", &Player::ZeroFriction, 0, 0},
      {"outside again", &Player::OutsideLoopPhysicMat, 0.3f, 0.8f},
      {"no-friction material reused unchanged", &Player::ZeroFriction, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    (ball->*s.call)();
    const PhysicsMaterialHandle& m = ball->rb->sharedMaterial();
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->friction, s.friction);
    EXPECT_FLOAT_EQ(m->bounciness, s.bounciness);
  }
}

TEST(PlayerMaterials, SharedMaterialsAreReusedAndCopiesAreNew) {
  BallWorld w;
  Player* ball = w.MakeBall({}, [](GameObject&, Player& p) {
    p.minFriction = 0.2f;
    p.fullBounciness = 0.5f;
  });
  // Returns the handle by value, so a stored one still names its material after the ball has
  // switched.
  const auto current = [&] { return ball->rb->sharedMaterial(); };
  ball->InsideLoopPhysicMat();
  const PhysicsMaterialHandle inside = current();
  ball->OutsideLoopPhysicMat();
  const PhysicsMaterialHandle outside = current();
  ball->InsideLoopPhysicMat();
  // Compares handles, not numbers: it must be the same material, not an equal one.
  EXPECT_EQ(current(), inside);
  ball->OutsideLoopPhysicMat();
  EXPECT_EQ(current(), outside);

  // First use after the outside material: the no-friction material takes its bounciness.
  ball->ZeroFriction();
  const PhysicsMaterialHandle ice = current();
  EXPECT_FLOAT_EQ(ice->friction, 0);
  EXPECT_FLOAT_EQ(ice->bounciness, 0.5f);
  ball->InsideLoopPhysicMat();
  ball->ZeroFriction();
  EXPECT_EQ(current(), ice);
  // The ball came from the inside material with bounciness 0 this time, yet the reused one keeps
  // the 0.5 it took on first use.
  EXPECT_FLOAT_EQ(ice->bounciness, 0.5f);

  ball->ZeroBounciness();
  const PhysicsMaterialHandle copy1 = current();
  ball->ZeroBounciness();
  EXPECT_NE(current(), copy1) << "a new material on every call";
  ball->FullBounciness();
  const PhysicsMaterialHandle full1 = current();
  ball->FullBounciness();
  EXPECT_NE(current(), full1);
  EXPECT_FLOAT_EQ(current()->friction, 0);  // copied from the ice material before
}

// Each setter must reach the rigid body itself, so the values are read back from there and not
// from the ball.
TEST(PlayerBody, GravityVelocityAndSimulation) {
  BallWorld w;
  Player* ball = w.MakeBall();
  ball->SetPlayerGravityScale(2.4f);
  EXPECT_FLOAT_EQ(ball->rb->gravityScale(), 2.4f);
  ball->SetVelocity({2, -1});
  EXPECT_FLOAT_EQ(ball->rb->velocity().x, 2);
  EXPECT_FLOAT_EQ(ball->rb->velocity().y, -1);
  ball->SetRbSimulated(false);
  EXPECT_FALSE(ball->rb->simulated());
  ball->SetRbSimulated(true);
  EXPECT_TRUE(ball->rb->simulated());
}

// --- Holder properties ----------------------------------------------------------------------------

TEST(PlayerHolder, PropertiesRaiseTheirEvents) {
  BallWorld w;
  Player* ball = w.MakeBall();
  GameObject* holder = w.Marker("Cannon", {1, 1});
  std::vector<bool> inside;
  std::vector<GameObject*> holders;
  Connection a(ball->OnInsideSomethingChanged, [&](bool v) { inside.push_back(v); });
  Connection b(ball->OnInsideWhatGOChanged, [&](GameObject* g) { holders.push_back(g); });
  LogCapture log;
  ball->SetInsideSomething(true);
  ball->insideWhat = Player::INSIDE_OBJECT::CANNON;
  ball->SetInsideWhatGO(holder);
  EXPECT_TRUE(ball->InsideSomething());
  EXPECT_EQ(ball->InsideWhatGO(), holder);
  ball->SetInsideSomething(false);
  ball->SetInsideWhatGO(nullptr);
  EXPECT_EQ(inside, (std::vector<bool>{true, false}));
  EXPECT_EQ(holders, (std::vector<GameObject*>{holder, nullptr}));
  // Pins the number behind SWING, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(Player::INSIDE_OBJECT::SWING), 2);
}

// --- Encrypted counters ------------------------------------------------------------------------

struct Counter {
  const char* name;
  std::string key;
  std::function<int(Player&)> read;
  std::function<void(Player&, int)> write;
  // The analytics event sent when a stored value cannot be read, and the field that carries the
  // reason. Both are compared as exact text, and the level score has an event name of its own.
  const char* errorEvent;
  const char* errorField;
};

// Describes the three counters as data, so the same checks run on each. The level score is read
// and written through the ball, the other two through static methods that need just its engine.
std::vector<Counter> Counters() {
  return {
      {"level score", std::string(Player::kLevelScoreKey), [](Player& p) { return p.CurrentLevelScore(); },
       [](Player& p, int v) { p.SetCurrentLevelScore(v); }, "DecrypError", "DecriptLevelScore"},
      {"total score", std::string(Player::kTotalScoreKey), [](Player& p) { return Player::TotalScore(p.engine()); },
       [](Player& p, int v) { Player::SetTotalScore(p.engine(), v); }, "DecryptError", "DecryptTotalScore"},
      {"diamonds", std::string(Player::kDiamondsKey), [](Player& p) { return Player::Diamonds(p.engine()); },
       [](Player& p, int v) { Player::SetDiamonds(p.engine(), v); }, "DecryptError", "DecryptDiamonds"},
  };
}

TEST(PlayerCounters, AbsentReadsZeroAndWritesAreStoredEncrypted) {
  for (const Counter& c : Counters()) {
    SCOPED_TRACE(c.name);
    BallWorld w;
    Player* ball = w.MakeBall();
    LogCapture log;
    EXPECT_EQ(c.read(*ball), 0);
    EXPECT_FALSE(w.store.HasKey(c.key)) << "a read writes nothing";
    c.write(*ball, 1234);
    EXPECT_EQ(c.read(*ball), 1234);
    const std::string stored = w.store.GetString(c.key);
    // The digits must not appear in what is stored, and decrypting with the test's key must bring
    // them back.
    EXPECT_EQ(stored.find("1234"), std::string::npos);
    EXPECT_EQ(StringEncryption(testing::kTestKey).Decrypt(stored), "1234");
    c.write(*ball, -7);
    EXPECT_EQ(c.read(*ball), -7);
    EXPECT_EQ(Errors(log), 0);
  }
}

TEST(PlayerCounters, WritesRaiseTheirEvents) {
  BallWorld w;
  Player* ball = w.MakeBall();
  std::vector<int> level, total, diamonds;
  // The level event belongs to the ball, while the other two are static members of Player, as
  // their counters are.
  Connection a(ball->OnLevelScoreChanged, [&](int v) { level.push_back(v); });
  Connection b(Player::OnTotalScoreChanged, [&](int v) { total.push_back(v); });
  Connection c(Player::OnDiamondsChanged, [&](int v) { diamonds.push_back(v); });
  ball->SetCurrentLevelScore(750);
  Player::SetTotalScore(w.engine, 2000);
  Player::SetDiamonds(w.engine, 3);
  EXPECT_EQ(level, std::vector<int>{750});
  EXPECT_EQ(total, std::vector<int>{2000});
  EXPECT_EQ(diamonds, std::vector<int>{3});
}

TEST(PlayerCounters, UnreadableValuesReadZeroWithAnErrorAndAreRepairedByAWrite) {
  struct Damage {
    const char* name;
    std::function<std::string()> stored;
  };
  // Each value breaks at a different stage: decoding, reading a number at all, reading it to the
  // end, and fitting it into an int, whose largest value is 2147483647. So 12x must not pass as
  // 12.
  const Damage damages[] = {
      {"not Base64", [] { return std::string("%%% not a stored value %%%"); }},
      {"decrypts to a word", [] { return StringEncryption(testing::kTestKey).Encrypt("abc"); }},
      {"decrypts to a number with a tail", [] { return StringEncryption(testing::kTestKey).Encrypt("12x"); }},
      {"decrypts to too large a number", [] { return StringEncryption(testing::kTestKey).Encrypt("99999999999"); }},
  };
  for (const Counter& c : Counters()) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(c.name) + ", " + d.name);
      BallWorld w;
      Player* ball = w.MakeBall();
      w.store.SetString(c.key, d.stored());
      std::vector<std::pair<std::string, AnalyticsData>> events;
      Connection sink(AnalyticsService::OnCustomEvent,
                      [&](const std::string& name, const AnalyticsData& data) { events.emplace_back(name, data); });
      LogCapture log;
      EXPECT_EQ(c.read(*ball), 0);
      // One failed read makes one error line and one event, so the loop below finds the only error
      // there is.
      ASSERT_EQ(Errors(log), 1);
      const LogLine* error = nullptr;
      for (const LogLine& l : log.Lines())
        if (l.level == LogLevel::Error) error = &l;
      ASSERT_NE(error, nullptr);
      // rfind with start 0 can match only at the beginning, so this checks the prefix.
      EXPECT_EQ(error->text.rfind("DecryptError: ", 0), 0u) << error->text;
      EXPECT_GT(error->text.size(), std::string("DecryptError: ").size());
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].first, c.errorEvent);
      ASSERT_TRUE(events[0].second.contains(c.errorField));
      // The event carries the same reason as the log line, without the prefix.
      EXPECT_EQ(std::get<std::string>(events[0].second.at(c.errorField)),
                error->text.substr(std::string("DecryptError: ").size()));

      c.write(*ball, 42);
      EXPECT_EQ(c.read(*ball), 42);
    }
  }
}

TEST(PlayerCounters, AcceptsBlanksAndSignsAroundTheNumber) {
  BallWorld w;
  Player* ball = w.MakeBall();
  const StringEncryption se(testing::kTestKey);
  struct Case { const char* text; int value; };
  // 2147483647 is the largest 32-bit int, so the top of the range must still be read; the larger
  // number in the test above is refused.
  const Case cases[] = {{" 15 ", 15}, {"+8", 8}, {"-3", -3}, {"2147483647", 2147483647}};
  LogCapture log;
  for (const Case& c : cases) {
    w.store.SetString(Player::kTotalScoreKey, se.Encrypt(c.text));
    EXPECT_EQ(Player::TotalScore(w.engine), c.value) << c.text;
  }
  EXPECT_EQ(Errors(log), 0);
  (void)ball;
}

// --- Score text -----------------------------------------------------------------------------------

struct ScoreText {
  Text* text;
  explicit ScoreText(BallWorld& w) {
    // The ball finds its text through an object of this name, so it has to exist before the first
    // frame.
    GameObject* g = w.engine.CreateObject("ScoreTxt");
    text = g->AddComponent<Text>();
  }
  // Gives −1 for empty text, to tell a text never written from one that shows 0.
  int Shown() const { return text->text.empty() ? -1 : std::stoi(text->text); }
};

TEST(PlayerScoreText, CountsToANewLevelScoreInFourTenthsOfASecondEvenWhilePaused) {
  BallWorld w;
  ScoreText score(w);
  Player* ball = w.MakeBall();
  LogCapture log;
  w.Frames(1);  // first frame: the level score is set to 0
  ASSERT_EQ(ball->scoreTxt.Get(), score.text);
  w.Frames(30);
  EXPECT_EQ(score.Shown(), 0);

  // At time scale 0 only a count that runs in real time can move, so the frames below test that
  // too.
  w.engine.SetTimeScale(0);
  ball->SetCurrentLevelScore(750);
  EXPECT_EQ(ball->CurrentLevelScore(), 750) << "stored at once";
  std::vector<int> shown;
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    shown.push_back(score.Shown());
  }
  // 0.4 s at 60 frames per second: 24 frames.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
  EXPECT_LT(shown[0], 50);
  // Index 11 is the twelfth frame, 0.2 s in and half of the way, where an even count would stand
  // at 375. Index 21 is frame 22 and not yet done; index 23 is frame 24, where the count must have
  // arrived.
  EXPECT_GT(shown[11], 250);
  EXPECT_LT(shown[11], 500);
  EXPECT_LT(shown[21], 750);
  EXPECT_EQ(shown[23], 750);
  EXPECT_EQ(shown.back(), 750);
}

TEST(PlayerScoreText, CountsFromTheStoredValue) {
  BallWorld w;
  ScoreText score(w);
  Player* ball = w.MakeBall();
  LogCapture log;
  w.Frames(1);
  ball->SetCurrentLevelScore(500);
  w.Frames(30);
  ball->SetCurrentLevelScore(300);
  w.Frames(1);
  // Had the count started from 0, it would still be far below 450 after one frame. From 500 down
  // to 300 it has barely moved.
  EXPECT_GT(score.Shown(), 450);
  w.Frames(30);
  EXPECT_EQ(score.Shown(), 300);
}

// --- Picture and trail --------------------------------------------------------------------------

TEST(PlayerPicture, ScalesToZeroAndBackFollowingTheTimeScale) {
  BallWorld w;
  SpriteRenderer* picture = nullptr;
  Player* ball = w.MakeBall({}, [&](GameObject& g, Player&) {
    // The picture sits on a child with a scale of 2, so the test can tell a return to the full
    // scale from a return to 1.
    GameObject* child = w.engine.CreateUnbuilt("Picture", &g.transform());
    child->transform().SetLocalScale({2, 2});
    picture = child->AddComponent<SpriteRenderer>();
  });
  ASSERT_EQ(ball->sprite.Get(), picture);
  EXPECT_FLOAT_EQ(ball->spriteFullScale.x, 2);
  LogCapture log;
  const auto scale = [&] { return picture->transform().localScale(); };

  ball->ShowPlayerSprite(false, 0.5f);
  w.Frames(15);
  // 15 frames are 0.25 s, half of the animation, so the scale is somewhere between 2 and 0; the
  // bounds leave room for the shape of the curve.
  EXPECT_GT(scale().x, 0.2f);
  EXPECT_LT(scale().x, 1.8f);
  w.Frames(20);
  EXPECT_FLOAT_EQ(scale().x, 0);
  EXPECT_FLOAT_EQ(scale().y, 0);

  w.engine.SetTimeScale(0);
  ball->ShowPlayerSprite(true, 0.5f);
  w.Frames(60);
  EXPECT_FLOAT_EQ(scale().x, 0) << "the picture's animation follows the time scale";
  w.engine.SetTimeScale(1);
  w.Frames(35);
  EXPECT_FLOAT_EQ(scale().x, 2);
  EXPECT_FLOAT_EQ(scale().y, 2);
}

TEST(PlayerTrail, EmitsForTheGivenGameSeconds) {
  BallWorld w;
  TrailRenderer* trail = nullptr;
  Player* ball = w.MakeBall({}, [&](GameObject& g, Player&) { trail = g.AddComponent<TrailRenderer>(); });
  ASSERT_EQ(ball->trail.Get(), trail);
  LogCapture log;
  ball->SetTrailEmmiting(false);
  EXPECT_FALSE(trail->emitting);
  ball->TrailForXSecs(1);
  EXPECT_TRUE(trail->emitting);
  w.Frames(55);
  EXPECT_TRUE(trail->emitting);
  w.engine.SetTimeScale(0);
  // If these 30 frames counted, 85 would have passed and the trail would be off. Only 55 + 10 = 65
  // game frames count, just past the second.
  w.Frames(30);
  EXPECT_TRUE(trail->emitting) << "the wait is in game time";
  w.engine.SetTimeScale(1);
  w.Frames(10);
  EXPECT_FALSE(trail->emitting);
}

// --- Singleton and creation -------------------------------------------------------------------------

TEST(PlayerCreation, IsAliveTheInstanceAndFindsItsParts) {
  BallWorld w;
  std::vector<bool> alive;
  Player* ball = w.MakeBall({}, [&](GameObject&, Player& p) {
    // Subscribed in the callback, since the ball reports itself alive while it is being built; a
    // subscription made after MakeBall would come too late.
    p.OnPlayerAliveChanged.Subscribe([&](bool v) { alive.push_back(v); });
  });
  EXPECT_EQ(alive, std::vector<bool>{true});
  EXPECT_TRUE(ball->Alive());
  EXPECT_EQ(Player::InstanceOrNull(), ball);
  EXPECT_EQ(ball->rb.Get(), ball->gameObject().GetComponent<Rigidbody2D>());
  EXPECT_FALSE(ball->scoreTxt) << "no ScoreTxt object in this scene";
}

// --- Sounds ---------------------------------------------------------------------------------------

// An audio backend that records which clips start and which voices stop.
struct RecordingBackend : AudioBackend {
  // Borrowed: the list must outlive the backend, because Stop writes to it as well.
  std::vector<std::string>* log;
  std::map<VoiceId, std::string> playing;
  VoiceId next = 0;
  explicit RecordingBackend(std::vector<std::string>* l) : log(l) {}
  VoiceId Start(const AudioClipPtr& clip, const VoiceParams&) override {
    log->push_back("start " + clip->name());
    // Counts up before use, so the first voice is 1 and no id is 0 or given twice.
    playing[++next] = clip->name();
    return next;
  }
  void Stop(VoiceId voice) override {
    // An unknown or already stopped voice is passed over and leaves no line.
    if (auto it = playing.find(voice); it != playing.end()) {
      log->push_back("stop " + it->second);
      playing.erase(it);
    }
  }
  void SetGain(VoiceId, float) override {}
  void SetPitch(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  // Advance does nothing, so a voice never ends by itself and counts as playing until Stop.
  bool IsPlaying(VoiceId voice) const override { return playing.count(voice) > 0; }
  double Position(VoiceId) const override { return 0; }
  void SetMasterGain(float) override {}
  void Advance(double) override {}
  std::string name() const override { return "recording"; }
};

AudioClipPtr Clip(const char* name) { return std::make_shared<AudioClip>(name, std::vector<float>(441, 0.1f), 44100); }

// A sound manager with an effects source and a wind source.
SoundMan* MakeSoundMan(BallWorld& w, std::vector<std::string>* log) {
  w.engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(log)));
  GameObject* g = w.engine.CreateUnbuilt("SoundMan");
  auto* fx = g->AddComponent<AudioSource>();
  // Off for both sources, so the log holds just the sounds that the game asks for.
  fx->playOnAwake = false;
  GameObject* windObject = w.engine.CreateUnbuilt("Wind", &g->transform());
  auto* wind = windObject->AddComponent<AudioSource>();
  wind->playOnAwake = false;
  wind->loop = true;
  wind->clip = Clip("wind");
  auto* sound = g->AddComponent<SoundMan>();
  sound->windAS = wind;
  sound->startLevel = Clip("startLevel");
  sound->lose = Clip("lose");
  sound->btnClick1 = Clip("btnClick1");
  w.engine.Build(g);
  return sound;
}

TEST(PlayerSounds, StartLoseAndWind) {
  std::vector<std::string> played;  // outlives the engine: its shutdown stops voices
  BallWorld w;
  MakeSoundMan(w, &played);
  Player* ball = w.MakeBall({}, [](GameObject& g, Player&) { g.GetComponent<Rigidbody2D>()->SetGravityScale(0); });
  LogCapture log;
  w.Frames(1);
  EXPECT_EQ(played, std::vector<std::string>{"start startLevel"});
  played.clear();
  ball->SetInsideSomething(false);  // free: the wind blows
  ball->SetInsideSomething(true);   // held: it stops
  ball->PlayerDie(0);
  EXPECT_EQ(played, (std::vector<std::string>{"start wind", "stop wind", "start lose"}));
}

TEST(PlayerSounds, TheMenuToggleClicksOnlyWhenTheMenuOpens) {
  std::vector<std::string> played;  // outlives the engine: its shutdown stops voices
  BallWorld w;
  MakeSoundMan(w, &played);
  auto* menu = w.engine.CreateObject("GameMenu")->AddComponent<GameMenu>();
  auto* toggle = w.engine.CreateObject("MenuBtn")->AddComponent<OpenMenuBtn>();
  LogCapture log;
  toggle->Click();
  EXPECT_TRUE(menu->Visible());
  toggle->Click();
  EXPECT_FALSE(menu->Visible());
  menu->allowEnterMenu = false;
  toggle->Click();
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(played, (std::vector<std::string>{"start btnClick1", "start btnClick1"}));
}

// --- Start position ---------------------------------------------------------------------------------

TEST(PlayerStartPosition, MovesTheBallToADrawnPosition) {
  const std::vector<Vec2> positions = {{-5, 1}, {0, 7}, {4, 3}, {9, -2}};
  for (std::int32_t seed : {1, 2, 3, 77}) {
    SCOPED_TRACE(seed);
    SharedRandom::InitState(seed);
    const Vec2 expected = positions[static_cast<size_t>(SharedRandom::Range(0, 4))];
    // The same seed is set again, so the randomizer's draw repeats the one above. Nothing may draw
    // from SharedRandom in between, or the expected position would be wrong.
    SharedRandom::InitState(seed);
    BallWorld w;
    Player* ball = w.MakeBall({100, 100}, [](GameObject& g, Player&) { g.GetComponent<Rigidbody2D>()->SetGravityScale(0); });
    // The positions can be set after the component is added, since the ball is moved on the first
    // frame.
    w.engine.CreateObject("Starts")->AddComponent<PlayerStartPositionRandomizer>()->pos = positions;
    LogCapture log;
    w.Frames(1);
    EXPECT_FLOAT_EQ(ball->transform().position().x, expected.x);
    EXPECT_FLOAT_EQ(ball->transform().position().y, expected.y);
  }
}

TEST(PlayerStartPosition, WithoutPositionsTheBallStaysAndAWarningIsLogged) {
  BallWorld w;
  Player* ball = w.MakeBall({3, 4}, [](GameObject& g, Player&) { g.GetComponent<Rigidbody2D>()->SetGravityScale(0); });
  // An empty list leaves nothing to draw, so the ball keeps its place and the game goes on with a
  // warning.
  w.engine.CreateObject("Starts")->AddComponent<PlayerStartPositionRandomizer>();
  LogCapture log;
  w.Frames(1);
  EXPECT_FLOAT_EQ(ball->transform().position().x, 3);
  EXPECT_TRUE(log.Contains("no start positions"));
}

// --- Content ------------------------------------------------------------------------------------

TEST(PlayerContent, SceneDescriptionsSetTheTuningAndTheStartPositions) {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  JsonContentLibrary content(
      std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
          {"index.json", R"({"scenes": ["s"]})"},
          {"scenes/s.json", R"({"objects": [
            {"name": "Ball", "tag": "Player", "position": [0, 50], "components": [
              {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D"},
              {"type": "Player", "fields": {"force": 16, "minFriction": 0.3, "fullBounciness": 0.35}}]},
            {"name": "Starts", "components": [{"type": "PlayerStartPositionRandomizer", "fields": {"pos": [[4, 2]]}}]}]})"}}),
      registry);
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  // Built by hand here, and declared after the objects it points to, so it is destroyed before
  // them.
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content}};
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("s"));
  Player* ball = Player::Instance();
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(ball->force, 16);
  EXPECT_FLOAT_EQ(ball->minFriction, 0.3f);
  EXPECT_FLOAT_EQ(ball->fullBounciness, 0.35f);
  engine.StepHeadless(clock);
  // The scene puts the ball at (0, 50), and with a single start position in the list the draw
  // cannot matter: it must end at (4, 2).
  EXPECT_FLOAT_EQ(ball->transform().position().x, 4);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 2);
}

}  // namespace
}  // namespace gyre
