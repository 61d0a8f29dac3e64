#pragma once

#include <QLineEdit>

#include <optional>

// One cell of the correlation matrix form: an edit box named
// "mat<column>x<row>", with the tag that records a zero the user has
// accepted. A key may not make the text longer than six characters; a
// value given to the cell (from the caller's matrix or a pasted block)
// shows every digit it has (MatrixValueText), and as long as its text is
// not changed the cell holds that value itself, not what its text would
// parse to. A paste (Ctrl+V or the context menu's Paste) is handed to the
// form, which may fill the whole matrix from it.
class MatrixCell : public QLineEdit {
    Q_OBJECT

public:
    MatrixCell(int column, int row, QWidget* parent);

    int column() const { return m_column; }
    int row() const { return m_row; }
    bool onDiagonal() const { return m_column == m_row; }

    // The most characters a key may make the text.
    static constexpr int kTypedLength = 6;

    // Shows value (empty for a missing value, NaN) and keeps it as the
    // cell's value until its text changes.
    void setValue(double value);
    // The value given by setValue while the text is still the one it
    // showed; nothing once the text has changed (then the text is what
    // the cell holds).
    std::optional<double> givenValue() const;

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
    bool m_hasGiven = false;
    double m_given = 0.0;
    QString m_givenText;
};
