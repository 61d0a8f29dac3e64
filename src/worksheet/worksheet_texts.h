#pragma once

// The captions of both worksheet pages (summary statistics, a published
// equation) that also name fields in messages, and the messages of their
// checks, kept in one place so that the desktop program's labels and the
// command line's messages cannot drift apart.

// Caption of Label1 (the k box); names k in its messages.
inline constexpr const char* kPredictorCountLabel = "Number of predictor (i.e., X) variables : ";
// Caption of Label2 (the N box); names N in its messages.
inline constexpr const char* kSampleSizeLabel =
    "Sample size (N) of sample providing the summary data:";
// Grid headings, columns 0 to 4. Column 0's heading followed directly by
// the row's number (1 for the criterion) names a grid cell in messages;
// column 3's heading names the SD in the positive-value check.
inline constexpr const char* kVarNoLabel = "Var No.";
inline constexpr const char* kVariableNameLabel = "Variable Name";
inline constexpr const char* kMeanLabel = "Mean";
inline constexpr const char* kSDLabel = "SD";
inline constexpr const char* kCaseScoreLabel = "Case's Score";

// Shown by the matrix form's Continue (and by the command line's check of
// a matrix read from a file) for a value out of range.
inline constexpr const char* kMatrixRangeMessage =
    "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values";

// Asked before a worksheet whose correlations were never read from a file
// or entered is saved to a file of the user's.
inline constexpr const char* kSaveWithoutMatrixQuestion =
    "The correlation matrix has not been entered yet: the file will hold no correlations "
    "(every one 0).\rSave it all the same?";

// ---- A published regression equation --------------------------------
// Its k box, its grid's "Var No." numbering and its SD column's caption
// are those above.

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
