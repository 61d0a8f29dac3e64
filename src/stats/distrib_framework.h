#pragma once

// The distribution framework: the parameter record, the abstract base
// class tDistribution with its thirteen virtual operations, and
// tContinuous_distribution, which supplies the generic quantile search.
//
// A concrete distribution's constructor sets Parameter_count and the
// limits of each parameter, creates the distributions it owns, then calls
// Set_parameters with the values. Its Set_parameters override calls the
// inherited one first (which stores and checks the values and resets the
// support to [-2147483647, 2147483647]), then narrows the support and
// caches what its other operations need. Because the values are stored
// before they are checked, a failed call leaves the new values in the
// parameter records and the cached values of the concrete class unchanged.

#include <cstdint>

#include "distrib_numeric.h"

struct tParameter {
    Extended Value = 0;
    bool Integer_valued = false;
    Extended Lower_limit = -Unbounded_value;  // exclusive for real-valued parameters
    Extended Upper_limit = Unbounded_value;   // exclusive
};

class tDistribution {
public:
    virtual ~tDistribution() = default;
    tDistribution(const tDistribution&) = delete;
    tDistribution& operator=(const tDistribution&) = delete;

    // The virtual operations, in slot order.
    virtual bool Set_parameters(Extended p1, Extended p2, Extended p3);
    virtual bool In_support(Extended x) const;
    virtual Extended Density(Extended x) const;
    virtual Extended Point_probability(Extended x) const;
    virtual Extended Distribution_function(Extended x) const;
    virtual Extended Interval_probability(Extended a, Extended b) const;
    virtual Extended Quantile(Extended p) const = 0;
    virtual bool Has_mean() const;
    virtual bool Has_variance() const;
    virtual Extended Mean() const = 0;
    virtual Extended Variance() const = 0;
    virtual Extended Standard_deviation() const;
    virtual Extended Random_value() const;

    // Read access to the fields, for callers and tests.
    std::uint8_t Get_parameter_count() const { return Parameter_count; }
    const tParameter& Get_parameter(int i) const { return Parameters[i - 1]; }  // 1-based
    Extended Get_support_lower() const { return Support_lower; }
    Extended Get_support_upper() const { return Support_upper; }

protected:
    tDistribution() = default;

    tParameter& Parameter(int i) { return Parameters[i - 1]; }  // 1-based

    std::uint8_t Parameter_count = 0;
    tParameter Parameters[3] = {};
    Extended Support_lower = -Unbounded_value;
    Extended Support_upper = Unbounded_value;
};

class tContinuous_distribution : public tDistribution {
public:
    // Bracketing around the mean (or the middle of the support) followed by
    // safeguarded Newton steps on Distribution_function - p.
    Extended Quantile(Extended p) const override;

protected:
    tContinuous_distribution() = default;
};
