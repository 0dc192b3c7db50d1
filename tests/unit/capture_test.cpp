// Screen captures: reported as they really ended, never a partial picture in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/director.h"
#include "engine/owner.h"
#include "engine/sprite.h"
#include "tests/support/game_fixture.h"
#include "tests/support/small_disk.h"

namespace {

namespace fs = std::filesystem;

class CaptureTest : public testsupport::GameFixture {
 protected:
  // Captures the running scene into "GalleryImageName.png"; the callback's verdict.
  bool capture() {
    bool ok = false;
    int calls = 0;
    petal::Director::get().captureScreen("GalleryImageName.png", petal::Owner::forever(),
                                         [&](bool result, const std::string&) {
                                           ok = result;
                                           ++calls;
                                         });
    frames(2);
    EXPECT_EQ(calls, 1);
    return ok;
  }
  std::set<std::string> files() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(data_.path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("settings", 0) != 0) out.insert(name);
    }
    return out;
  }
};

TEST_F(CaptureTest, AFullDiskIsAFailedCaptureWithNoFile) {
  // A scene with a picture over all of it, so the PNG is far over the small disk.
  petal::Scene* scene = petal::Scene::create();
  petal::Sprite* bg = petal::Sprite::create("Marriage/table.png");
  bg->setPosition(320, 480);
  scene->addChild(bg);
  start(scene);
  {
    testsupport::SmallDisk disk(1024);
    ASSERT_TRUE(disk.ok());
    EXPECT_FALSE(capture());
  }
  auto done = trace_.of("capture");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].field("ok"), "false");
  EXPECT_TRUE(files().empty()) << *files().begin();

  // With room again the same capture succeeds and is a whole picture.
  EXPECT_TRUE(capture());
  EXPECT_EQ(trace_.of("capture").back().field("ok"), "true");
  EXPECT_EQ(files(), std::set<std::string>{"GalleryImageName.png"});
  auto picture = petal::TextureCache::get().loadFile(data_.path() + "/GalleryImageName.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 640);
  EXPECT_EQ(picture->height(), 960);
}

}  // namespace
