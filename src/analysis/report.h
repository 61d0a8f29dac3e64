#pragma once

// The results report: a fixed-layout plain-text account of one analysis,
// made for a fixed-pitch font, appended line by line to a list (the
// results viewer's text, a file, or standard output). Numbers always use
// a full stop as the decimal separator.

#include <string>
#include <vector>

#include "analysis_types.h"

// Appends one complete report to lines. When lines already holds a line
// the report starts with a separator rule of 102 underscores, otherwise
// with an empty line. programTitle is the heading, notesCaption the
// caption quoted before the user's notes; predicted and standardError are
// Y-hat and the standard error for an additional case. Names shorter than
// 13 characters are padded to 13; longer ones are printed whole.
void AppendReport(std::vector<std::string>& lines, const std::string& programTitle,
                  const std::string& notesCaption, const SummaryStatistics& stats,
                  const RegressionResults& regression, const CaseResults& results,
                  Extended predicted, Extended standardError);
