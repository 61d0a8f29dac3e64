// Writes the example files: FOLDER/memory.txt (the built-in example saved
// as the desktop program saves it), FOLDER/memory-cases.csv, and the
// example equation FOLDER/fluency-equation.txt with its case table
// FOLDER/fluency-cases.csv.
// Usage: cli_generate_examples FOLDER

#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>

#include "analysis_source.h"
#include "equation_file.h"
#include "example_cases.h"
#include "stderr_messages.h"
#include "summary_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: cli_generate_examples FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    StderrMessages messages(std::cerr);
    if (!SaveSummaryFile(folder + "/memory.txt", ExampleEntries(), 4, messages)) return 1;
    if (!SaveEquationFile(folder + "/fluency-equation.txt", FluencyEquationEntries(), 2, messages))
        return 1;
    for (const auto& [name, text] : {std::pair{"/memory-cases.csv", ExampleCasesCsv()},
                                     std::pair{"/fluency-cases.csv", FluencyCasesCsv()}}) {
        std::ofstream cases(folder + name, std::ios::binary);
        cases << text;
        cases.close();
        if (!cases) {
            std::cerr << "Cannot write " << folder << name << "\n";
            return 1;
        }
    }
    return 0;
}
