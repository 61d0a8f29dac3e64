#include "matrix_cell.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <cmath>
#include <memory>

#include "matrix_values.h"

MatrixCell::MatrixCell(int column, int row, QWidget* parent)
    : QLineEdit(parent), m_column(column), m_row(row) {
    setObjectName(QStringLiteral("mat%1x%2").arg(column).arg(row));
}

void MatrixCell::setValue(double value) {
    m_givenText = std::isnan(value) ? QString() : QString::fromStdString(MatrixValueText(value));
    m_given = value;
    m_hasGiven = true;
    setText(m_givenText);
    setCursorPosition(0);
}

std::optional<double> MatrixCell::givenValue() const {
    if (!m_hasGiven || text() != m_givenText) return std::nullopt;
    return m_given;
}

void MatrixCell::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        emit pasteRequested(this);
        event->accept();
        return;
    }
    // A key takes the text to six characters at most, as a length limit
    // would; a longer value that was given keeps its digits until a key
    // would make it longer still.
    const QString before = text();
    const int cursor = cursorPosition();
    QLineEdit::keyPressEvent(event);
    if (text() != before && text().size() > kTypedLength && text().size() > before.size()) {
        setText(before);
        setCursorPosition(cursor);
    }
}

void MatrixCell::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard menu's Paste goes to the form instead of the cell.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { emit pasteRequested(this); });
    }
    menu->exec(event->globalPos());
}
