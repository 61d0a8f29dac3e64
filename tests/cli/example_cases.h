#pragma once

// The made-up case table shipped as examples/memory-cases.csv: a header and
// 300 plausible cases around the built-in example (Memory, Age, Education,
// Vocabulary), drawn with a fixed seed. The first case is the example's
// own case. Kept as code so that the committed file can be checked
// against it and regenerated (cli_generate_examples).

#include <string>

std::string ExampleCasesCsv();
