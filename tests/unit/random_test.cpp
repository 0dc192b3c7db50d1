// The game's random source: the same numbers as glibc's rand() for the same seed,
// so seeded runs choose alike on every platform (this test runs on glibc).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/random.h"

namespace {

std::vector<int> ours(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(petal::randomInt());
  return v;
}

std::vector<int> libc(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(std::rand());
  return v;
}

// First in this program: nothing has seeded either generator yet.
TEST(RandomTest, UnseededStartsAsTheCLibraryDoes) { EXPECT_EQ(ours(200), libc(200)); }

TEST(RandomTest, SeededSequencesMatchTheCLibrary) {
  for (unsigned seed : {0u, 1u, 3u, 7u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
    petal::seedRandom(seed);
    std::srand(seed);
    EXPECT_EQ(ours(1000), libc(1000)) << "seed " << seed;
  }
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  petal::seedRandom(42);
  const auto first = ours(50);
  petal::seedRandom(42);
  EXPECT_EQ(ours(50), first);
  petal::seedRandom(43);
  EXPECT_NE(ours(50), first);
}

TEST(RandomTest, BelowIsTheRemainderOfTheNextNumber) {
  petal::seedRandom(9);
  std::srand(9);
  for (int n : {1, 2, 3, 4, 13, 1000}) {
    for (int i = 0; i < 100; ++i) {
      const int v = petal::randomBelow(n);
      EXPECT_EQ(v, std::rand() % n);
      EXPECT_GE(v, 0);
      EXPECT_LT(v, n);
    }
  }
}

}  // namespace
