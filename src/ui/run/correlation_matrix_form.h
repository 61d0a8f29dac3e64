#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "worksheet_entries.h"

class MatrixCell;
class QWidget;
class UndoActions;
class UserMessages;

// The caller's matrix store: 50 x 50 double-precision reals, indexed from
// 1; element (a, b) is the ((a - 1) * 50 + b)-th value.
struct CorrelationMatrixBuffer {
    static constexpr int kSize = 50;
    std::array<double, kSize * kSize> Values{};

    double& operator()(int a, int b) {
        return Values[static_cast<std::size_t>((a - 1) * kSize + (b - 1))];
    }
    double operator()(int a, int b) const {
        return Values[static_cast<std::size_t>((a - 1) * kSize + (b - 1))];
    }
};

// The number of columns and of rows of the form, each from 1 to 50.
struct MatrixDimensions {
    int Columns = 0;
    int Rows = 0;
};

// The form's own record of how it was last closed: true once Return to
// Worksheet (or any other way but Continue) has left it; false when the
// form opens and after a successful Continue. The matrix accepted is what
// EditCorrelationMatrix returns.
extern bool MatrixReturnRequested;

// The run-time correlation matrix form "SqMatFrm": a square of edit cells
// (the lower triangle in lower-triangle mode) showing the buffer's values
// with "%5.3f", or with every digit a value has when three decimals would
// round it (MatrixValueText); a value the user leaves as shown is taken
// as given, not as its text reads, and a missing one (NaN) is shown empty
// and must be entered. The cell in row r and column c shows and receives
// element (c, r). Each row and column is headed by its variable's number and name.
// Cells are sized for the form's font; a matrix larger than the screen
// scrolls. Built and discarded by one call of EditCorrelationMatrix.
class SqMatFrm : public QDialog {
    Q_OBJECT

public:
    // variableNames: the name of variable 1, 2, ... for the headings; a
    // missing or empty name leaves the number alone.
    // shown: the values the cells open on; the form works on its own copy.
    SqMatFrm(const CorrelationMatrixBuffer& shown, MatrixDimensions dimensions,
             const QString& caption, QWidget* owner, bool lowerTriangle, UserMessages& messages,
             const QStringList& variableNames = {});

    // The values after Continue: every displayed value as accepted,
    // mirrored in lower-triangle mode; the rest as shown.
    const CorrelationMatrixBuffer& values() const { return m_buffer; }

    // The cell in row r and column c, or nullptr where there is none.
    MatrixCell* cell(int column, int row) const;

    // The button actions.
    // Continue: checks the cells column by column, top to bottom; stops at
    // the first failing cell with the focus there; accepts the form when
    // every cell has passed.
    void continueMatrix();
    // Clear Data: after a Yes, sets every cell below the diagonal to 0.000.
    void clearMatrix();
    // Return to Worksheet: leaves without checking or storing anything.
    void returnToWorksheet();

    // Fills the editable cells from a block of numbers in text (see
    // ParsePastedMatrix); a single value is pasted into cell as usual.
    // Refused text draws a warning and changes no cell.
    void pasteText(MatrixCell* cell, const QString& text);

    // Undo and Redo of the cells' texts.
    UndoActions& undoActions() const { return *m_undo; }

    // Runs hook once, the next time a form is on screen inside its modal
    // loop (for tests, which drive the form from there).
    static void runWhenShown(std::function<void(SqMatFrm&)> hook);

    // Leaving the form by any other way than Continue (the window
    // manager's close) counts as Return to Worksheet.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildCellPanel(const QStringList& variableNames);
    QWidget* buildButtonPanel();
    void focusCell(MatrixCell* cell);

    CorrelationMatrixBuffer m_buffer;
    MatrixDimensions m_dimensions;
    bool m_lowerTriangle;
    UserMessages& m_messages;
    // Cells by [column - 1][row - 1]; nullptr above the diagonal in
    // lower-triangle mode.
    std::vector<std::vector<MatrixCell*>> m_cells;
    MatrixCell* m_firstEditable = nullptr;
    // The size that shows the whole form without scrolling.
    QSize m_preferredSize;
    UndoActions* m_undo = nullptr;
};

// Builds the form with caption as an owned window of owner, opened on the
// values of shown, shows it modally and returns when it has closed: the
// matrix accepted by Continue (every displayed value, mirrored into a full
// symmetric matrix in lower-triangle mode; the rest as shown), or nothing
// when the user went back to the worksheet (MatrixReturnRequested is then
// true as well). Raises std::runtime_error for dimensions outside 1 to 50.
std::optional<CorrelationMatrixBuffer> EditCorrelationMatrix(const CorrelationMatrixBuffer& shown,
                                                             MatrixDimensions dimensions,
                                                             const QString& caption, QWidget* owner,
                                                             bool lowerTriangle,
                                                             UserMessages& messages,
                                                             const QStringList& variableNames = {});

// How both worksheet pages ask for a correlation matrix: the form, in
// lower-triangle mode, opened on the top-left n x n block of shown and
// headed by the variables' names; the accepted block in a copy of shown,
// or nothing when the user went back to the worksheet.
std::optional<DoubleMatrix> EditMatrixBlock(const DoubleMatrix& shown, int n,
                                            const QString& caption, QWidget* owner,
                                            UserMessages& messages, const QStringList& names);
