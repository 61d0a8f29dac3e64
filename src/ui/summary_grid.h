#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTableWidget>

#include <array>
#include <vector>

class QLineEdit;
class UserMessages;

// The worksheet's summary-statistics grid grdData: a number column (Var
// No., not editable) and the columns Variable Name, Mean, SD and Case's
// Score, one row per variable, no heading row (the headings are labels
// above it). Cells are edited in place, with the editor shown whenever
// the grid has the focus; Tab moves from cell to cell. The Mean, SD and
// Case's Score columns take numeric keys only and at most six characters;
// a name of 13 characters or more draws a warning.
//
// Rows beyond the row count are hidden, not emptied: their texts come
// back when the row count grows again.
class SummaryGrid : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 5;
    static constexpr int kDefaultColumnWidth = 75;
    static constexpr int kDefaultRowHeight = 20;

    SummaryGrid(UserMessages& messages, QWidget* parent);

    int gridRowCount() const { return rowCount(); }
    // Sets the number of rows shown (at least 1), keeping every text.
    void setGridRowCount(int rows);

    // The text of cell (column, row), also for hidden rows; the text being
    // typed in an open editor counts once committed (commitEditor).
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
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

    // grdDataKeyUp's length checks on the current cell (text is the cell's
    // text as it stands, editor included).
    void checkCurrentCellLength();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class SummaryGridDelegate;
    void editorCreated(QLineEdit* editor);
    bool hasFocusWithin() const;
    void storeItemText(QTableWidgetItem* item);
    QTableWidgetItem* makeItem(int column, int row);
    // After a message box took the focus: back to the grid, editing the
    // same cell with the caret at the end.
    void resumeEditing();

    UserMessages& m_messages;
    // Texts of every row ever held, columns 0 to 4.
    std::vector<std::array<QString, kColumnCount>> m_texts;
    QPointer<QLineEdit> m_editor;
    bool m_filling = false;
    QColor m_cellBackground;
};
