#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid_paste.h"

class QLineEdit;
class UserMessages;

// The worksheet's summary-statistics grid grdData: a number column (Var
// No., not editable) and the columns Variable Name, Mean, SD and Case's
// Score, one row per variable, no heading row (the headings are labels
// above it). Cells are edited in place, with the editor shown whenever
// the grid has the focus; Tab moves from cell to cell, and from the last
// cell (Shift+Tab: the first) on to the next control of the form. The
// Mean, SD and Case's Score columns take numeric keys only and at most six
// characters, also when pasted or dropped; a key that makes a name 13
// characters or longer draws a warning, once.
//
// Columns are at least 75 pixels wide and rows 20 high, and wider or
// higher where the grid's font needs it for a 13-character name and a
// six-character number.
//
// Rows beyond the row count are hidden, not emptied: their texts come
// back when the row count grows again.
//
// A block copied from a spreadsheet (rows on lines, values separated by
// tabs) and pasted into the grid fills it from the current cell, when
// every value passes its column's rules; otherwise it is refused whole
// with a warning that names the value, and the grid is unchanged.
//
// The published equation's grid is the same grid with one more numeric
// column (the coefficients), and cells that a row does not use made
// fixed: not editable, drawn as disabled, passed over by Tab.
//
// The cell being edited is framed in the platform's focus colour. Each
// cell is named for a screen reader by its column and its row's variable
// ("Mean of Age", "Case's score on Memory"); the columns by their
// headings.
class SummaryGrid : public QTableWidget {
    Q_OBJECT

public:
    // The summary-statistics grid's columns, the number column included,
    // and the most any grid has.
    static constexpr int kColumnCount = 5;
    static constexpr int kMaxColumnCount = 6;
    static constexpr int kDefaultColumnWidth = 75;
    static constexpr int kDefaultRowHeight = 20;
    // The longest name that draws no warning, and the longest number.
    static constexpr int kNameLength = 12;
    static constexpr int kNumberLength = 6;

    // columnCount: the number column, the name column and 3 or 4 numeric
    // columns.
    SummaryGrid(UserMessages& messages, QWidget* parent, int columnCount = kColumnCount);

    int gridRowCount() const { return rowCount(); }
    // Makes the cell fixed, in every row count.
    void setCellFixed(int column, int row);
    // The headings of columns 1 on, as a refused paste names them (the
    // summary-statistics grid's by default); one per column.
    void setColumnHeadings(std::vector<std::string> headings);
    // The column's tooltip and accessible description (column >= 1).
    void setColumnDescription(int column, const QString& description);
    // Cells for which skip answers true are passed over by Tab and
    // Shift+Tab (still editable by a click or the arrow keys).
    void setTabSkip(std::function<bool(int column, int row)> skip) { m_tabSkip = std::move(skip); }
    // What a screen reader calls cell (column, row).
    QString accessibleCellName(int column, int row) const;
    // The width column c is given for the grid's font (the last column may
    // be drawn wider, taking up what the grid's frame leaves over).
    int fittedColumnWidth(int column) const {
        return m_fittedWidths[static_cast<std::size_t>(column)];
    }
    // The numeric columns take numbers in full instead of six characters
    // (NumericKeys::setFullNumbers), pasted blocks included.
    void setFullNumbers(bool full) { m_fullNumbers = full; }

    // Sets the number of rows shown (at least 1), keeping every text.
    void setGridRowCount(int rows);

    // The text of cell (column, row), also for hidden rows; the text being
    // typed in an open editor counts once committed (commitEditor).
    QString cell(int column, int row) const;
    // The same, with the text of an open editor as it stands, without
    // committing it.
    QString liveCell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // The same, and an editor open on that cell shows the new text.
    void replaceCell(int column, int row, const QString& text);
    // Rows held, shown or hidden.
    int storedRowCount() const { return static_cast<int>(m_texts.size()); }

    // Commits the text of an open editor to its cell.
    void commitEditor();
    // The open editor, or nullptr.
    QLineEdit* activeEditor() const { return m_editor; }

    // Makes (column, row) the current cell without taking the focus.
    void setCurrentGridCell(int column, int row);
    // Gives the grid the focus, makes (column, row) current and opens the
    // cell's editor.
    void focusGridCell(int column, int row);

    // Opens the current cell's editor when the grid has the focus and no
    // editor is open.
    void ensureEditor();

    // grdDataKeyUp's length checks on the current cell, after a key whose
    // press reached the grid: a number that the key changed and left
    // longer than six characters is cut (a key that changes nothing, such
    // as an arrow or Tab, cuts nothing); a name that the key made 13
    // characters or longer draws a warning.
    void checkCurrentCellLength();

    // Pastes a block (text holding tabs or line breaks between its values)
    // from the current cell on, or refuses it whole with a beep and a
    // warning. True when the block was entered.
    bool pasteBlock(const QString& text);

signals:
    // A cell's text changed: typed, committed, pasted or set.
    void textsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class SummaryGridDelegate;
    void editorCreated(QLineEdit* editor);
    // Column widths and row height for the grid's font.
    void fitToFont();
    // Notes a key press in the grid: the key release that follows checks
    // the lengths (a release whose press went elsewhere, such as to the
    // message box it closed, does not).
    void notePress();
    // Tab on the last cell or Shift+Tab on the first: closes the editor
    // and moves the focus on to the form's next (or previous) control.
    // False when the current cell is not at that end.
    bool leaveAtEnd(bool forward);
    int lastEditableRow() const { return rowCount() - 1; }
    bool hasFocusWithin() const;
    bool isFixed(int column, int row) const;
    void storeItemText(QTableWidgetItem* item);
    QTableWidgetItem* makeItem(int column, int row);
    // After a message box took the focus: back to the grid, editing the
    // same cell with the caret at the end.
    void resumeEditing();
    // Ctrl+V (or the context menu's Paste) with a block on the clipboard:
    // the block paste. False when the clipboard holds a single value.
    bool pasteClipboardBlock();
    void showEditorMenu(QContextMenuEvent* event);
    // A single value for the name cell being edited (a paste, a drop or
    // the middle button's selection): inserted at the caret as PastedName
    // tidies it, or refused with a beep and its warning, the cell as it
    // was. True when inserted.
    bool insertName(const QString& text);
    // The editor's events that bring text into a name cell other than the
    // typed keys; true when handled here.
    bool filterNameEvent(QEvent* event);
    // The column's heading (column 0: "Var No.").
    QString heading(int column) const;
    // Gives every shown cell and the column headers their names.
    void updateAccessibleNames();
    void nameItem(QTableWidgetItem* item, int column, int row) const;
    bool isTabStop(int column, int row) const;

    UserMessages& m_messages;
    int m_columnCount;
    // Texts of every row ever held, columns 0 to m_columnCount - 1.
    std::vector<std::array<QString, kMaxColumnCount>> m_texts;
    // Fixed cells besides the number column: {column, row}.
    std::vector<std::pair<int, int>> m_fixedCells;
    // The columns' headings from column 1 on, as messages name them.
    std::vector<std::string> m_headings = SummaryGridHeadings();
    std::array<QString, kMaxColumnCount> m_descriptions;
    std::function<bool(int, int)> m_tabSkip;
    QPointer<QLineEdit> m_editor;
    bool m_filling = false;
    bool m_fullNumbers = false;
    QColor m_cellBackground;
    std::array<int, kMaxColumnCount> m_fittedWidths{};
    // The key press that a release is checked for: its cell and the cell's
    // text before it.
    bool m_pressPending = false;
    int m_pressRow = -1;
    int m_pressColumn = -1;
    QString m_textBeforePress;
};
