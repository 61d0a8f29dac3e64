#pragma once

// Questions the desktop forms ask before the user's work is lost. Each is
// asked with No as the default answer.

// Exit, from the worksheet or the viewer.
inline constexpr const char* kExitQuestion = "Exit from program?";
// Exit while the viewer holds reports that were not saved.
inline constexpr const char* kExitUnsavedQuestion =
    "The results viewer holds reports that have not been saved; they will be lost.\r"
    "Exit from program?";
// Clear Results while the reports were not saved.
inline constexpr const char* kClearResultsQuestion =
    "The reports in the results viewer have not been saved.\rClear them?";
// Clear Data on the worksheet.
inline constexpr const char* kClearDataQuestion =
    "Clear Data empties every entry on the worksheet and deletes the saved summary "
    "statistics.\rClear the data?";
