#include "correlation_matrix_form.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "form_helpers.h"
#include "matrix_buttons.h"
#include "matrix_cell.h"
#include "matrix_values.h"
#include "pasted_matrix.h"
#include "text_format.h"
#include "user_messages.h"

bool MatrixReturnRequested = false;

namespace {

// Client area: the form is 800 x 600 outside, less a 4-pixel border on
// each side and a 26-pixel title bar.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 566;
constexpr int kCellWidth = 37;
constexpr int kCellHeight = 16;

// A thin border and no padding leave the most room for the text in a
// 37-pixel cell; the rule is closed by the caller.
constexpr const char* kCellStyle =
    "QLineEdit { border: 1px solid #8a8a8a; padding: 0px; background: white; ";

// The widest text a cell shows is six characters such as -0.999. The
// font is the form's, condensed where such a face exists, at the largest
// size from 11 pixels down at which that text fits the cell.
QFont fittingCellFont(const QFont& base) {
    // Room inside the cell: 37 pixels less the 1-pixel border and the line
    // edit's own 2-pixel margin on each side, and 1 pixel for the text
    // cursor after the last character (without it a focused cell scrolls
    // its minus sign out of view).
    constexpr int kRoom = kCellWidth - 2 - 4 - 1;
    QFont font(base);
    font.setStretch(QFont::Condensed);
    for (int size = 11; size >= 8; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(QStringLiteral("-0.999")) <= kRoom) break;
    }
    return font;
}

std::function<void(SqMatFrm&)>& shownHook() {
    static std::function<void(SqMatFrm&)> hook;
    return hook;
}

}  // namespace

void SqMatFrm::runWhenShown(std::function<void(SqMatFrm&)> hook) {
    shownHook() = std::move(hook);
}

SqMatFrm::SqMatFrm(CorrelationMatrixBuffer& buffer, MatrixDimensions dimensions,
                   const QString& caption, QWidget* owner, bool lowerTriangle,
                   UserMessages& messages)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_buffer(buffer),
      m_dimensions(dimensions),
      m_lowerTriangle(lowerTriangle),
      m_messages(messages) {
    setObjectName(QStringLiteral("SqMatFrm"));
    setWindowTitle(caption);
    setModal(true);
    MatrixReturnRequested = false;

    const int columns = dimensions.Columns;
    const int rows = dimensions.Rows;
    // The cell panel holds the row and column numbers; it grows (and the
    // button panel moves down) only for matrices too large for the form,
    // which then scrolls.
    const int cellPanelWidth = std::max(780, columns * kCellWidth + 30);
    const int cellPanelHeight = std::max(483, rows * kCellHeight + 80);
    const int buttonPanelTop = 5 + cellPanelHeight + 12;
    const int contentWidth = std::max(kClientWidth, 7 + cellPanelWidth + 5);
    const int contentHeight = std::max(kClientHeight, buttonPanelTop + 49 + 17);

    setFixedSize(kClientWidth, kClientHeight);
    auto* scroller = new QScrollArea(this);
    scroller->setGeometry(0, 0, kClientWidth, kClientHeight);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setHorizontalScrollBarPolicy(contentWidth > kClientWidth ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(contentHeight > kClientHeight ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(contentWidth, contentHeight);
    scroller->setWidget(content);

    QFrame* cellPanel =
        FormHelpers::makePanel(content, QRect(7, 5, cellPanelWidth, cellPanelHeight));
    FormHelpers::makePanel(content, QRect(7, buttonPanelTop, 780, 49), true);

    // Column numbers under the last row, row numbers beside each row
    // (positions inside the cell panel).
    for (int c = 1; c <= columns; ++c) {
        QLabel* label =
            FormHelpers::makeLabel(cellPanel, QString::number(c),
                                   QRect(c * kCellWidth + 7, rows * kCellHeight + 60, 15, 16));
        label->setAlignment(Qt::AlignCenter);
    }
    for (int r = 1; r <= rows; ++r) {
        QLabel* label = FormHelpers::makeLabel(cellPanel, QString::number(r),
                                               QRect(7, r * kCellHeight + 34, 15, 16));
        label->setAlignment(Qt::AlignCenter);
    }

    buildCells(content);

    // The buttons come after the cells in the tab order.
    const int buttonTop = buttonPanelTop + 6;
    for (QPushButton* button : {static_cast<QPushButton*>(new MatrixButton(this, content)),
                                static_cast<QPushButton*>(new ClearMatrixButton(this, content)),
                                static_cast<QPushButton*>(new ReturnMatrixButton(this, content))})
        button->move(button->x(), buttonTop);

    if (m_firstEditable != nullptr) m_firstEditable->setFocus();
}

void SqMatFrm::buildCells(QWidget* content) {
    const int columns = m_dimensions.Columns;
    const int rows = m_dimensions.Rows;
    m_cells.assign(static_cast<std::size_t>(columns),
                   std::vector<MatrixCell*>(static_cast<std::size_t>(rows), nullptr));
    const QFont cellFont = fittingCellFont(font());

    // Created row by row, left to right: that is their tab order.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (m_lowerTriangle && c > r) continue;
            auto* cell = new MatrixCell(c, r, content);
            cell->setGeometry(c * kCellWidth - 4, r * kCellHeight + 34, kCellWidth, kCellHeight);
            cell->setFont(cellFont);
            cell->setText(QString::fromStdString(FormatText("%5.3f", {m_buffer(c, r)})));
            cell->setCursorPosition(0);
            if (r == c) {
                // The diagonal is shown in blue, cannot be edited and is
                // passed over by the Tab key.
                cell->setStyleSheet(QString::fromLatin1(kCellStyle) +
                                    QStringLiteral("color: blue; }"));
                cell->setReadOnly(true);
                cell->setFocusPolicy(Qt::ClickFocus);
            } else {
                cell->setStyleSheet(QString::fromLatin1(kCellStyle) + QStringLiteral("}"));
                if (m_firstEditable == nullptr) m_firstEditable = cell;
            }
            connect(cell, &MatrixCell::pasteRequested, this, [this](MatrixCell* target) {
                FormHelpers::runGuarded(
                    m_messages, [&] { pasteText(target, QGuiApplication::clipboard()->text()); });
            });
            m_cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)] = cell;
        }
    }
}

