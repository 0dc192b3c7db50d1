// Level 6's picker: three pages that wrap both ways and survive a change of category,
// only the open page's swatches answer, categories wait for a flying marker, what each
// category puts on her face, the marker that eye colour and cheeks share, and the
// camera that works once per choice and rests while it does not, and the eye put back
// after a refused arrow touch.
#include <functional>
#include <string>

#include "activities/GamePlaySceneMakeUp.h"
#include "engine/sprite.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class MakeUpTest : public testsupport::GameFixture {
 protected:
  using MU = GamePlaySceneMakeUp;

  void SetUp() override {
    GameFixture::SetUp();
    start(MU::createScene());
    mu = dynamic_cast<MU*>(Director::get().runningScene()->children().front());
    ASSERT_NE(mu, nullptr);
  }

  void tapNode(Node* n) {
    ASSERT_NE(n, nullptr);
    tap(n->worldBox().center());
  }

  // The swatch numbers of `category` that are shown.
  std::vector<int> shown(int category) const {
    std::vector<int> out;
    for (int n = 1; n <= MU::kSwatches; ++n)
      if (mu->swatch[category][n - 1]->visible()) out.push_back(n);
    return out;
  }

  static std::string picture(Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    return s ? s->pictureName() : "";
  }

  int count(const std::string& file) const {
    int n = 0;
    for (const auto& e : trace_.of("sound"))
      if (e.field("file") == file) ++n;
    return n;
  }

  MU* mu = nullptr;
};

