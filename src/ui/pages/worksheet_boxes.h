#pragma once

// Rules of the boxes that both worksheet pages (summary statistics and
// published equation) have: the k box, which sizes the grid, and the
// user's notes, which hold at most 250 characters.

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class UserMessages;

namespace WorksheetBoxes {

// The largest k the grid follows: 13 rows.
inline constexpr int kMaximumGridPredictors = 12;

// The k box's change: the k the grid is to follow, or nothing when the
// grid stays as it is. An unreadable text is reported (and selected when
// the key rules flag it), a k above 12 is cut back to 12 with a warning;
// an empty box or a negative k leaves the grid alone.
std::optional<int> predictorCountForGrid(QLineEdit* box, UserMessages& messages);

// The k box's key release: a number above 12 is cut back to 12 with the
// same warning (the change handler has reported any unreadable text).
void capPredictorCount(QLineEdit* box, UserMessages& messages);

// Like a maximum length on the notes box: what goes beyond 250 characters
// is not taken, and the cursor stays where it was.
void limitNotesLength(QPlainTextEdit* notes);

}  // namespace WorksheetBoxes
