// Files written whole or not at all, and the temporary files a killed run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/files.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using petal::FileWriter;

// Reads in binary mode so the bytes come back unchanged. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes in folders as well as files but does not go into them. The set makes comparisons
// independent of the order in which the directory is listed.
std::set<std::string> names(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

class FileWriterTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return dir_.path() + "/" + name; }
  testsupport::TempDir dir_;
};

TEST_F(FileWriterTest, CommitPutsTheWholeFileInPlace) {
  // The unnamed stream is destroyed at the end of the statement, so the older photo is flushed and
  // closed before the writer starts.
  std::ofstream(path("photo.png")) << "the older photo";
  FileWriter out(path("photo.png"));
  ASSERT_FALSE(out.failed()) << out.error();
  EXPECT_TRUE(out.write("new ", 4));
  EXPECT_TRUE(out.write("photo", 5));
  // Until the commit, the older file is what a reader sees.
  EXPECT_EQ(readFile(path("photo.png")), "the older photo");
  // The second name is the writer's temporary file, which sits beside the target. After the commit
  // one name is left, so no temporary file remains.
  EXPECT_EQ(names(dir_.path()).size(), 2u);
  EXPECT_TRUE(out.commit()) << out.error();
  EXPECT_EQ(readFile(path("photo.png")), "new photo");
  EXPECT_EQ(names(dir_.path()), std::set<std::string>{"photo.png"});
}

TEST_F(FileWriterTest, AnUncommittedWriterLeavesNothing) {
  {
    // The inner blocks run each writer's destructor before the folder is listed. This one is still
    // open when it goes; the next has been closed and discarded.
    FileWriter out(path("a.png"));
    out.write("half", 4);
  }
  {
    FileWriter out(path("b.png"));
    out.write("closed", 6);
    EXPECT_TRUE(out.close());
    EXPECT_EQ(readFile(out.tempPath()), "closed");  // readable for a check before the commit
    out.discard();
    EXPECT_FALSE(out.commit());
  }
  EXPECT_TRUE(names(dir_.path()).empty());
  // The missing folder makes the constructor fail. Later calls then return false, and the error
  // text is still there to read.
  FileWriter nowhere(path("no-such-folder/c.png"));
  EXPECT_TRUE(nowhere.failed());
  EXPECT_FALSE(nowhere.write("x", 1));
  EXPECT_FALSE(nowhere.commit());
  EXPECT_FALSE(nowhere.error().empty());
}

TEST_F(FileWriterTest, AFullDiskLeavesTheOlderFileAndNoPartialOne) {
  std::ofstream(path("photo.png")) << "the older photo";
  // 262144 bytes, sixteen times the 16384 given to SmallDisk below, so neither big write can fit.
  const std::string big(256 * 1024, 'p');
  std::string error;
  {
    testsupport::SmallDisk disk(16 * 1024);
    ASSERT_TRUE(disk.ok());
    EXPECT_FALSE(petal::writeFileWhole(path("photo.png"), big, &error));
    EXPECT_FALSE(petal::writeFileWhole(path("new.png"), big));
    // Small enough to fit: written as usual.
    EXPECT_TRUE(petal::writeFileWhole(path("small.png"), "tiny"));
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(readFile(path("photo.png")), "the older photo");
  EXPECT_EQ(names(dir_.path()), (std::set<std::string>{"photo.png", "small.png"}));
}

TEST_F(FileWriterTest, StalePartFilesAreRemovedAndNothingElse) {
  // A stale name has some text, then ".part-", then exactly six letters or digits at its end. The
  // kept names each miss one part of this: two or seven characters, an underscore, nothing in
  // front, or a further extension.
  const char* stale[] = {"exitImage.png.part-Ab12Cd", "GalleryImageName.png.part-xyz123", "x.part-000000"};
  const char* kept[] = {"exitImage.png", "settings.sqlite", "settings.sqlite-wal", "a.part-12", "b.part-1234567",
                        "c.part-ab_def", ".part-abcdef", "notes.part-abcdef.txt"};
  for (const char* n : stale) std::ofstream(path(n)) << "left by a killed run";
  for (const char* n : kept) std::ofstream(path(n)) << "kept";
  // The name matches the pattern, but it is a folder, so it must stay and is not counted in the 3.
  fs::create_directory(path("folder.part-abcdef"));
  EXPECT_EQ(petal::Files::removeStalePartFiles(dir_.path()), 3);
  std::set<std::string> want(std::begin(kept), std::end(kept));
  want.insert("folder.part-abcdef");
  EXPECT_EQ(names(dir_.path()), want);
  EXPECT_EQ(petal::Files::removeStalePartFiles(path("no-such-folder")), 0);
}

}  // namespace
