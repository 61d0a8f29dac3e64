#pragma once

// Snedecor's F distribution with whole-number degrees of freedom df1 and
// df2 (each at least 1). It computes through an owned beta distribution,
// and through an owned chi-square distribution when one of the degrees of
// freedom exceeds 1000.

#include <memory>

#include "distrib_beta.h"
#include "distrib_chi_square.h"
#include "distrib_framework.h"

class tF_distribution : public tContinuous_distribution {
public:
    tF_distribution(Extended df1, Extended df2);
    ~tF_distribution() override;

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    bool In_support(Extended x) const override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    bool Has_mean() const override;
    bool Has_variance() const override;
    Extended Mean() const override;
    Extended Variance() const override;
    Extended Random_value() const override;

private:
    Extended Df1 = 1;
    Extended Df2 = 1;
    Extended Log_norm = 0;
    // Members are destroyed in reverse order of declaration: the chi-square
    // part goes first, then the beta part, as they were created the other
    // way round.
    std::unique_ptr<tBeta_distribution> Beta_part;
    std::unique_ptr<tChi_square_distribution> Chi_square_part;
};
