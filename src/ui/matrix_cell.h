#pragma once

#include <QLineEdit>

// One cell of the correlation matrix form: an edit box of at most six
// characters named "mat<column>x<row>", with the tag that records a zero
// the user has accepted. A paste (Ctrl+V or the context menu's Paste) is
// handed to the form, which may fill the whole matrix from it.
class MatrixCell : public QLineEdit {
    Q_OBJECT

public:
    MatrixCell(int column, int row, QWidget* parent);

    int column() const { return m_column; }
    int row() const { return m_row; }
    bool onDiagonal() const { return m_column == m_row; }

    // 0 when built; 1 once the user has accepted "0.000" in the cell.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void pasteRequested(MatrixCell* cell);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_column;
    int m_row;
    int m_tag = 0;
};
