// The stage table and its triggers on a bare activity: a touch reaches the first live
// stage only; a tap ends its stage; a drag let go beside its target goes home in its time
// and nothing is picked up meanwhile; pieces collected in any order end the stage once; a
// rub keeps its progress across a release, starts and stops its loop and re-arms at home;
// the step chain runs its instants at once and keeps its time on a missing node; a sway
// rocks a node until it is steadied upright; a stage's liveness set from outside arms it,
// and a repeating stage's reading follows its count.
#include <string>
#include <vector>

#include "activities/ActivityScene.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

enum class Stage { Back, Front, Pieces, Sponge };

class StageProbe : public ActivityScene {
 public:
  StageProbe() : ActivityScene(9) {}
  bool init(PhysicsWorld* world) { return ActivityScene::init(world); }
  static Scene* createScene() { return createActivityScene<StageProbe>(); }
  using ActivityScene::arm;
  using ActivityScene::childPath;
  using ActivityScene::live;
  using ActivityScene::liveness;
  using ActivityScene::setStages;

  // A plain node of `size` centred on `at`, drawn above the layout.
  Node* box(Vec2 at, Size size = {60, 60}) {
    Node* n = Node::create();
    n->setContentSize(size);
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(at);
    addChild(n, 50);
    return n;
  }

 protected:
  void firstStep() override {}
};

class StagesTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start(StageProbe::createScene());
    probe = dynamic_cast<StageProbe*>(Director::get().runningScene()->children().front());
    ASSERT_NE(probe, nullptr);
    seconds(4);  // past the entry and the 3 s start
    trace_.clear();
  }

  // The hint hand bobs up and down by at most 10 below where it is put.
  bool handAt(Vec2 p) const {
    const Vec2 at = probe->hintHand()->position();
    return at.x == p.x && at.y <= p.y + 0.01f && at.y >= p.y - 10.01f;
  }
  int played(const std::string& file) {
    int n = 0;
    for (auto& e : trace_.of("sound")) n += e.field("file") == file;
    return n;
  }

  StageProbe* probe = nullptr;
  std::vector<std::string> log;
};

