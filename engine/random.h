// The game's one random source. Seeded once by the host (--seed); unseeded it
// starts as seed 1, like the C library's rand(). It yields the same numbers as
// glibc's rand() for the same seed on every platform, so a seeded run makes the
// same choices natively and in the browser. Frame thread only.
#pragma once

namespace petal {

// Restarts the sequence from `seed`.
void seedRandom(unsigned seed);
// The next number in [0, 2^31 - 1].
int randomInt();
// The next number in [0, n - 1] (n > 0), as randomInt() % n.
int randomBelow(int n);

}  // namespace petal
