#include "correlation_matrix_form.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "accessible_names.h"
#include "entry_history.h"
#include "form_helpers.h"
#include "help_window.h"
#include "matrix_buttons.h"
#include "matrix_cell.h"
#include "matrix_values.h"
#include "pasted_matrix.h"
#include "undo_actions.h"
#include "user_messages.h"
#include "window_placement.h"

bool MatrixReturnRequested = false;

namespace {

// The cells' frame: grey, and in the highlight colour while the cell has
// the focus (two pixels wide, one less of padding, so the text stays put).
constexpr const char* kCellStyle =
    "QLineEdit { border: 1px solid #8a8a8a; padding: 0px 3px; background: white; %1 }"
    "QLineEdit:focus { border: 2px solid palette(highlight); padding: 0px 2px; }";

// A cell is as wide as six typed characters such as -0.999, or as the
// longest value given to the form when that is wider; it leaves room
// around the text for its frame, padding and the line edit's own
// margins, and for the text cursor.
QSize cellSize(const QFont& font, const QString& longestGiven = {}) {
    const QFontMetrics metrics(font);
    const int widest = std::max({metrics.horizontalAdvance(QStringLiteral("-0.999")),
                                 metrics.horizontalAdvance(QStringLiteral("-0.000")),
                                 metrics.horizontalAdvance(longestGiven)});
    return {widest + 2 * (1 + 3 + 2) + 4, metrics.height() + 8};
}

// A cell given no value (a correlation the caller does not have) is empty
// and must be filled before Continue goes on.
constexpr const char* kMissingValueMessage =
    "INPUT ERROR\r\rNo value has been entered in this cell.";

std::function<void(SqMatFrm&)>& shownHook() {
    static std::function<void(SqMatFrm&)> hook;
    return hook;
}

}  // namespace

void SqMatFrm::runWhenShown(std::function<void(SqMatFrm&)> hook) {
    shownHook() = std::move(hook);
}

SqMatFrm::SqMatFrm(const CorrelationMatrixBuffer& shown, MatrixDimensions dimensions,
                   const QString& caption, QWidget* owner, bool lowerTriangle,
                   UserMessages& messages, const QStringList& variableNames)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_buffer(shown),
      m_dimensions(dimensions),
      m_lowerTriangle(lowerTriangle),
      m_messages(messages) {
    setObjectName(QStringLiteral("SqMatFrm"));
    setWindowTitle(caption);
    setModal(true);
    setSizeGripEnabled(false);
    FormHelpers::drawFocusAlways(this);
    MatrixReturnRequested = false;

    // The cells with their headings scroll when the form cannot show them
    // all; the buttons stay below them in view.
    QWidget* cellPanel = buildCellPanel(variableNames);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("cellScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(cellPanel);
    QWidget* buttonPanel = buildButtonPanel();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 5, 7, 7);
    layout->setSpacing(12);
    layout->addWidget(scroller, 1);
    layout->addWidget(buttonPanel, 0);

    const QSize cells = cellPanel->sizeHint();
    const QSize buttons = buttonPanel->sizeHint();
    m_preferredSize = QSize(std::max(cells.width(), buttons.width()) + 14,
                            cells.height() + buttons.height() + 12 + 12);
    setMinimumSize(buttons.width() + 14,
                   buttons.height() + 12 + 12 + cellSize(font()).height() * 3);
    resize(m_preferredSize);
    WindowPlacement::manage(this, [this] { return m_preferredSize; });

    // F1 opens the help here as on the other forms.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] { DesktopHelp::showHelp(this); });
    addAction(help);

    // Undo and Redo over the editable cells: typed values, pasted blocks
    // and Clear Data.
    auto* history = new EntryHistory(this);
    for (int r = 1; r <= m_dimensions.Rows; ++r)
        for (int c = 1; c <= m_dimensions.Columns; ++c)
            if (MatrixCell* editable = cell(c, r); editable != nullptr && r != c)
                history->addBox(editable);
    m_undo = new UndoActions(this);
    m_undo->addHistory(history);

    if (m_firstEditable != nullptr) m_firstEditable->setFocus();
}

