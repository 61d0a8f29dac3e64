#pragma once

// The worksheet's fixed texts that only the desktop program shows.

#include "worksheet_texts.h"

// The description after its citation sentence (it begins with two blanks).
inline constexpr const char* kDescriptionBody =
    "  The program builds a multiple regression equation from sample summary statistics (means, "
    "SDs, and correlation matrix). The equation is then applied to the data from the individual "
    "case.   The program: (a) calculates the case's predicted score; (b)tests whether there is a "
    "significant difference (one-tailed and two-tailed) between the case's predicted and "
    "obtained scores; (c) provides a point estimate of the percentage of the control population "
    "that would exhibit a larger discrepancy; and (d) provides accompanying 95% confidence "
    "limits on this percentage. To use the program first specify the number of predictor "
    "variables and the size of the sample used to provide the summary statistics. Thereafter "
    "enter the sample means and SDs and the individual's scores on the criterion variable and on "
    "the predictors. Then click on Continue to be taken to a form for entry of the correlation "
    "matrix (these correlations need to be entered in the same order as the means etc; e.g., the "
    "criterion variable is the first variable).  The summary statistics entered by the user are "
    "saved to file and read back in to the program for use with additional cases.  If you want "
    "to enter statistics to build a new equation then click on \"Clear Data\". The results can "
    "be viewed on screen, printed or saved to file.  ( Current version of program compiled on "
    "25/06/2013).";

// Captions of the input boxes' labels; only boxes 1 and 2 are shown.
inline constexpr const char* kInputCaptions[8] = {
    kPredictorCountLabel,
    kSampleSizeLabel,
    "Control sample mean for task of interest:",
    "Control sample mean for task of interest:",
    "Control sample SD for task of interest:",
    " Case's score on task of interest:",
    " ",
    " ",
};
