#pragma once

// The made-up case table shipped as examples/memory-cases.csv: a header and
// 300 plausible cases around the built-in example (Memory, Age, Education,
// Vocabulary), drawn with a fixed seed. The first case is the example's
// own case. Kept as code so that the committed file can be checked
// against it and regenerated (cli_generate_examples).

#include <string>

#include "example_equation.h"

std::string ExampleCasesCsv();

// The example equation shipped as examples/fluency-equation.txt is
// FluencyEquationEntries() (example_equation.h): a made-up published
// equation predicting a verbal fluency score from age and years of
// education, with one case's scores, typed as a user would type them.

// The made-up case table shipped as examples/fluency-cases.csv: a header
// and 60 cases (Fluency, Age, Education) drawn around the equation with a
// fixed seed; the first is the equation file's own case.
std::string FluencyCasesCsv();
