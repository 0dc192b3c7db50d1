// The photo screen: the capture stretched over the screen on any device, saving
// once with the buttons kept out of the picture, a failed capture that gives the buttons
// back, and home.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameKeys.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "promotion/HostMessages.h"
#include "promotion/Promotion.h"
#include "screens/GamePlaySceneSnapShot.h"
#include "tests/support/game_fixture.h"
#include "tests/support/popup_support.h"

using namespace testsupport;
using petal::Vec2;

namespace {

const Vec2 kHome{84, 220};
const Vec2 kSave{84, 80};
// Middles of the four quarters of the design area, in the order of kQuarter (top row first).
const Vec2 kQuarterMiddle[4] = {{160, 720}, {480, 720}, {160, 240}, {480, 240}};

// The pixel of a PNG file at (x, y) from its top left.
Rgb filePixel(const std::string& path, int x, int y) {
  SDL_Surface* png = IMG_Load(path.c_str());
  if (!png) return {-1, -1, -1};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  if (!argb) return {-1, -1, -1};
  uint32_t px = static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
  SDL_FreeSurface(argb);
  return {static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff), static_cast<int>(px & 0xff)};
}

petal::Size fileSize(const std::string& path) {
  SDL_Surface* png = IMG_Load(path.c_str());
  if (!png) return {0, 0};
  petal::Size s{static_cast<float>(png->w), static_cast<float>(png->h)};
  SDL_FreeSurface(png);
  return s;
}

class PhotoScreenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Promotion::resetForTesting();
    keys::writeStartValues();
    keys::set(keys::rulesExitMetaResponce, "NULL");
    keys::set(keys::exitImagePath, "NULL");
    keys::set(keys::downloadExitImageComplete, false);
    keys::set(keys::rulesMetaResponce, "a=on|b=on|c=2|d=5|e=1|f=|g=|h=|i=");
  }
  void TearDown() override {
    Promotion::resetForTesting();
    GameFixture::TearDown();
  }

  std::string photoPath() const { return petal::Files::writablePath() + "GalleryImageName.png"; }
  // The wedding's capture: a picture of the device screen's size, one colour per quarter.
  void captureOfWindow(int w, int h) {
    petal::Director::get().setWindowPixels({static_cast<float>(w), static_cast<float>(h)});
    writeQuarters(photoPath(), w, h);
  }
  void enter() {
    petal::Scene* scene = GamePlaySceneSnapShot::createScene();
    ASSERT_FALSE(scene->children().empty());
    screen_ = dynamic_cast<GamePlaySceneSnapShot*>(scene->children().front());
    ASSERT_NE(screen_, nullptr);
    start(scene);
  }
  // What the taps did, in order: effects stopped, sounds, captures, host messages, scenes.
  std::vector<std::string> story() {
    std::vector<std::string> out;
    for (auto& e : trace_.events()) {
      if (e.ev == "stop-effects") out.push_back("stop-effects");
      if (e.ev == "sound") out.push_back("sound " + e.field("file"));
      if (e.ev == "capture") out.push_back("capture " + e.field("ok"));
      if (e.ev == "host-out") out.push_back("host " + e.field("text"));
      if (e.ev == "scene") out.push_back("scene " + e.field("name"));
    }
    return out;
  }

  GamePlaySceneSnapShot* screen_ = nullptr;
};

TEST_F(PhotoScreenTest, TheCaptureFillsTheScreenWhateverTheDevicesSize) {
  struct Case {
    int w, h;
  } cases[] = {{640, 960}, {1280, 1920}, {1080, 2340}, {320, 480}, {800, 600}};
  for (const auto& c : cases) {
    petal::Director::get().reset();
    petal::TextureCache::get().clear();  // each case writes a new picture under the same name
    captureOfWindow(c.w, c.h);
    enter();
    petal::Sprite* photo = screen_->photo();
    ASSERT_NE(photo, nullptr) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(photo->scaleX(), 640.0f / static_cast<float>(c.w)) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(photo->scaleY(), 960.0f / static_cast<float>(c.h)) << c.w << "x" << c.h;
    petal::Rect box = photo->worldBox();
    EXPECT_NEAR(box.minX(), 0, 1e-3);
    EXPECT_NEAR(box.minY(), 0, 1e-3);
    EXPECT_NEAR(box.maxX(), 640, 1e-3);
    EXPECT_NEAR(box.maxY(), 960, 1e-3);
    // Each quarter of the capture shows in its own quarter of the screen.
    for (int q = 0; q < 4; ++q)
      EXPECT_TRUE(near(drawnPixel(kQuarterMiddle[q]), kQuarter[q]))
          << c.w << "x" << c.h << " quarter " << q << ": " << drawnPixel(kQuarterMiddle[q]);
  }
}

TEST_F(PhotoScreenTest, WithoutACaptureTheButtonsStillWork) {
  enter();
  EXPECT_EQ(screen_->photo(), nullptr);
  trace_.clear();
  tap(kHome);
  auto s = story();
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(s[2], "scene MainMenu");
}

