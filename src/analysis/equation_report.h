#pragma once

// The results report of a case analysed against a published regression
// equation: the same heading, notes and results for the case as the
// report of an analysis from summary statistics, preceded by inputs that
// show the equation, its accuracy, the predictors' statistics with the
// case's scores and the predictors' correlations. What the equation does
// not give (the criterion's mean and, unless stated, its SD; the F test;
// the squared semi-partial correlations) has no line.

#include <string>
#include <vector>

#include "published_equation.h"

// Appends one complete report to lines, starting with the separator rule
// when lines already holds a line, as AppendReport does. A number that
// cannot be printed raises EAnalysisError and leaves lines as they were.
void AppendEquationReport(std::vector<std::string>& lines, const std::string& programTitle,
                          const std::string& notesCaption, const PublishedEquation& equation,
                          const EquationOutcome& outcome);
