// What the desktop host tells a player in a window: a saved photo (with a flash)
// and a store page that only opens on a phone, each traced as a "notice"; the
// photo's default folder is the user's pictures folder; the notice is drawn over
// the frame and gone after its time.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/platform.h"
#include "host/desktop_host.h"
#include "host/paths.h"
#include "tests/support/game_fixture.h"

namespace {

using host::DesktopHost;

// Needs nothing beyond the shared fixture; the name just groups the tests.
class DesktopNotice : public testsupport::GameFixture {};

TEST_F(DesktopNotice, ASavedPhotoIsAnnouncedWithAFlash) {
  testsupport::TempDir gallery;
  // The last option turns notices on; the same steps with it off are checked in the next test.
  DesktopHost h({std::nullopt, std::nullopt, gallery.path(), /*notices=*/true});
  std::ofstream(petal::Files::writablePath() + "GalleryImageName.png", std::ios::binary) << "photo";
  h.receive("{\"calling_method_name\":\"savePhoto\"}");
  h.update(2.0);
  ASSERT_EQ(h.saved().size(), 1u);
  // The text gives the file name without its folder.
  EXPECT_EQ(h.notice().text(), "Photo saved: photo-1.png");
  EXPECT_TRUE(h.notice().shown(2.0));
  // The end of the display time is exclusive: a notice from 2.0 is already gone at exactly 2.0 +
  // kSeconds.
  EXPECT_FALSE(h.notice().shown(2.0 + host::Notice::kSeconds));
  auto notices = trace_.of("notice");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].field("text"), "Photo saved: photo-1.png");
}

TEST_F(DesktopNotice, WithoutAWindowNothingIsAnnounced) {
  testsupport::TempDir gallery;
  DesktopHost h({std::nullopt, std::nullopt, gallery.path(), /*notices=*/false});
  std::ofstream(petal::Files::writablePath() + "GalleryImageName.png", std::ios::binary) << "photo";
  h.receive("{\"calling_method_name\":\"savePhoto\"}");
  h.update(1.0);
  // Turning notices off must not affect the saving itself.
  EXPECT_EQ(h.saved().size(), 1u);
  EXPECT_TRUE(h.notice().text().empty());
  EXPECT_TRUE(trace_.of("notice").empty());
}

TEST_F(DesktopNotice, AStorePageIsTracedAndAnnouncedWebPagesAreNot) {
  DesktopHost h({std::nullopt, std::nullopt, "", /*notices=*/true});
  // The handler refers to h, so it is removed below before h goes out of scope.
  petal::setUnopenedUrlHandler([&h](const std::string& url) { h.urlNotOpened(url); });
  // With the browser allowed, a page that cannot be opened reaches the handler and becomes a
  // notice. With it off, the second address leaves just a "url" trace, hence two traces and one
  // notice.
  petal::setBrowserAllowed(true);
  petal::openUrl("market://details?id=com.kelvra.VelvetRoseAtelierPlay");
  petal::setBrowserAllowed(false);
  petal::openUrl("market://search?q=pub:kelvra+Studio");  // headless: only traced
  petal::setUnopenedUrlHandler(nullptr);
  EXPECT_EQ(trace_.of("url").size(), 2u);
  auto notices = trace_.of("notice");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].field("text"), "Store pages open on a phone: market://details?id=com.kelvra.VelvetRoseAtelierPlay");
}

