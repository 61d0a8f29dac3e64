#include "analysis_error.h"

#include <cmath>

void RequireFinite(Extended value, const std::string& quantity) {
    // Results leave the analysis as doubles (the JSON output, the desktop's
    // figures): a value beyond the double range would become infinite
    // there, so it counts as not finite here already.
    if (std::isfinite(static_cast<double>(value))) return;
    throw EAnalysisError("The analysis could not produce finite results: " + quantity +
                         " is not a finite number. Check the summary statistics and the "
                         "case's scores.");
}
