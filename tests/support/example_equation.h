#pragma once

// The example published equation, examples/fluency-equation.txt: Fluency
// = 28.4 - 0.21 Age + 1.65 Education, s_e 10.2 on N = 212, the case's
// scores 24, 71 and 16, the predictors' correlation -0.24. Tests of every
// layer that use the example take it from here.

#include "equation_entries.h"

inline EquationEntries FluencyEquationEntries() {
    EquationEntries e;
    e.PredictorCountText = "2";
    e.SampleSizeText = "212";
    e.InterceptText = "28.4";
    e.StandardErrorText = "10.2";
    e.Grid = {{"Fluency", "", "", "", "24"},
              {"Age", "-0.21", "58.3", "14.9", "71"},
              {"Education", "1.65", "12.6", "3.1", "16"}};
    e.Matrix(1, 2) = e.Matrix(2, 1) = -0.24;
    return e;
}
