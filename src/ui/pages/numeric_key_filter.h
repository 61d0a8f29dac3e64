#pragma once

#include <QString>

#include <optional>

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QLineEdit;
class UserMessages;

// Key, paste and drop handling shared by the numeric boxes of the
// worksheet and the numeric grid cells: typed characters pass through
// FilterNumericKey; editing and clipboard shortcuts pass untouched; text
// that arrives whole (a paste or a drop) meets the same rules as typed
// text and the six-character limit, and is refused whole, with the
// message a typed key would draw, when it does not.
namespace NumericKeys {

// The most characters a key, a paste or a drop may make a numeric field.
inline constexpr int kMaximumLength = 6;

// Marks a numeric line edit that takes numbers in full instead of six
// characters (the published-equation page): digits, one point, a minus in
// front, at most 15 significant digits (IsFullNumberText). A key, paste or
// drop that would break that is refused whole with RefuseFullNumber's
// warning; nothing is ever cut.
void setFullNumbers(QLineEdit* edit);
bool takesFullNumbers(const QLineEdit* edit);

// Passes a key press in a numeric line edit through FilterNumericKey. Keys
// that type no character (arrows, Delete, function keys) and shortcuts
// (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z, ...) pass untouched; the Paste shortcut
// pastes through insertChecked. Returns true when the event has been
// handled here: the key was dropped (FilterNumericKey warned), a comma was
// typed as a full stop, or the paste was done or refused. edit may be
// destroyed while a warning is shown (a grid editor closes when it loses
// the focus); the caller must not rely on it afterwards.
bool filterKeyPress(QKeyEvent* event, QLineEdit* edit, UserMessages& messages);

// Handles the other ways text arrives in a numeric line edit: the context
// menu's Paste, the middle mouse button's paste of the selection, and a
// drop. Returns true when the event has been handled here.
bool filterOtherEvent(QEvent* event, QLineEdit* edit, UserMessages& messages);

// The text as it would be inserted at the cursor (over the selection)
// after the checks of insertChecked, or nothing when it is refused (after
// the beep and the warning).
std::optional<QString> checkedText(const QLineEdit* edit, const QString& text,
                                   UserMessages& messages);

// Inserts text at the cursor (over the selection) when every character of
// it is one a typed key may give (blanks and line breaks around it do not
// count; a comma becomes a full stop) and the result holds at most six
// characters. Otherwise it is refused whole, with the beep and the
// warning that a refused key or an entry too long draws, and the field
// keeps its text. True when the text was inserted.
bool insertChecked(QLineEdit* edit, const QString& text, UserMessages& messages);

// The Paste item of a line edit's standard context menu (named
// "edit-paste" by newer Qt versions, found by its text in older ones), or
// nullptr.
QAction* pasteAction(const QMenu* menu);

// True for a key press that is a shortcut rather than a typed character:
// Ctrl, Alt or Meta held (Shift alone types), or one of the standard
// editing sequences.
bool isShortcut(const QKeyEvent* event);

// The character the key types, as FilterNumericKey sees it: the key's
// text when it is one ASCII character, '?' for any other single character
// (so that it is refused), '\0' when the key types nothing or is a
// shortcut.
char typedCharacter(const QKeyEvent* event);

// Everything a numeric box's event filter does: a key press through
// filterKeyPress; at the key's release, when that key changed the text
// and made it longer than six characters, the text cut back with its
// warning and selected (a key that types nothing, such as Tab, an arrow
// or Ctrl+C, cuts nothing, so text from a file keeps its digits); any
// other event through filterOtherEvent. True when the event was handled and is not to reach
// the box.
bool filterNumericBox(QEvent* event, QLineEdit* edit, UserMessages& messages);

}  // namespace NumericKeys