TEST_F(StagesTest, ATouchReachesTheFirstLiveStageOnlyWhereNodesOverlap) {
  Node* back = probe->box({300, 500}, {200, 200});
  Node* front = probe->box({320, 520}, {200, 200});
  probe->setStages({
      {Stage::Back, trigger<Tap>([back] { return back; }, [this] { log.push_back("back"); })},
      {Stage::Front, trigger<Tap>([front] { return front; }, [this] { log.push_back("front"); })},
  });
  // Nothing is live before it is armed.
  tap({310, 510});
  EXPECT_TRUE(log.empty());

  probe->arm(Stage::Front);
  probe->arm(Stage::Back);
  tap({310, 510});  // on both: the row listed first takes it, and only it
  EXPECT_EQ(log, std::vector<std::string>{"back"});
  EXPECT_FALSE(probe->live(Stage::Back));  // a tap ends its stage
  EXPECT_TRUE(probe->live(Stage::Front));
  tap({310, 510});
  EXPECT_EQ(log, (std::vector<std::string>{"back", "front"}));
  tap({310, 510});
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(StagesTest, SettingAStagesLivenessArmsOrDisarmsItAndReadingFollowsItsTrigger) {
  Node* button = probe->box({300, 500});
  int taps = 0;
  probe->setStages({{Stage::Front, trigger<Tap>(button, [&] { ++taps; })}});
  Reading<bool> ready = probe->liveness(Stage::Front);
  EXPECT_FALSE(ready);
  ready = true;
  EXPECT_TRUE(probe->live(Stage::Front));
  ready = false;
  tap({300, 500});
  EXPECT_EQ(taps, 0);
  ready = true;
  tap({300, 500});
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(ready);  // the tap ended its stage
}

TEST_F(StagesTest, ARepeatingStagesEntryIsLiveOnlyAtItsCountAndSettingItMovesTheCount) {
  Node* page = probe->box({300, 500});
  int index = 0, turns = 0;
  probe->setStages({{Stage::Front, trigger<Tap>(page, [&] {
                       ++turns;
                       if (index < 2) probe->arm(Stage::Front);
                       ++index;
                     })}});
  Reading<bool> entry[3] = {probe->liveness(Stage::Front, index, 0), probe->liveness(Stage::Front, index, 1),
                            probe->liveness(Stage::Front, index, 2)};
  probe->arm(Stage::Front);
  EXPECT_TRUE(entry[0]);
  EXPECT_FALSE(entry[1]);
  tap({300, 500});
  EXPECT_FALSE(entry[0]);
  EXPECT_TRUE(entry[1]);

  // Set from outside: the count moves there and the stage is live; unsetting another entry
  // leaves it so.
  entry[1] = false;
  EXPECT_FALSE(probe->live(Stage::Front));
  entry[2] = true;
  EXPECT_EQ(index, 2);
  entry[0] = false;
  EXPECT_TRUE(entry[2]);
  tap({300, 500});
  EXPECT_EQ(turns, 2);
  EXPECT_FALSE(entry[2]);  // the last tap ended its stage
  EXPECT_FALSE(probe->live(Stage::Front));
}

TEST_F(StagesTest, ATapThatStaysLiveAndRefusesKeepsItsStageAndEndsTheTouch) {
  Node* arrow = probe->box({100, 300});
  int turns = 0;
  probe->setStages({{Stage::Front, trigger<Tap>(
                                       std::vector<Node*>{nullptr, arrow}, [&](int i) { turns += i; },
                                       TapRules{.answer = Touched::Refused, .staysLive = true, .shownOnly = true})}});
  probe->arm(Stage::Front);
  down({100, 300});
  EXPECT_EQ(turns, 1);  // the arrow's index among the nodes
  EXPECT_TRUE(probe->live(Stage::Front));
  EXPECT_FALSE(probe->fingerSparkle()->isActive());  // refused: no sparkle
  up({100, 300});
  tap({100, 300});
  EXPECT_EQ(turns, 2);
  arrow->setVisible(false);  // a hidden arrow takes no tap
  tap({100, 300});
  EXPECT_EQ(turns, 2);
}

class DragTest : public StagesTest {
 protected:
  void SetUp() override {
    StagesTest::SetUp();
    bin = probe->box({100, 800}, {100, 100});
    for (int i = 0; i < 3; ++i) {
      homes[i] = {200.0f + 120 * i, 300};
      pieces[i] = probe->box(homes[i], {50, 50});
    }
    drag = trigger<Drag>(
        std::vector<DragPiece>{{.node = pieces[0], .home = homes[0], .target = bin, .hand = Vec2{90, 790}},
                               {.node = pieces[1], .home = homes[1], .target = bin, .hand = Vec2{90, 790}},
                               {.node = pieces[2], .home = homes[2], .target = bin, .hand = Vec2{90, 790}}},
        DragRules{.homeTime = 0.5f,
                  .picked = [this](int i) { log.push_back("picked " + std::to_string(i)); },
                  .reached = [this](int i) { log.push_back("in " + std::to_string(i)); },
                  .home = [this](int i) { log.push_back("home " + std::to_string(i)); },
                  .allIn = [this] { log.push_back("all in"); }});
    probe->setStages({{Stage::Pieces, drag}});
    probe->arm(Stage::Pieces);
  }

  Node* bin = nullptr;
  Node* pieces[3] = {};
  Vec2 homes[3];
  std::shared_ptr<Drag> drag;
};

TEST_F(DragTest, LetGoBesideTheTargetGoesHomeInItsTimeAndNothingIsPickedUpMeanwhile) {
  down(homes[1]);
  EXPECT_EQ(log, std::vector<std::string>{"picked 1"});
  EXPECT_FALSE(probe->fingerSparkle()->isActive());  // taken: no sparkle
  move({400, 600});
  EXPECT_EQ(pieces[1]->position(), Vec2(400, 600));
  EXPECT_TRUE(handAt({90, 790}));
  up({400, 600});
  EXPECT_TRUE(handAt(ActivityScene::kHandParked));
  EXPECT_TRUE(drag->flyingHome(1));

  // On its way home neither another piece nor the piece itself can be taken.
  int frame = 1;  // the release's own frame
  while (drag->busy() && frame < 60) {
    down(frame % 2 ? homes[0] : pieces[1]->position());
    up(homes[0]);
    frame += 2;
  }
  EXPECT_EQ(frame, 15);  // 0.5 s at 30 frames a second
  EXPECT_EQ(pieces[1]->position(), homes[1]);
  EXPECT_EQ(log, (std::vector<std::string>{"picked 1", "home 1"}));
  down(homes[0]);
  EXPECT_EQ(log.back(), "picked 0");
}

TEST_F(DragTest, PiecesGoInInAnyOrderAndTheLastEndsTheStageOnce) {
  for (int i : {2, 0, 1}) {
    down(homes[i]);
    move({100, 800});
    EXPECT_TRUE(drag->delivered(i));
    EXPECT_EQ(drag->allDelivered(), i == 1);
    EXPECT_TRUE(drag->busy());
    // Busy until the level says the piece has landed.
    up({100, 800});
    down(homes[(i + 1) % 3]);
    up(homes[(i + 1) % 3]);
    drag->landed();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"picked 2", "in 2", "picked 0", "in 0", "picked 1", "in 1", "all in"}));
  EXPECT_FALSE(probe->live(Stage::Pieces));
  // A delivered piece is not picked up again, and nothing flew home.
  tap(homes[0]);
  EXPECT_EQ(log.size(), 7u);
}

class RubTest : public StagesTest {
 protected:
  void SetUp() override {
    StagesTest::SetUp();
    sponge = probe->box(kHome, {40, 40});
    spot = probe->box({400, 600}, {120, 120});
    rub = trigger<Rub>(RubRules{.tool = sponge,
                                .area = spot,
                                .marks = {spot},
                                .step = -1,
                                .doneAt = 250,
                                .loop = "restaurant-cleaning/sponge-cleaning.mp3",
                                .hand = Vec2{390, 590},
                                .home = [] { return kHome; },
                                .rearmed = [this] { log.push_back("rearmed"); },
                                .done = [this] { log.push_back("done"); }});
    probe->setStages({{Stage::Sponge, rub}});
    probe->arm(Stage::Sponge);
  }
  static constexpr Vec2 kHome{100, 200};

