// The uniform generator from program start. Other tests of this program
// draw random numbers too, so the seeds the unit starts with are read
// before any test runs (they are constant-initialised, so they are set
// before this file's own initialisation), and the sequence is drawn from
// them.

#include <gtest/gtest.h>

#include <cstdint>

#include "distrib_numeric.h"

namespace {

const std::int32_t kSeed1AtStart = Random_seed_1;
const std::int32_t kSeed2AtStart = Random_seed_2;

TEST(Random_uniform, FirstValuesAfterStartAreFixed) {
    // Seeds at start, then the first three values z * 4.656613e-10 with
    // z = 1120735397, 376398899, 248445365 (L'Ecuyer's combined generator
    // worked by hand from the seeds 897183450 and 1841323562). The products
    // are formed in extended precision, so the comparison is exact.
    ASSERT_EQ(kSeed1AtStart, 897183450);
    ASSERT_EQ(kSeed2AtStart, 1841323562);

    const std::int32_t saved1 = Random_seed_1;
    const std::int32_t saved2 = Random_seed_2;
    Random_seed_1 = kSeed1AtStart;
    Random_seed_2 = kSeed2AtStart;
    EXPECT_EQ(Random_uniform(), 1120735397 * 4.656613e-10L);
    EXPECT_EQ(Random_seed_1, 415845629);
    EXPECT_EQ(Random_seed_2, 1442593794);
    EXPECT_EQ(Random_uniform(), 376398899 * 4.656613e-10L);
    EXPECT_EQ(Random_uniform(), 248445365 * 4.656613e-10L);
    // About 0.5218831019, 0.1752744006, 0.1156913916.
    Random_seed_1 = saved1;
    Random_seed_2 = saved2;
}

}  // namespace