TEST_F(MakeUpTest, PagesWrapBothWaysAndACategoryChangeKeepsThePage) {
  EXPECT_FALSE(mu->grid->visible());
  tapNode(mu->categoryButton[MU::Lips]);
  EXPECT_EQ(shown(MU::Lips), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(mu->up->visible() && mu->down->visible() && mu->grid->visible());

  struct Step {
    bool up;
    int page;
  };
  // down on page 0 gives page 2; up on page 2 gives page 0
  for (Step s : {Step{false, 2}, Step{true, 0}, Step{true, 1}, Step{true, 2}, Step{true, 0}, Step{false, 2}}) {
    tapNode(s.up ? mu->up : mu->down);
    EXPECT_EQ(mu->currentPage, s.page);
    const int first = 4 * s.page + 1;
    EXPECT_EQ(shown(MU::Lips), (std::vector<int>{first, first + 1, first + 2, first + 3}));
  }
  tapNode(mu->categoryButton[MU::Cheeks]);
  EXPECT_EQ(mu->currentPage, 2);
  EXPECT_EQ(shown(MU::Cheeks), (std::vector<int>{9, 10, 11, 12}));
  EXPECT_TRUE(shown(MU::Lips).empty());
  EXPECT_EQ(count("makeup/selection.mp3"), 6);
}

TEST_F(MakeUpTest, HiddenArrowsAndSwatchesDoNothing) {
  // the picker is closed: the arrows' and the swatches' places are only the sparkle
  tap(mu->up->worldBox().center());
  tap(MU::kSlot[0]);
  EXPECT_EQ(mu->currentPage, 0);
  EXPECT_FALSE(mu->choicePending);
  EXPECT_EQ(count("flower-decoration/drag-flower-to-basket.mp3"), 0);
  EXPECT_EQ(count("makeup/selection.mp3"), 0);
}

TEST_F(MakeUpTest, CategoriesWaitForTheFlyingMarkerThenTheLipsTakeAllFourPictures) {
  tapNode(mu->categoryButton[MU::Lips]);
  tapNode(mu->up);  // page 1: lipsticks 5..8
  tapNode(mu->swatch[MU::Lips][6 - 1]);
  EXPECT_TRUE(mu->choicePending);
  EXPECT_TRUE(mu->selecLips->visible());
  EXPECT_EQ(picture(mu->selecLips), "lips/1/6.png");
  EXPECT_TRUE(shown(MU::Lips).empty());

  tapNode(mu->categoryButton[MU::EyeColour]);
  EXPECT_FALSE(mu->grid->visible()) << "a category opened the picker while a marker flew";
  EXPECT_EQ(count("dress-up/selection.mp3"), 1);

  seconds(0.5);
  EXPECT_FALSE(mu->choicePending);
  for (int part = 0; part < 4; ++part)
    EXPECT_EQ(picture(mu->lips[part]), "lips/" + std::to_string(part + 1) + "/6.png");
  EXPECT_FALSE(mu->selecLips->visible());
  EXPECT_EQ(mu->selecLips->position(), MU::kCategories[MU::Lips].rest);

  tapNode(mu->categoryButton[MU::EyeColour]);
  EXPECT_TRUE(mu->grid->visible());
  EXPECT_EQ(shown(MU::EyeColour), (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(MakeUpTest, EachCategoryColoursItsPartAndShowsTheHiddenOnes) {
  struct Case {
    int category;
    int n;
    std::function<Node*()> part;
    std::string picture;
  };
  const Case cases[] = {
      {MU::EyeColour, 3, [&] { return mu->girlLens; }, "eye/3.png"},
      {MU::Cheeks, 2, [&] { return mu->cheekShade; }, "cheeks/2.png"},
      {MU::EyeShadow, 4, [&] { return mu->eyeShades; }, "eyeMakeup/4.png"},
  };
  EXPECT_FALSE(mu->cheekShade->visible());
  EXPECT_FALSE(mu->eyeShades->visible());
  for (const Case& c : cases) {
    tapNode(mu->categoryButton[c.category]);
    tapNode(mu->swatch[c.category][c.n - 1]);
    seconds(0.5);
    EXPECT_EQ(picture(c.part()), c.picture) << c.category;
    EXPECT_TRUE(c.part()->visible()) << c.category;
  }
  // the eye shadow alone is chosen without the voice, each landing says it once
  EXPECT_EQ(count("dress-up/speaking/2.mp3"), 2 + 3);
}

TEST_F(MakeUpTest, CheeksAndEyeColourShareOneMarkerThatRestsWhereTheLastChoiceSaid) {
  tapNode(mu->categoryButton[MU::Cheeks]);
  tapNode(mu->swatch[MU::Cheeks][0]);
  EXPECT_EQ(picture(mu->selecLens), "cheeks/1.png");
  seconds(0.5);
  EXPECT_EQ(mu->selecLens->position(), MU::kCategories[MU::Cheeks].rest);
  tapNode(mu->categoryButton[MU::EyeColour]);
  tapNode(mu->swatch[MU::EyeColour][1]);
  EXPECT_EQ(picture(mu->selecLens), "eye/2.png");
  seconds(0.5);
  EXPECT_EQ(mu->selecLens->position(), MU::kCategories[MU::EyeColour].rest);
}

TEST_F(MakeUpTest, TheCameraWorksOncePerChoice) {
  tapNode(mu->captureButton());
  frames(2);
  EXPECT_EQ(count("Camera.mp3"), 0) << "a photo before anything was applied";

  tapNode(mu->categoryButton[MU::Lips]);
  tapNode(mu->swatch[MU::Lips][0]);
  seconds(0.5);
  EXPECT_TRUE(mu->captureReady);
  tapNode(mu->captureButton());
  frames(2);
  tapNode(mu->captureButton());
  frames(2);
  EXPECT_EQ(count("Camera.mp3"), 1);
  int saves = 0;
  for (const auto& text : trace_.hostOut())
    if (text.find("savePhoto") != std::string::npos) ++saves;
  EXPECT_EQ(saves, 1);

  tapNode(mu->categoryButton[MU::Lips]);
  tapNode(mu->swatch[MU::Lips][1]);
  tapNode(mu->captureButton());
  frames(2);
  EXPECT_EQ(count("Camera.mp3"), 2) << "the next choice arms the camera again";
}

TEST_F(MakeUpTest, TheCameraStopsBouncingWhileItIsDisabled) {
  tapNode(mu->categoryButton[MU::Lips]);
  tapNode(mu->swatch[MU::Lips][0]);
  seconds(0.5);
  // Armed: it bounces.
  seconds(0.3);
  EXPECT_GT(mu->captureButton()->actionCount(), 0u);
  EXPECT_NE(mu->captureButton()->scale(), 1.0f);
  tapNode(mu->captureButton());
  frames(2);
  EXPECT_FALSE(mu->captureReady);
  // Disabled by the photo: still at full size for as long as it stays disabled.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    ASSERT_FLOAT_EQ(mu->captureButton()->scale(), 1.0f) << "frame " << i;
  }
  EXPECT_EQ(mu->captureButton()->actionCount(), 0u);
  // The next choice makes it bounce again.
  tapNode(mu->categoryButton[MU::Lips]);
  tapNode(mu->swatch[MU::Lips][1]);
  seconds(0.3);
  EXPECT_GT(mu->captureButton()->actionCount(), 0u);
}

TEST_F(MakeUpTest, ARefusedArrowTouchPutsTheEyeBack) {
  tapNode(mu->categoryButton[MU::Lips]);
  ASSERT_NE(mu->girlLens, nullptr);
  for (Node* arrow : {mu->up, mu->down}) {
    Dispatcher::get().touchDown(0, arrow->worldBox().center());
    frames(1);
    // The arrow refuses the touch (no move or end follows it): the eye is back at once.
    EXPECT_EQ(mu->girlLens->position(), mu->girlLensHome);
    Dispatcher::get().touchUp(0, arrow->worldBox().center());
    frames(1);
  }
  // A touch the screen keeps moves the eye until it ends.
  Dispatcher::get().touchDown(0, {600, 100});
  frames(1);
  EXPECT_NE(mu->girlLens->position(), mu->girlLensHome);
  Dispatcher::get().touchUp(0, {600, 100});
  frames(1);
  EXPECT_EQ(mu->girlLens->position(), mu->girlLensHome);
}

}  // namespace