MatrixCell* SqMatFrm::cell(int column, int row) const {
    if (column < 1 || column > m_dimensions.Columns || row < 1 || row > m_dimensions.Rows)
        return nullptr;
    return m_cells[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
}

void SqMatFrm::focusCell(MatrixCell* target) {
    target->setFocus();
    target->selectAll();
}

void SqMatFrm::continueMatrix() {
    // Column by column, and within a column from the top down.
    for (int c = 1; c <= m_dimensions.Columns; ++c) {
        for (int r = 1; r <= m_dimensions.Rows; ++r) {
            if (m_lowerTriangle && r < c) continue;
            MatrixCell* target = cell(c, r);
            const std::string text = target->text().toStdString();
            const auto value = CheckMatrixCellText(text, r == c, m_messages);
            if (!value) {
                focusCell(target);
                return;
            }
            if (r != c && text == "0.000" && target->tag() == 0) {
                const std::string question = "Do you want continue with cell (" +
                                             std::to_string(r) + "," + std::to_string(c) +
                                             ") set to the default value of '0.000'?";
                if (!m_messages.AskConfirmation(question)) {
                    focusCell(target);
                    return;
                }
                target->setTag(1);
            }
            m_buffer(c, r) = *value;
            if (m_lowerTriangle) m_buffer(r, c) = *value;
        }
    }
    accept();
}

void SqMatFrm::clearMatrix() {
    if (!m_messages.AskConfirmation("Clear data from matrix ?")) return;
    for (int c = 1; c <= m_dimensions.Columns; ++c) {
        for (int r = c + 1; r <= m_dimensions.Rows; ++r) {
            if (MatrixCell* target = cell(c, r)) target->setText(QStringLiteral("0.000"));
            m_buffer(c, r) = 0.0;
        }
    }
}

void SqMatFrm::returnToWorksheet() {
    reject();
}

void SqMatFrm::reject() {
    MatrixReturnRequested = true;
    QDialog::reject();
}

void SqMatFrm::pasteText(MatrixCell* target, const QString& text) {
    const std::string raw = text.toStdString();
    if (PastedTokenCount(raw) <= 1) {
        // One value: an ordinary paste into the cell.
        target->insert(text.trimmed());
        return;
    }
    if (m_dimensions.Columns != m_dimensions.Rows) {
        m_messages.ShowWarning("A block of numbers can only be pasted into a square matrix.");
        return;
    }
    const PastedMatrix pasted = ParsePastedMatrix(raw, m_dimensions.Rows);
    if (!pasted.Accepted) {
        m_messages.ShowWarning("The pasted text was not entered in the matrix.\r" + pasted.Problem);
        return;
    }
    for (int c = 1; c <= m_dimensions.Columns; ++c) {
        for (int r = 1; r <= m_dimensions.Rows; ++r) {
            MatrixCell* editable = cell(c, r);
            if (editable == nullptr || r == c) continue;
            editable->setText(QString::fromStdString(FormatText("%5.3f", {pasted.At(r, c)})));
            editable->setCursorPosition(0);
        }
    }
}

void SqMatFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormHelpers::centreOnScreen(this);
    if (shownHook()) {
        QTimer::singleShot(0, this, [this] {
            auto hook = std::exchange(shownHook(), {});
            if (hook) hook(*this);
        });
    }
}

void SqMatFrm::keyPressEvent(QKeyEvent* event) {
    // Escape does nothing here: the form is left only through its buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EditCorrelationMatrix(CorrelationMatrixBuffer& buffer, MatrixDimensions dimensions,
                           const QString& caption, QWidget* owner, bool lowerTriangle,
                           UserMessages& messages) {
    const auto fits = [](int n) { return n >= 1 && n <= CorrelationMatrixBuffer::kSize; };
    if (!fits(dimensions.Columns) || !fits(dimensions.Rows))
        throw std::runtime_error(
            "The correlation matrix form takes from 1 to 50 columns and rows.");
    SqMatFrm form(buffer, dimensions, caption, owner, lowerTriangle, messages);
    // Only Continue accepts; however else the loop ends, nothing was accepted.
    if (form.exec() != QDialog::Accepted) MatrixReturnRequested = true;
}
