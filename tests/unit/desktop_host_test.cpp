// The built-in host application: the banner-height report (from a host thread,
// before the frame), the banner strip drawn over the game's frame, the
// interstitial closed after a delay, photos copied into the gallery.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/GameKeys.h"
#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "host/desktop_host.h"
#include "promotion/HostMessages.h"
#include "tests/support/game_fixture.h"
#include "tests/support/small_disk.h"

namespace fs = std::filesystem;
using host::DesktopHost;

namespace {

// Messages in the form the game sends them: a method name and its parameters as JSON text.
const char* const kBannerRequest =
    "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}";
const char* const kInterstitial =
    "{\"calling_method_name\":\"loadAdMobInterstitial\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}";

// Gives each test fresh start values and a layer to register handlers on. The host itself is a
// local in the test, since its options differ.
class DesktopHostTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Puts the stored keys into their starting state; the test without a banner option relies on
    // scaleY being false here.
    keys::writeStartValues();
    layer_ = petal::Layer::create();
    // Holds the layer for the whole test; TearDown gives this reference back.
    layer_->retain();
  }
  void TearDown() override {
    // The receiver refers to a host that was a local of the test body and is gone by now, so it is
    // cut off before anything else is torn down.
    petal::Bridge::setHostReceiver(nullptr);
    layer_->release();
    GameFixture::TearDown();
  }
  // Routes the game's outgoing messages to `h`, as the session does.
  void connect(DesktopHost& h) {
    // Captures the host by reference, so it must stay alive while messages can be sent.
    petal::Bridge::setHostReceiver([&h](const std::string& text) { h.receive(text); });
  }
  petal::Layer* layer_ = nullptr;
};

TEST_F(DesktopHostTest, BannerHeightArrivesFromAHostThreadBeforeTheFrame) {
  DesktopHost h({90, std::nullopt, ""});
  connect(h);
  // The handler is empty because the test looks at the stored keys instead.
  hostmsg::registerOnly("bannerSel", "returnFromBanner", layer_, [](petal::Node*, const petal::MessageParams&) {});
  std::mutex m;
  std::thread::id storedOn;
  // The watcher runs on whichever thread does the store, which is how the test learns that
  // thread's id. The mutex guards storedOn for the same reason.
  petal::Trace::setWatcher([&](std::string_view ev, const petal::TraceFields& f) {
    if (ev == "store" && !f.empty() && f[0].second == "adData") {
      std::lock_guard<std::mutex> g(m);
      storedOn = std::this_thread::get_id();
    }
  });
  h.receive(kBannerRequest);
  h.update(1.0);
  // Removed before the checks, because it refers to locals of this test.
  petal::Trace::setWatcher(nullptr);
  // Handled by the time update returns, on a thread other than the frame's.
  EXPECT_TRUE(keys::get(keys::scaleY));
  EXPECT_EQ(keys::get(keys::adData), 90);
  std::lock_guard<std::mutex> g(m);
  // A default id stands for no thread, so this proves the store was seen at all; the next line
  // proves it was not the frame's thread.
  EXPECT_NE(storedOn, std::thread::id());
  EXPECT_NE(storedOn, std::this_thread::get_id());
}

TEST_F(DesktopHostTest, NoBannerOptionNoReport) {
  DesktopHost h({std::nullopt, std::nullopt, ""});
  connect(h);
  h.receive(kBannerRequest);
  h.update(1.0);
  // A much later update shows that the report is not merely delayed.
  h.update(100.0);
  EXPECT_FALSE(keys::get(keys::scaleY));
  EXPECT_TRUE(trace_.of("host-in").empty());
}

TEST_F(DesktopHostTest, InterstitialClosedAfterTheGivenSeconds) {
  DesktopHost h({std::nullopt, 2.5, ""});
  h.receive(kInterstitial);
  h.update(2.0);  // seen at 2.0: closes at 4.5
  h.update(4.4);
  EXPECT_TRUE(trace_.of("host-in").empty());
  // The limit is inclusive: 2.0 + 2.5 = 4.5 closes it, while 4.4 did not. Counting starts at the
  // first update after the request, not at receive().
  h.update(4.5);
  auto in = trace_.of("host-in");
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].field("text"), "{\"calling_method_name\":\"onCloseReturn\"}");
  // Closing is reported once; later updates must not repeat it.
  h.update(10.0);
  EXPECT_EQ(trace_.of("host-in").size(), 1u);
}

