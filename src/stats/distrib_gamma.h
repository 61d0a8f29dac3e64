#pragma once

// Gamma distribution with shape alpha and rate lambda: density
// lambda^alpha x^(alpha-1) exp(-lambda x) / Gamma(alpha).

#include "distrib_framework.h"

class tGamma_distribution : public tContinuous_distribution {
public:
    tGamma_distribution(Extended shape, Extended rate);

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    bool In_support(Extended x) const override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    Extended Mean() const override;
    Extended Variance() const override;
    Extended Random_value() const override;

protected:
    // Sets the parameter count and limits only; the derived constructor
    // then sets the parameters.
    tGamma_distribution();

private:
    Extended Shape = 1;
    Extended Rate = 1;
    Extended Log_norm = 0;
    Extended Generator_1 = 0;
    Extended Generator_2 = 0;
};
