#pragma once

// Questions the desktop forms ask before the user's work is lost. Each is
// asked with No as the default answer. Exit's, plain or naming the unsaved
// reports (kExitQuestion, kExitUnsavedQuestion), are kept with the questions
// on the worksheet's unsaved changes.

#include "worksheet_changes.h"

// Clear Results while the reports were not saved.
inline constexpr const char* kClearResultsQuestion =
    "The reports in the results viewer have not been saved.\rClear them?";
// Clear Data on the worksheet.
inline constexpr const char* kClearDataQuestion =
    "Clear Data empties every entry on the worksheet and deletes the saved summary "
    "statistics.\rClear the data?";
