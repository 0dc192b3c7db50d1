/*
 * Produces a repeatable pseudo-random sequence from one generator shared by the free functions, so
 * each draw anywhere advances the sequence for all callers.
 */
#include "engine/random.h"

#include <cstdint>

namespace petal {

namespace {

// glibc's additive feedback generator (its default "TYPE_3": x[i] = x[i-3] + x[i-31]),
// seeded the way its srandom() seeds it.
class Additive {
 public:
  explicit Additive(unsigned seed) { reseed(seed); }

  void reseed(unsigned seed) {
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    state_[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
      // 16807 * word % (2^31 - 1) without overflow (Schrage's method).
      const int32_t hi = word / 127773;
      const int32_t lo = word % 127773;
      // Seed 1 fills the table with 1, 16807, 282475249 and so on.
      word = 16807 * lo - 2836 * hi;
      if (word < 0) word += 2147483647;
      state_[i] = static_cast<uint32_t>(word);
    }
    // Both indices restart with the table; otherwise the same seed would give another sequence
    // after earlier draws.
    front_ = kSeparation;
    rear_ = 0;
    for (int i = 0; i < 10 * kDegree; ++i) next();
  }

  int next() {
    // The unsigned sum wraps at 2^32; dropping its lowest bit leaves 31 bits, never negative.
    state_[front_] += state_[rear_];
    const int result = static_cast<int>(state_[front_] >> 1);
    front_ = (front_ + 1) % kDegree;
    rear_ = (rear_ + 1) % kDegree;
    return result;
  }

 private:
  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;
  uint32_t state_[kDegree] = {};
  int front_ = kSeparation;
  int rear_ = 0;
};

Additive& generator() {
  static Additive g(1);
  return g;
}

}  // namespace

void seedRandom(unsigned seed) { generator().reseed(seed); }

int randomInt() { return generator().next(); }

// For n of 0 or less no number is drawn, so the sequence does not advance.
int randomBelow(int n) { return n > 0 ? randomInt() % n : 0; }

}  // namespace petal