QWidget* SqMatFrm::buildCellPanel(const QStringList& variableNames) {
    const int columns = m_dimensions.Columns;
    const int rows = m_dimensions.Rows;
    m_cells.assign(static_cast<std::size_t>(columns),
                   std::vector<MatrixCell*>(static_cast<std::size_t>(rows), nullptr));
    // The longest value the cells will show decides their width.
    QString longest;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            if (m_lowerTriangle && c > r) continue;
            const double value = m_buffer(c, r);
            const QString text =
                std::isnan(value) ? QString() : QString::fromStdString(MatrixValueText(value));
            if (text.size() > longest.size()) longest = text;
        }
    const QSize size = cellSize(font(), longest);
    const auto heading = [&variableNames](int v, const QString& separator) {
        const QString name = variableNames.value(v - 1).trimmed();
        return name.isEmpty() ? QString::number(v) : QString::number(v) + separator + name;
    };

    QFrame* panel = FormHelpers::makePanel(nullptr, {}, false, QStringLiteral("cellPanel"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 10, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // Column headings over the columns: the number above the name.
    for (int c = 1; c <= columns; ++c) {
        QLabel* label = FormHelpers::makeLabel(panel, heading(c, QStringLiteral("\n")), {},
                                               QStringLiteral("columnHeading%1").arg(c));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(label, 0, c, Qt::AlignHCenter | Qt::AlignBottom);
    }
    // Row headings beside the rows: the number and the name, on the row's
    // centre line.
    for (int r = 1; r <= rows; ++r) {
        QLabel* label = FormHelpers::makeLabel(panel, heading(r, QStringLiteral("  ")), {},
                                               QStringLiteral("rowHeading%1").arg(r));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedHeight(size.height());
        grid->addWidget(label, r, 0, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Created row by row, left to right: that is their tab order.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (m_lowerTriangle && c > r) continue;
            auto* cell = new MatrixCell(c, r, panel);
            cell->setFixedSize(size);
            cell->setValue(m_buffer(c, r));
            cell->setAccessibleName(AccessibleNames::matrixCell(
                AccessibleNames::variableName(variableNames.value(c - 1), c),
                AccessibleNames::variableName(variableNames.value(r - 1), r)));
            if (r == c) {
                // The diagonal is shown in blue, cannot be edited and is
                // passed over by the Tab key.
                cell->setStyleSheet(
                    QString::fromLatin1(kCellStyle).arg(QStringLiteral("color: blue;")));
                cell->setReadOnly(true);
                cell->setFocusPolicy(Qt::ClickFocus);
            } else {
                cell->setStyleSheet(QString::fromLatin1(kCellStyle).arg(QString()));
                if (m_firstEditable == nullptr) m_firstEditable = cell;
            }
            connect(cell, &MatrixCell::pasteRequested, this, [this](MatrixCell* target) {
                FormHelpers::runGuarded(
                    m_messages, [&] { pasteText(target, QGuiApplication::clipboard()->text()); });
            });
            grid->addWidget(cell, r, c, Qt::AlignCenter);
            m_cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)] = cell;
        }
    }
    // Spare room goes to the right and below, not between the cells.
    grid->setColumnStretch(columns + 1, 1);
    grid->setRowStretch(rows + 1, 1);
    return panel;
}

QWidget* SqMatFrm::buildButtonPanel() {
    QFrame* panel = FormHelpers::makePanel(nullptr, {}, true, QStringLiteral("buttonPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(9, 6, 9, 6);
    row->setSpacing(39);
    auto* proceed = new MatrixButton(panel);
    auto* clear = new ClearMatrixButton(panel);
    auto* back = new ReturnMatrixButton(panel);
    // The buttons come after the cells in the tab order.
    for (QPushButton* button : {static_cast<QPushButton*>(proceed),
                                static_cast<QPushButton*>(clear), static_cast<QPushButton*>(back)})
        row->addWidget(button);
    row->addStretch(1);
    connect(proceed, &QPushButton::clicked, this, [this] { continueMatrix(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearMatrix(); });
    connect(back, &QPushButton::clicked, this, [this] { returnToWorksheet(); });
    return panel;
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
            // A value given to the cell counts with every digit it has as
            // long as its text is unchanged; typed text is read.
            std::optional<double> value = target->givenValue();
            if (value && std::isnan(*value)) {
                m_messages.ShowWarning(kMissingValueMessage);
                value.reset();
            } else if (value) {
                if (!CheckMatrixValueRange(*value, r == c, m_messages)) value.reset();
            } else {
                value = CheckMatrixCellText(text, r == c, m_messages);
            }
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
    if (IsSingleValuePaste(raw)) {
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
            editable->setValue(pasted.At(r, c));
        }
    }
}

void SqMatFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownHook()) {
        QTimer::singleShot(0, this, [this] {
            auto hook = std::exchange(shownHook(), {});
            if (hook) hook(*this);
        });
    }
}

void SqMatFrm::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the form as Return to Worksheet does (the form is a
    // dialog, and Escape is how a dialog is left without accepting it).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        returnToWorksheet();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<CorrelationMatrixBuffer> EditCorrelationMatrix(
    const CorrelationMatrixBuffer& shown, MatrixDimensions dimensions, const QString& caption,
    QWidget* owner, bool lowerTriangle, UserMessages& messages, const QStringList& variableNames) {
    const auto fits = [](int n) { return n >= 1 && n <= CorrelationMatrixBuffer::kSize; };
    if (!fits(dimensions.Columns) || !fits(dimensions.Rows))
        throw std::runtime_error(
            "The correlation matrix form takes from 1 to 50 columns and rows.");
    // The form and its copy of the matrix are large: kept off the stack.
    auto form = std::make_unique<SqMatFrm>(shown, dimensions, caption, owner, lowerTriangle,
                                           messages, variableNames);
    // Only Continue accepts; however else the loop ends, nothing was accepted.
    if (form->exec() != QDialog::Accepted) {
        MatrixReturnRequested = true;
        return std::nullopt;
    }
    return form->values();
}

std::optional<DoubleMatrix> EditMatrixBlock(const DoubleMatrix& shown, int n,
                                            const QString& caption, QWidget* owner,
                                            UserMessages& messages, const QStringList& names) {
    auto buffer = std::make_unique<CorrelationMatrixBuffer>();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) (*buffer)(i, j) = shown(i, j);
    const std::optional<CorrelationMatrixBuffer> accepted = EditCorrelationMatrix(
        *buffer, MatrixDimensions{n, n}, caption, owner, true, messages, names);
    if (!accepted) return std::nullopt;
    DoubleMatrix result = shown;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) result(i, j) = (*accepted)(i, j);
    return result;
}