  Node* sponge = nullptr;
  Node* spot = nullptr;
  std::shared_ptr<Rub> rub;
};

TEST_F(RubTest, ProgressIsKeptAcrossAReleaseAndTheLoopStartsAndStops) {
  down(kHome);
  ASSERT_TRUE(rub->held());
  EXPECT_EQ(played("selection.mp3"), 1);
  move({400, 600});
  move({420, 610});  // every move over the area is one step, however far
  EXPECT_EQ(spot->opacity(), 253);
  EXPECT_EQ(played("restaurant-cleaning/sponge-cleaning.mp3"), 1);
  EXPECT_TRUE(rub->soundOn());
  EXPECT_TRUE(handAt(ActivityScene::kHandParked));

  move({600, 100});  // off the area: the loop stops, the hand points at the area
  EXPECT_FALSE(rub->soundOn());
  EXPECT_EQ(trace_.of("stop-effects").size(), 1u);
  EXPECT_TRUE(handAt({390, 590}));
  EXPECT_EQ(spot->opacity(), 253);

  up({600, 100});
  EXPECT_FALSE(rub->held());
  EXPECT_FALSE(probe->live(Stage::Sponge));
  down(sponge->position());  // not live on its way home
  EXPECT_FALSE(rub->held());
  up(sponge->position());
  frames(12);  // the release and the two frames above were the first three of 0.5 s
  EXPECT_EQ(sponge->position(), kHome);
  EXPECT_EQ(log, std::vector<std::string>{"rearmed"});
  EXPECT_TRUE(probe->live(Stage::Sponge));

  // The next rub goes on from 253.
  down(kHome);
  move({400, 600});
  move({401, 600});
  EXPECT_EQ(spot->opacity(), 251);
  EXPECT_EQ(log.size(), 1u);
  move({402, 600});
  move({403, 600});  // 249 < 250: done, the spot wiped clean and the loop stopped
  EXPECT_EQ(log, (std::vector<std::string>{"rearmed", "done"}));
  EXPECT_EQ(spot->opacity(), 0);
  EXPECT_FALSE(rub->held());
  EXPECT_FALSE(rub->soundOn());
  EXPECT_FALSE(probe->live(Stage::Sponge));
  EXPECT_EQ(played("restaurant-cleaning/sponge-cleaning.mp3"), 2);
  up({403, 600});
  frames(20);
  EXPECT_EQ(sponge->position(), Vec2(403, 600));  // done: it does not fly home
}

TEST_F(StagesTest, StepsRunInstantsAtOnceAndTheRestOnTheClock) {
  int calls = 0;
  probe->steps(probe->background()).call([&] { ++calls; }).sound("popup-come.mp3").wait(0.1f).call([&] {
    calls += 10;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(played("popup-come.mp3"), 1);
  frames(2);
  EXPECT_EQ(calls, 1);
  frames(1);  // a call after wait(0.1) runs in the 3rd step
  EXPECT_EQ(calls, 11);
}

TEST_F(StagesTest, StepsOnAMissingNodeKeepTheirTimeAndRunOnTheLayer) {
  Node* missing = probe->childPath(probe->background(), {"noSuchNode"});
  ASSERT_EQ(missing, nullptr);
  // The miss is traced where it is looked up.
  ASSERT_EQ(trace_.of("missing").size(), 1u);
  EXPECT_EQ(trace_.of("missing")[0].field("name"), "noSuchNode");

  int calls = 0;
  probe->steps(missing).run(act::moveTo(0.5f, {0, 0})).call([&] { ++calls; });
  frames(14);
  EXPECT_EQ(calls, 0);
  frames(1);  // the tween's 0.5 s are kept as a wait
  EXPECT_EQ(calls, 1);
}

TEST_F(StagesTest, ASwayRocksTheNodeUntilItIsSteadiedUpright) {
  Node* tool = probe->box({300, 300});
  Node* missing = probe->childPath(probe->background(), {"noSuchTool"});
  probe->steps(probe->background()).sway(tool).sway(missing);
  frames(15);  // half a swing: tipped one way
  EXPECT_NEAR(tool->rotation(), 5.0f, 0.01f);
  frames(15);  // and back
  EXPECT_NEAR(tool->rotation(), 0.0f, 0.01f);
  frames(7);
  EXPECT_GT(tool->rotation(), 1.0f);
  probe->steps(probe->background()).wait(0.1f).steady(tool).steady(missing);
  EXPECT_EQ(tool->actionCount(), 1u);  // still swaying until the wait is over
  frames(3);
  EXPECT_EQ(tool->actionCount(), 0u);
  EXPECT_FLOAT_EQ(tool->rotation(), 0.0f);
  frames(10);
  EXPECT_FLOAT_EQ(tool->rotation(), 0.0f);
}

}  // namespace
