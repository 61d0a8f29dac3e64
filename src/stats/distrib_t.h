#pragma once

// Student's t distribution with Df > 0 degrees of freedom (Df need not be
// a whole number). The owned normal and gamma distributions serve only the
// random-value generator for Df < 1.

#include <memory>

#include "distrib_framework.h"
#include "distrib_gamma.h"
#include "distrib_normal.h"

class tT_distribution : public tContinuous_distribution {
public:
    explicit tT_distribution(Extended df);
    ~tT_distribution() override;

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    bool Has_mean() const override;
    bool Has_variance() const override;
    Extended Mean() const override;
    Extended Variance() const override;
    Extended Random_value() const override;

private:
    Extended Df = 1;
    Extended Log_norm = 0;
    Extended Ratio_bound = 0;
    // Declared in reverse of their destruction order (normal part first,
    // then gamma part); the constructor creates the normal part first.
    std::unique_ptr<tGamma_distribution> Gamma_part;
    std::unique_ptr<tNormal_distribution> Normal_part;
};
