#include "analysis_error.h"

#include <cmath>

void RequireFinite(Extended value, const std::string& quantity) {
    if (std::isfinite(value)) return;
    throw EAnalysisError("The analysis could not produce finite results: " + quantity +
                         " is not a finite number. Check the summary statistics and the "
                         "case's scores.");
}
