#include "control_data_preparation.h"

#include <cstdio>
#include <limits>

#include "decimal_text.h"
#include "input_rules.h"

namespace {

// The largest N that the analysis record can hold.
constexpr double kLargestSampleSize = std::numeric_limits<int>::max();

// The value of a box: the number the saved file's reader read, taken as
// it is, or the box's text through ParseFieldValue (nothing after a
// fault, whose message has then been shown).
std::optional<double> BoxValue(const std::optional<double>& read, const std::string& text,
                               const std::string& label, UserMessages& messages) {
    if (read) return *read;
    const double value = ParseFieldValue(text, label, messages);
    if (InputError) return std::nullopt;
    return value;
}

}  // namespace

PredictorsAndSample CheckPredictorsAndSample(const std::optional<double>& kRead,
                                             const std::string& kText, const std::string& kLabel,
                                             const std::optional<double>& nRead,
                                             const std::string& nText, const std::string& nLabel,
                                             UserMessages& messages) {
    using Fault = PredictorsAndSample::Fault;
    PredictorsAndSample result;
    // 1. The number of predictors.
    const std::optional<double> kValue = BoxValue(kRead, kText, kLabel, messages);
    if (!kValue || !CheckPredictorCount(kLabel, *kValue, messages)) {
        result.Failed = Fault::PredictorCount;
        return result;
    }
    result.K = static_cast<int>(*kValue);

    // 2. The sample size.
    const std::optional<double> nValue = BoxValue(nRead, nText, nLabel, messages);
    if (!nValue || !CheckSampleSize(nLabel, *nValue, messages)) {
        result.Failed = Fault::SampleSize;
        return result;
    }
    if (*nValue > kLargestSampleSize) {
        // The record keeps N as an int. A number read from a file can be
        // this large, and so can a long text pasted into the N box with the
        // mouse (the box is cut to six characters only when a key is let go).
        messages.ShowWarning(std::string("INPUT ERROR") + '\r' + "(  " + nLabel + "  " +
                             FormatFixed(*nValue, 3) + "  )" + '\r' +
                             "The value for sample size is too large.");
        result.Failed = Fault::SampleSize;
        return result;
    }
    result.N = static_cast<int>(*nValue);

    // 3. k against N: the residual needs at least one degree of freedom.
    if (!(result.N - 1 > result.K)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      " With a control sample size of %2d, the maximum number of predictor "
                      "vriables is %2d ",
                      result.N, result.N - 2);
        messages.ShowError(text);
        result.Failed = Fault::PredictorCount;
    }
    return result;
}
