#pragma once

// The published-equation page's fixed texts that only the desktop program
// shows. The captions that also name fields in messages are the worksheet
// layer's (worksheet_texts.h).

#include "worksheet_texts.h"

// The equation file the page keeps its entries in, beside the
// summary-statistics file.
inline constexpr const char* kEquationDataFileName = "Vornex-equation.txt";

// The page's description.
inline constexpr const char* kEquationDescription =
    "Published equation: the program applies a regression equation published elsewhere to the "
    "data from the individual case. Specify the number of predictor variables and the size of "
    "the sample on which the equation was built, the intercept, and either the standard error "
    "of estimate or R Squared. Thereafter enter the name of the criterion variable and, for "
    "each predictor, its name, its unstandardized coefficient (b, not the standardized beta), "
    "and the sample's mean and SD; then the "
    "individual's scores on the criterion variable and on the predictors. With R Squared, also "
    "enter the criterion's SD (its SD cell in the first row). Then click on Continue: with two "
    "or more predictors a form for entry of the correlations between the predictors follows "
    "(the first predictor is variable 1). The equation entered by the user is saved to file and "
    "read back in to the program for use with additional cases. The report goes to the same "
    "results viewer as the analyses from summary statistics.";

// The coefficient column's tooltip and accessible description.
inline constexpr const char* kCoefficientDescription =
    "Unstandardized regression coefficient (b): the change in the criterion, in its own units, "
    "for one unit of the predictor. Not the standardized coefficient (beta).";

// Beside the two ways of giving the equation's accuracy.
inline constexpr const char* kAccuracyHint =
    "Enter the standard error of estimate, or R Squared together with the criterion's SD "
    "(first row of the grid).";

// Caption of the matrix form that takes the predictors' correlations.
inline constexpr const char* kPredictorMatrixCaption = "Enter Correlations between the Predictors";

// Clear Data on the equation page.
inline constexpr const char* kClearEquationQuestion =
    "Clear Data empties every entry of the published equation and deletes the saved "
    "equation.\rClear the data?";

// The menu that chooses the worksheet's page, and its two items.
inline constexpr const char* kWorksheetMenu = "&Worksheet";
inline constexpr const char* kSummaryPageItem = "&Summary Statistics";
inline constexpr const char* kEquationPageItem = "Published &Equation";