TEST_F(DesktopNotice, TheNoticeIsDrawnOverTheBottomOfTheFrame) {
  auto canvas = petal::Canvas::offscreen(640, 960);
  ASSERT_TRUE(canvas);
  DesktopHost h({std::nullopt, std::nullopt, "", /*notices=*/true});
  // Sets the host's clock first: notify() takes no time, and the last frame below counts the
  // display time from 1.0.
  h.update(1.0);
  h.notify("Photo saved: photo-1.png");
  auto dark = [&] {
    int n = 0;  // pixels of the notice's dark box along a row through its middle
    for (int x = 0; x < 640; x += 2) {
      // Row 860 of 960, which passes through the box.
      SDL_Rect r{x, 960 - 80 - 20, 1, 1};
      uint32_t argb = 0;
      SDL_RenderReadPixels(canvas->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
      // The frame is cleared to white, so any other colour belongs to the notice, its letters
      // included.
      n += (argb & 0xffffff) != 0xffffff;
    }
    return n;
  };
  auto frame = [&](double t) {
    h.update(t);
    SDL_SetRenderDrawColor(canvas->renderer(), 255, 255, 255, 255);
    SDL_RenderClear(canvas->renderer());
    h.drawNotice(canvas->renderer(), 640, 960, 1.0f);
  };
  frame(1.5);
  // Every second pixel is sampled, so more than 100 hits means over 200 pixels of the row are
  // covered.
  EXPECT_GT(dark(), 100) << "a box across the middle of the bottom";
  frame(1.0 + host::Notice::kSeconds + 0.1);
  EXPECT_EQ(dark(), 0) << "gone after its time";
}

TEST(PixelText, LongTextWrapsAtSpacesAndCutsLongWords) {
  const int cell = 1;
  // Measured with the host's own function, so the limit follows the real letter width and spacing.
  const int width = host::pixelTextWidth("0123456789", cell);  // ten characters a line
  using Lines = std::vector<std::string>;
  EXPECT_EQ(host::wrapPixelText("short", width, cell), (Lines{"short"}));
  // "store pages" has 11 characters and must break, while "pages open" has exactly 10 and still
  // fits.
  EXPECT_EQ(host::wrapPixelText("store pages open", width, cell), (Lines{"store", "pages open"}));
  // The address is longer than a line, so it starts on a new one and is cut every ten characters,
  // leaving "x" for the last.
  EXPECT_EQ(host::wrapPixelText("at market://details?id=x", width, cell), (Lines{"at", "market://d", "etails?id=", "x"}));
  // Whatever the breaks are, no line may be wider than the limit.
  for (const auto& line : host::wrapPixelText("Store pages open on a phone: market://search?q=pub", width, cell))
    EXPECT_LE(host::pixelTextWidth(line, cell), width) << line;
}

// Points the environment at a temporary home and tries three sources in turn: the entry in
// user-dirs.dirs, the plain Pictures folder, and XDG_PICTURES_DIR.
TEST(UserPhotoDir, ThePicturesFolderOfUserDirsOrTheEnvironment) {
  testsupport::TempDir home;
  const std::string config = home.path() + "/config";
  std::filesystem::create_directories(config);
  // The stream is a temporary, so the file is complete before it is read. The Desktop entry checks
  // that the right line is picked, and $HOME must be replaced by the home folder.
  std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                            << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                            << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const char* saved[] = {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
  std::string before[3];
  // Remembers whether a variable was set at all, since an empty value and an unset one have to be
  // restored differently.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(saved[i]);
    had[i] = v != nullptr;
    if (v) before[i] = v;
  }
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // A value from the machine running the test could otherwise reach the first two checks.
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(host::userPhotoDir(), home.path() + "/Bilder/Velvet Rose Atelier");
  // With the file gone and the variable still unset, the usual folder under the home is what
  // remains.
  std::filesystem::remove(config + "/user-dirs.dirs");
  EXPECT_EQ(host::userPhotoDir(), home.path() + "/Pictures/Velvet Rose Atelier") << "the usual folder";
  setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
  EXPECT_EQ(host::userPhotoDir(), "/srv/pictures/Velvet Rose Atelier");
  // The environment belongs to the whole process, so it is put back for the tests that follow. The
  // checks above are EXPECTs, which carry on after a failure and still reach this line.
  for (int i = 0; i < 3; ++i) had[i] ? setenv(saved[i], before[i].c_str(), 1) : unsetenv(saved[i]);
}

}  // namespace
