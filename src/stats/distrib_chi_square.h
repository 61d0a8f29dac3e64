#pragma once

// Chi-square distribution with Df degrees of freedom: the gamma
// distribution with shape Df/2 and rate 1/2.

#include "distrib_gamma.h"

class tChi_square_distribution : public tGamma_distribution {
public:
    explicit tChi_square_distribution(Extended df);

    // p1 is the degrees of freedom; p2 and p3 are ignored.
    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;

private:
    Extended Df = 0;
};
