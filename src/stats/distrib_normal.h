#pragma once

// Normal distribution with mean Mu and variance Sigma_squared (the second
// parameter is the variance, not the standard deviation).

#include "distrib_framework.h"

class tNormal_distribution : public tContinuous_distribution {
public:
    tNormal_distribution(Extended mean, Extended variance);

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    Extended Mean() const override;
    Extended Variance() const override;
    Extended Random_value() const override;

private:
    Extended Mu = 0;
    Extended Sigma_squared = 1;
    Extended Sigma = 1;
    Extended Log_norm = 0;
    Extended Ratio_bound = 0;
};