TEST_F(PhotoScreenTest, SaveTakesThePictureWithoutTheButtonsThenSendsSavePhotoOnce) {
  captureOfWindow(1280, 1920);
  enter();
  std::filesystem::remove(photoPath());  // what the screen writes shows as a new file
  trace_.clear();
  petal::Dispatcher::get().touchDown(0, kSave);
  frames(1);
  petal::Dispatcher::get().touchUp(0, kSave);
  // The capture is taken now, with the menu hidden; its result comes next frame.
  EXPECT_FALSE(screen_->buttonMenu()->visible());
  EXPECT_FALSE(screen_->saveButton()->enabled());
  EXPECT_EQ(story(), (std::vector<std::string>{"stop-effects", "sound sounds/selection.mp3", "sound sounds/camera.mp3"}));
  frames(1);
  EXPECT_EQ(story(), (std::vector<std::string>{"stop-effects", "sound sounds/selection.mp3", "sound sounds/camera.mp3",
                                               "capture true", "host " + hostmsg::encode("savePhoto", nullptr)}));
  EXPECT_TRUE(screen_->buttonMenu()->visible());
  auto captures = trace_.of("capture");
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0].field("file"), photoPath());

  // The saved picture is the photo alone, at the device's size: where the buttons stand
  // it shows the photo's bottom-left quarter.
  ASSERT_TRUE(std::filesystem::exists(photoPath()));
  petal::Size size = fileSize(photoPath());
  EXPECT_EQ(size.w, 1280);
  EXPECT_EQ(size.h, 1920);
  for (Vec2 p : {kHome, kSave}) {
    Rgb px = filePixel(photoPath(), static_cast<int>(p.x * 2), static_cast<int>((960 - p.y) * 2));
    EXPECT_TRUE(near(px, kQuarter[2])) << p.x << "," << p.y << ": " << px;
  }
  for (int q = 0; q < 4; ++q) {
    Vec2 p = kQuarterMiddle[q];
    Rgb px = filePixel(photoPath(), static_cast<int>(p.x * 2), static_cast<int>((960 - p.y) * 2));
    EXPECT_TRUE(near(px, kQuarter[q])) << q << ": " << px;
  }
  // ... while the screen shows the buttons again.
  EXPECT_FALSE(near(drawnPixel(kSave), kQuarter[2]));

  // A second save is not possible in this visit.
  trace_.clear();
  tap(kSave);
  seconds(1);
  EXPECT_TRUE(story().empty());
  EXPECT_TRUE(screen_->buttonMenu()->visible());
}

TEST_F(PhotoScreenTest, AFailedCaptureSendsNothingAndBringsTheButtonsBack) {
  captureOfWindow(640, 960);
  enter();
  // A folder where the picture should go: the capture cannot be written.
  std::filesystem::remove(photoPath());
  std::filesystem::create_directory(photoPath());
  trace_.clear();
  tap(kSave);
  seconds(1);
  EXPECT_EQ(story(), (std::vector<std::string>{"stop-effects", "sound sounds/selection.mp3", "sound sounds/camera.mp3",
                                               "capture false"}));
  EXPECT_TRUE(screen_->buttonMenu()->visible());
  EXPECT_TRUE(screen_->saveButton()->enabled());

  // Save works again: with the folder gone the picture is saved and handed to the host.
  std::filesystem::remove(photoPath());
  trace_.clear();
  tap(kSave);
  seconds(1);
  EXPECT_EQ(story(), (std::vector<std::string>{"stop-effects", "sound sounds/selection.mp3", "sound sounds/camera.mp3",
                                               "capture true", "host " + hostmsg::encode("savePhoto", nullptr)}));
  EXPECT_FALSE(screen_->saveButton()->enabled()) << "one picture per visit";

  // And home leaves.
  trace_.clear();
  tap(kHome);
  auto s = story();
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(s[2], "scene MainMenu");
}

TEST_F(PhotoScreenTest, AfterAFailedCaptureHomeLeaves) {
  captureOfWindow(640, 960);
  enter();
  std::filesystem::remove(photoPath());
  std::filesystem::create_directory(photoPath());
  tap(kSave);
  seconds(1);
  trace_.clear();
  tap(kHome);
  auto s = story();
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(s[2], "scene MainMenu");
  for (auto& line : s) EXPECT_EQ(line.find("savePhoto"), std::string::npos);
}

// Home and save are an image menu: under the open exit popup neither acts.
TEST_F(PhotoScreenTest, UnderTheOpenExitPopupTheButtonsDoNothing) {
  captureOfWindow(640, 960);
  enter();
  petal::Dispatcher::get().keyReleased(petal::Key::Back);
  seconds(0.5);
  trace_.clear();
  tap(kSave);
  tap(kHome);
  EXPECT_TRUE(story().empty());
  EXPECT_TRUE(screen_->saveButton()->enabled());
  EXPECT_TRUE(screen_->homeButton()->enabled());
  petal::Dispatcher::get().keyReleased(petal::Key::Back);
  seconds(0.5);
  trace_.clear();
  tap(kHome);
  auto scenes = trace_.of("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].field("name"), "MainMenu");
}

TEST_F(PhotoScreenTest, HomeStopsTheEffectsAndGoesToTheMainMenu) {
  captureOfWindow(640, 960);
  enter();
  screen_->playEffect("sounds/selection.mp3", true);
  trace_.clear();
  tap(kHome);
  EXPECT_FALSE(screen_->homeButton()->enabled());
  auto s = story();
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 3),
            (std::vector<std::string>{"stop-effects", "sound sounds/selection.mp3", "scene MainMenu"}));
  for (auto& line : s) EXPECT_NE(line, "sound sounds/camera.mp3");
  // Every listener is gone: the save button during the fade does nothing.
  petal::Dispatcher::get().setEnabled(true);
  trace_.clear();
  tap(kSave);
  EXPECT_TRUE(trace_.of("capture").empty());
}

}  // namespace
