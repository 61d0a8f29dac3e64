#pragma once

// Captions and messages of a published regression equation's entries, in
// one place for the desktop program's labels and the command line's
// messages. The k box, the grid's "Var No." numbering and the SD column's
// caption are the summary worksheet's (worksheet_texts.h).

// Names N in its messages.
inline constexpr const char* kEquationSampleSizeLabel =
    "Sample size (N) of sample providing the equation:";
// Name the intercept, the standard error of estimate and R squared in
// their messages.
inline constexpr const char* kInterceptLabel = "Intercept (alpha):";
inline constexpr const char* kStandardErrorLabel = "Standard error of estimate:";
inline constexpr const char* kRSquaredLabel = "R Squared:";
// Heading of the equation grid's coefficient column: the coefficients are
// unstandardized (b), as the equation's prediction uses them.
inline constexpr const char* kCoefficientLabel = "b (unstd.)";

// Neither the standard error of estimate nor R squared was entered.
inline constexpr const char* kAccuracyMissingSentence =
    "Enter the standard error of estimate, or R Squared together with the criterion's SD.";
// Both were entered.
inline constexpr const char* kAccuracyTwiceSentence =
    "Enter either the standard error of estimate or R Squared, not both.";
inline constexpr const char* kStandardErrorRangeSentence =
    "The standard error of estimate must have a positive value.";
inline constexpr const char* kRSquaredRangeSentence =
    "R Squared must be at least 0 and less than 1.";