TEST_F(DesktopHostTest, SavedPhotosGetNewNames) {
  testsupport::TempDir gallery;
  // This folder does not exist yet, so saving has to create it.
  const std::string galleryDir = gallery.path() + "/photos";
  DesktopHost h({std::nullopt, std::nullopt, galleryDir});
  const std::string capture = petal::Files::writablePath() + "GalleryImageName.png";
  for (const char* content : {"first", "second"}) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the host is told. The second pass overwrites the same capture, and "first" survives only in
    // its numbered copy.
    std::ofstream(capture, std::ios::binary) << content;
    h.receive("{\"calling_method_name\":\"savePhoto\"}");
    h.update(1.0);
  }
  ASSERT_EQ(h.saved().size(), 2u);
  auto read = [](const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  EXPECT_EQ(read(galleryDir + "/photo-1.png"), "first");
  EXPECT_EQ(read(galleryDir + "/photo-2.png"), "second");
}

TEST_F(DesktopHostTest, APhotoThatDoesNotFitIsNotSavedAtAll) {
  testsupport::TempDir gallery;
  DesktopHost h({std::nullopt, std::nullopt, gallery.path()});
  // 64 KiB against a disk of 8 KiB. The capture is written before the small disk is set up, so it
  // is whole and just the copy runs out of room.
  std::ofstream(petal::Files::writablePath() + "GalleryImageName.png", std::ios::binary) << std::string(64 * 1024, 'p');
  {
    testsupport::SmallDisk disk(8 * 1024);
    ASSERT_TRUE(disk.ok());
    h.receive("{\"calling_method_name\":\"savePhoto\"}");
    h.update(1.0);
  }
  EXPECT_TRUE(h.saved().empty());
  // The gallery must be empty too: a cut-off copy left behind would look like a photo.
  EXPECT_TRUE(std::filesystem::is_empty(gallery.path()));
}

// The pixel at (x, y) of a canvas, as 0xRRGGBB.
uint32_t pixel(petal::Canvas& c, int x, int y) {
  SDL_Rect r{x, y, 1, 1};
  uint32_t argb = 0;
  SDL_RenderReadPixels(c.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
  // Drops alpha so the result compares directly with 0xRRGGBB constants.
  return argb & 0xffffff;
}

TEST_F(DesktopHostTest, BannerStripOnlyWhileShown) {
  auto canvas = petal::Canvas::offscreen(640, 960);
  ASSERT_NE(canvas, nullptr);
  DesktopHost h({120, std::nullopt, ""});
  // Repaints the whole frame in the game's colour before the banner, so a strip left from an
  // earlier frame cannot pass for a new one.
  auto frame = [&] {
    SDL_SetRenderDrawColor(canvas->renderer(), 0x10, 0x80, 0x10, 0xff);
    SDL_RenderClear(canvas->renderer());
    h.drawBanner(canvas->renderer(), 640, 960);
  };
  const uint32_t game = 0x108010;
  frame();
  // A banner height alone shows nothing: the strip waits for showAd.
  EXPECT_EQ(pixel(*canvas, 320, 60), game);

  h.receive("{\"calling_method_name\":\"showAd\"}");
  h.update(1.0);
  frame();
  EXPECT_EQ(pixel(*canvas, 320, 60), 0x2b2b36u);   // the strip
  EXPECT_EQ(pixel(*canvas, 320, 119), 0xf6c24fu);  // its lower edge, the last pixel row of 120
  EXPECT_EQ(pixel(*canvas, 320, 120), game);       // the game below it
  EXPECT_EQ(pixel(*canvas, 320, 900), game);

  h.receive("{\"calling_method_name\":\"hideAd\"}");
  h.update(2.0);
  frame();
  EXPECT_EQ(pixel(*canvas, 320, 60), game);
}

}  // namespace
