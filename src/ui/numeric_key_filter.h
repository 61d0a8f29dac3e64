#pragma once

class QKeyEvent;
class QLineEdit;
class UserMessages;

// Key handling shared by the numeric boxes of the worksheet and the
// numeric grid cells.
namespace NumericKeys {

// Passes a key press in a numeric line edit through FilterNumericKey. Keys
// that type no character (arrows, Delete, function keys) pass untouched.
// Returns true when the event has been handled here: either the key was
// dropped (FilterNumericKey warned) or a comma was typed as a full stop.
// edit may be destroyed while the warning is shown (a grid editor closes
// when it loses the focus); the caller must not rely on it afterwards.
bool filterKeyPress(QKeyEvent* event, QLineEdit* edit, UserMessages& messages);

// The character the key types, as FilterNumericKey sees it: the key's
// text when it is one ASCII character, '?' for any other single character
// (so that it is refused), '\0' when the key types nothing.
char typedCharacter(const QKeyEvent* event);

}  // namespace NumericKeys
