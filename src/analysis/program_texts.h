#pragma once

// Texts that both front ends (the desktop program and the command line)
// show or write, kept in one place so that they cannot drift apart.

// The program's title: the worksheet's caption, the results viewer's
// caption after "Results viewer: ", and the third line of every report.
inline constexpr const char* kProgramTitle =
    "Vornex.exe: Builds a multiple regression equation and uses it to make inferences "
    "concerning a case";

// Name of the saved summary-statistics file.
inline constexpr const char* kDataFileName = "Vornex.txt";

// Caption of the worksheet's notes label; the report quotes it before the notes.
inline constexpr const char* kNotesCaption = "User's Notes:";

// Shown when the correlation matrix fails the positive-definiteness test.
inline constexpr const char* kNotPositiveDefiniteMessage =
    "Analysis cannot proceed as the correlation matrix is not positive definite: check that "
    "you entered the correct values for the correlations (alternatively it may be that one "
    "variable is linearly dependent on other variables and should be dropped)";
