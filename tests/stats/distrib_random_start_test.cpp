// The uniform generator from program start: this test program draws no
// other random numbers, so the seeds are those the unit starts with.

#include <gtest/gtest.h>

#include <cstdint>

#include "distrib_numeric.h"

namespace {

TEST(Random_uniform, FirstValuesAfterStartAreFixed) {
    // Seeds at start, then the first three values z * 4.656613e-10 with
    // z = 1120735397, 376398899, 248445365 (L'Ecuyer's combined generator
    // worked by hand from the seeds 897183450 and 1841323562). The products
    // are formed in extended precision, so the comparison is exact.
    ASSERT_EQ(Random_seed_1, 897183450);
    ASSERT_EQ(Random_seed_2, 1841323562);

    EXPECT_EQ(Random_uniform(), 1120735397 * 4.656613e-10L);
    EXPECT_EQ(Random_seed_1, 415845629);
    EXPECT_EQ(Random_seed_2, 1442593794);
    EXPECT_EQ(Random_uniform(), 376398899 * 4.656613e-10L);
    EXPECT_EQ(Random_uniform(), 248445365 * 4.656613e-10L);
    // About 0.5218831019, 0.1752744006, 0.1156913916.
}

}  // namespace
