// Writes the example files: FOLDER/memory.txt (the built-in example saved
// as the desktop program saves it) and FOLDER/memory-cases.csv.
// Usage: cli_generate_examples FOLDER

#include <cstdio>
#include <fstream>
#include <iostream>

#include "analysis_source.h"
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
    std::ofstream cases(folder + "/memory-cases.csv", std::ios::binary);
    cases << ExampleCasesCsv();
    cases.close();
    if (!cases) {
        std::cerr << "Cannot write " << folder << "/memory-cases.csv\n";
        return 1;
    }
    return 0;
}
