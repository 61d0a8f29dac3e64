/*
 * Set_parameters derives the constants from the two shapes, and the density, moments and random
 * values then read them, so a change of shape must go through it.
 */
#pragma once

// Beta distribution with shapes a and b on [0, 1].

#include "distrib_framework.h"

class tBeta_distribution : public tContinuous_distribution {
public:
    tBeta_distribution(Extended a, Extended b);

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    bool In_support(Extended x) const override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    Extended Mean() const override;
    Extended Variance() const override;
    Extended Random_value() const override;

private:
    Extended Shape_a = 1;
    Extended Shape_b = 1;
    Extended Log_norm = 0;
    Extended Shape_sum = 2;
    // Divides the logit in Random_value, so it must stay above 0.
    Extended Cheng_scale = 1;
    Extended Cheng_shift = 2;
};
