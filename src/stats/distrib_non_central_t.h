#pragma once

// Non-central t distribution with Df degrees of freedom and noncentrality
// Delta: the law of (Z + Delta) / sqrt(V / Df) for a standard normal Z and
// an independent chi-square V with Df degrees of freedom. With Delta = 0 it
// hands over to an owned central t distribution.
//
// The series indices are 32-bit, so |Delta| must stay below 65536: a larger
// value is rejected by Set_parameters with EArgumentError, the message
// being the bound ("65536" or "-65536").

#include <memory>

#include "distrib_framework.h"
#include "distrib_t.h"

// |Delta| must be below this so that Delta^2/2 and the series indices fit
// 32 bits.
inline constexpr Extended Non_central_delta_limit = 65536.0L;

class tNon_central_t_distribution : public tContinuous_distribution {
public:
    tNon_central_t_distribution(Extended df, Extended delta);
    ~tNon_central_t_distribution() override;

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    bool Has_mean() const override;
    bool Has_variance() const override;
    Extended Mean() const override;
    Extended Variance() const override;

private:
    Extended Df = 1;
    Extended Delta = 0;
    std::unique_ptr<tT_distribution> T_part;
};
