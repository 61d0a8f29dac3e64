// Chi-square distribution: the gamma distribution with shape df/2 and
// rate 1/2.

#include "distrib_chi_square.h"

tChi_square_distribution::tChi_square_distribution(Extended df) {
    Set_parameters(df, 0, 0);
}

bool tChi_square_distribution::Set_parameters(Extended p1, Extended /*p2*/, Extended /*p3*/) {
    const bool result = tGamma_distribution::Set_parameters(p1 / 2, 0.5L, 0);
    Df = p1;
    return result;
}
