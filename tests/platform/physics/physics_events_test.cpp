/*
 * Checks which trigger and collision events reach which objects, in what order and at what moment.
 * EventJournal components write a line for each enter and exit into the fixture's journal, and
 * Take returns the lines and empties it, so each expectation covers just what happened since the
 * previous Take. Objects without a journal take part in the physics but leave no lines. Most tests
 * switch gravity off, so positions follow directly from velocity and step count.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace gyre::physics_test {
namespace {

using PhysicsEventsTest = PhysicsScene;
using Lines = std::vector<std::string>;

TEST_F(PhysicsEventsTest, BallCrossingATriggerEntersThenExitsOnBothSides) {
  // The circles overlap while the centres are less than 1 + 0.25 = 1.25 apart. At 0.1 units per
  // step the ball is at x = -1 after 20 steps and at x = 3 after 40 more.
  CircleCollider2D* ring = Trigger("Ring", {0, 0}, 1);
  Journal(&ring->gameObject());
  Rigidbody2D* ball = Ball("Ball", {-3, 0}, 0.25f);
  Journal(&ball->gameObject());
  ball->SetGravityScale(0);
  ball->SetVelocity({5, 0});
  Steps(20);  // 0.4 s: from x = -3 to x = -1, inside the ring
  EXPECT_EQ(Take(), (Lines{"Ring trigger-enter Ball", "Ball trigger-enter Ring"}));
  Steps(40);
  EXPECT_EQ(Take(), (Lines{"Ring trigger-exit Ball", "Ball trigger-exit Ring"}));
  EXPECT_GT(ball->position().x, 1.25f);
}

TEST_F(PhysicsEventsTest, RemovingAnOverlappingColliderRaisesExitAtOnce) {
  enum class How { DisableTrigger, DeactivateBall, UnsimulateBall, DeactivateTriggerParent };
  for (How how : {How::DisableTrigger, How::DeactivateBall, How::UnsimulateBall, How::DeactivateTriggerParent}) {
    // The parent exists for the last case, where the ring goes inactive through an object above it
    // rather than by its own switch.
    GameObject* parent = Object("Parent");
    GameObject* ringObject = Object("Ring", {0, 0}, &parent->transform());
    auto* ring = ringObject->AddComponent<CircleCollider2D>();
    ring->SetRadius(1);
    ring->SetIsTrigger(true);
    Journal(ringObject);
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f);
    ball->SetGravityScale(0);
    Steps(1);
    ASSERT_EQ(Take(), (Lines{"Ring trigger-enter Ball"}));
    switch (how) {
      case How::DisableTrigger: ring->SetEnabled(false); break;
      case How::DeactivateBall: ball->gameObject().SetActive(false); break;
      case How::UnsimulateBall: ball->SetSimulated(false); break;
      case How::DeactivateTriggerParent: parent->SetActive(false); break;
    }
    // No step runs between the change and this check, so the exit has to be raised inside the call
    // that removes the collider.
    EXPECT_EQ(Take(), (Lines{"Ring trigger-exit Ball"})) << "case " << static_cast<int>(how);
    // The following steps must not report the same exit a second time.
    Steps(3);
    EXPECT_EQ(Take(), Lines{}) << "case " << static_cast<int>(how);
    // Putting it back enters again on the next step.
    switch (how) {
      case How::DisableTrigger: ring->SetEnabled(true); break;
      case How::DeactivateBall: ball->gameObject().SetActive(true); break;
      case How::UnsimulateBall: ball->SetSimulated(true); break;
      case How::DeactivateTriggerParent: parent->SetActive(true); break;
    }
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Ring trigger-enter Ball"})) << "case " << static_cast<int>(how);
    engine.Destroy(parent);
    engine.Destroy(&ball->gameObject());
    Steps(1);
    // Drops the lines that destroying the overlapping pair produced, so the next case starts with
    // an empty journal.
    Take();
  }
}

TEST_F(PhysicsEventsTest, TriggerEnabledRoundASleepingBallReportsEnter) {
  Box("Floor", {0, 0}, {10, 1});
  // Placed exactly at rest: the floor's top is at 0.5 and the radius is 0.25. Two seconds without
  // disturbance let it fall asleep.
  Rigidbody2D* ball = Ball("Ball", {0, 0.75f}, 0.25f);
  Steps(100);
  ASSERT_TRUE(ball->IsSleeping());
  CircleCollider2D* zone = Trigger("Zone", {0, 0.75f}, 1);
  // Disabled before any step has run with it, so the overlap first appears when the zone is
  // enabled later.
  zone->SetEnabled(false);
  Journal(&zone->gameObject());
  Steps(1);
  zone->SetEnabled(true);
  Steps(1);
  // The zone also reaches into the floor, but a pair of two static colliders gives no line.
  EXPECT_EQ(Take(), (Lines{"Zone trigger-enter Ball"}));
}

TEST_F(PhysicsEventsTest, DestroyingAnOverlappingObjectRaisesExit) {
  CircleCollider2D* ring = Trigger("Ring", {0, 0}, 1);
  Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f);
  Journal(&ball->gameObject());
  ball->SetGravityScale(0);
  Steps(1);
  // Discards the enter, leaving just the exit for the final check.
  Take();
  engine.Destroy(&ring->gameObject());
  engine.StepHeadless(clock);
  // The surviving object hears the exit, and the destroyed one's name must still be readable while
  // the handler runs.
  EXPECT_EQ(Take(), (Lines{"Ball trigger-exit Ring"}));
}

TEST_F(PhysicsEventsTest, LandingReportsNormalsFromEachSideAndTheNormalImpulse) {
  BoxCollider2D* floor = Box("Floor", {0, 0}, {10, 1});
  EventJournal* floorEvents = Journal(&floor->gameObject());
  Rigidbody2D* ball = Ball("Ball", {0, 3}, 0.5f, 2.0f);
  EventJournal* ballEvents = Journal(&ball->gameObject());
  float speed = 0;
  for (int i = 0; i < 100 && ballEvents->enters.empty(); ++i) {
    // Sampled before the step, because the step that makes contact also takes the speed away.
    speed = -ball->velocity().y;
    Steps(1);
  }
  ASSERT_EQ(Take(), (Lines{"Floor collision-enter Ball", "Ball collision-enter Floor"}));
  // These refer to the journals' own records, which a later enter would overwrite.
  const Collision2D& seenByBall = ballEvents->lastEnter;
  const Collision2D& seenByFloor = floorEvents->lastEnter;
  ASSERT_GT(seenByBall.contactCount(), 0);
  EXPECT_NEAR(seenByBall.GetContact(0).normal.x, 0, 1e-4f);
  // The normal points from the other collider towards the receiver: up for the ball, down for the
  // floor.
  EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1, 1e-4f);
  EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1, 1e-4f);
  EXPECT_EQ(seenByBall.collider, floor);
  // The floor is a collider without a Rigidbody2D, so there is no body to report.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByFloor.rigidbody, ball);
  EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.5f, 0.05f);
  // No bounce: the impulse stops the ball, about mass × impact speed.
  float total = 0;
  // The impulse may be spread over several contact points, so they are added up. A fall of 2 units
  // ends at about 6.3 units per second, which for mass 2 gives roughly 12.5.
  for (const ContactPoint2D& p : seenByBall.contacts) total += p.normalImpulse;
  EXPECT_NEAR(total, 2.0f * speed, 0.25f * 2.0f * speed);
  const int staysBefore = ballEvents->stays;
  Steps(5);
  EXPECT_EQ(Take(), Lines{});  // resting: no new enter, a stay every step
  EXPECT_EQ(ballEvents->stays - staysBefore, 5);
  // Upward speed 10 lifts the ball well clear of the floor within 0.2 s, which ends the contact.
  ball->SetVelocity({0, 10});
  Steps(10);
  EXPECT_EQ(Take(), (Lines{"Floor collision-exit Ball", "Ball collision-exit Floor"}));
}

// Changes the world from inside handlers, as cannons, loops and bubbles do.
struct Catcher : Component {
  std::vector<std::string>* journal = nullptr;
  // The collider the handler switches off; like the journal pointer, it has to be set before the
  // first event.
  Collider2D* own = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    journal->push_back("enter");
    // Colliders without a body give null here and are left alone.
    if (Rigidbody2D* rb = other.attachedRigidbody()) {
      rb->SetVelocity({});
      own->SetEnabled(false);  // the ball counts as having left at this moment
      journal->push_back("after-disable");
      rb->AddForce({0, 5}, ForceMode2D::Impulse);
      // Comes last, since the handler still uses its own members up to this point.
      engine().Destroy(&gameObject());
    }
  }
  void OnTriggerExit2D(Collider2D&) override { journal->push_back("exit"); }
};

TEST_F(PhysicsEventsTest, HandlersMayDisableAndDestroyWhatRaisedTheEvent) {
  CircleCollider2D* trap = Trigger("Trap", {0, 0}, 1);
  // A Ref can be tested after its target is gone, which the last check does; a raw pointer would
  // dangle there.
  Ref<Catcher> catcher(trap->gameObject().AddComponent<Catcher>());
  catcher->journal = &journal;
  catcher->own = trap;
  Rigidbody2D* ball = Ball("Ball", {0, 2}, 0.25f);
  Journal(&ball->gameObject());
  ball->SetGravityScale(0);
  ball->SetVelocity({0, -5});
  Steps(20);
  // The ball, told second, hears nothing: the trap ended the pair before its turn.
  EXPECT_EQ(Take(), (Lines{"enter", "exit", "after-disable"}));
  // The handler cleared the velocity first, so an impulse of 5 on mass 1 leaves exactly 5 upwards,
  // whatever the speed of arrival.
  EXPECT_GT(ball->velocity().y, 4.9f);
  EXPECT_FALSE(catcher);
}

TEST_F(PhysicsEventsTest, MovedSceneryCarriesItsTriggerAlong) {
  CircleCollider2D* loop = Trigger("Loop", {-5, 0}, 1);
  Journal(&loop->gameObject());
  Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f);
  ball->SetGravityScale(0);
  for (int i = 0; i < 30 && journal.empty(); ++i) {
    // Overlap begins 1.25 from the ball, which is 3.75 / 0.25 = 15 moves from the start. The
    // tolerance of 0.3 below leaves room for one move more.
    loop->transform().SetPosition(loop->transform().position() + Vec2{0.25f, 0});
    Steps(1);
  }
  EXPECT_EQ(Take(), (Lines{"Loop trigger-enter Ball"}));
  EXPECT_NEAR(loop->transform().position().x, -1.25f, 0.3f);
}

TEST_F(PhysicsEventsTest, MovingPlatformKeepsItsContactAndCarriesTheBall) {
  BoxCollider2D* lift = Box("Lift", {0, 0}, {4, 0.5f});
  Journal(&lift->gameObject());
  Rigidbody2D* ball = Ball("Ball", {0, 0.6f}, 0.25f);
  Steps(30);
  ASSERT_EQ(Take(), (Lines{"Lift collision-enter Ball"}));
  for (int i = 0; i < 50; ++i) {  // up 2 units over 1 s
    lift->transform().SetPosition(lift->transform().position() + Vec2{0, 0.04f});
    Steps(1);
  }
  EXPECT_EQ(Take(), Lines{});  // the first move turns the lift kinematic without a new enter
  // The lift rises 50 * 0.04 = 2 units; half its height and the ball's radius add 0.25 each.
  EXPECT_NEAR(ball->position().y, 2.0f + 0.25f + 0.25f, 0.05f);
  // Stopped, it stays where its last move took it: what it carried flies on a little, lands
  // back on it and rests at the same height.
  const float ballY = ball->position().y;
  // Leaving at 2 units per second, the ball is back after about 0.4 s, so one second is enough for
  // it to settle.
  Steps(50);
  EXPECT_NEAR(ball->position().y, ballY, 1e-3f);
}

TEST_F(PhysicsEventsTest, KinematicBodyCrossingASceneryTriggerEntersAndExits) {
  CircleCollider2D* loop = Trigger("Loop", {0, 0}, 1);
  Journal(&loop->gameObject());
  GameObject* knife = Object("Knife", {-3, 0});
  auto* rb = knife->AddComponent<Rigidbody2D>();
  // A kinematic body keeps the velocity it is given, so 30 steps at 10 units per second cover 6
  // units, from x = -3 to 3.
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  knife->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.1f});
  Journal(knife);
  rb->SetVelocity({10, 0});
  Steps(30);
  EXPECT_EQ(Take(), (Lines{"Loop trigger-enter Knife", "Knife trigger-enter Loop", "Loop trigger-exit Knife",
                           "Knife trigger-exit Loop"}));
  EXPECT_NEAR(knife->transform().position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsEventsTest, ColliderOnAChildReportsToTheBodyObjectToo) {
  Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.25f);
  ball->SetGravityScale(0);
  GameObject* sensor = Object("Sensor", {0, 0}, &ball->transform());
  auto* c = sensor->AddComponent<CircleCollider2D>();
  c->SetRadius(0.5f);
  c->SetIsTrigger(true);
  Journal(sensor);
  Journal(&ball->gameObject());
  // The zone has no journal, so the lines come from the sensor and the ball alone.
  Trigger("Zone", {0, 0}, 0.1f);
  Steps(1);
  // The ball's circle and the child's sensor both overlap the zone: the ball's object hears of
  // both pairs, the child only of its own.
  const Lines got = Take();
  // Searching and counting leave the order of the two pairs open.
  EXPECT_NE(std::find(got.begin(), got.end(), "Sensor trigger-enter Zone"), got.end());
  EXPECT_EQ(std::count(got.begin(), got.end(), "Ball trigger-enter Zone"), 2);
  // The sensor has no body of its own, so its collider belongs to the nearest body above it, the
  // ball's.
  EXPECT_EQ(c->attachedRigidbody(), ball);
}

}  // namespace
}  // namespace gyre::physics_test
