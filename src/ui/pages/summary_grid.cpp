#include "summary_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "accessible_names.h"
#include "form_helpers.h"
#include "grid_paste.h"
#include "input_rules.h"
#include "numeric_key_filter.h"
#include "user_messages.h"
#include "worksheet_texts.h"

// Gives the grid a plain line edit as the in-place editor and tells the
// grid about it, so that the grid's key rules see every key typed there.
// Tab on the last cell and Shift+Tab on the first leave the grid (the
// delegate sees the editor's keys before the grid does).
class SummaryGridDelegate : public QStyledItemDelegate {
public:
    explicit SummaryGridDelegate(SummaryGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool control = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (!control && tab) {
                if (m_grid->leaveAtEnd(key->key() == Qt::Key_Tab)) return true;
                // Moving on to the next cell: its release is checked there.
                m_grid->notePress();
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("grdDataEditor"));
        editor->setPalette(QApplication::palette(editor));
        // The editor fills its own background: a frameless line edit would
        // otherwise show the cell's (inactive) selection colour through it.
        editor->setAutoFillBackground(true);
        editor->setFrame(false);
        editor->setAccessibleName(m_grid->accessibleCellName(index.column(), index.row()));
        editor->setAccessibleDescription(index.data(Qt::AccessibleDescriptionRole).toString());
        m_grid->editorCreated(editor);
        return editor;
    }

    // The editor stands inside the focus frame that paint draws.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect.adjusted(kFrame, kFrame, -kFrame, -kFrame));
    }

    // The current cell, while the grid has the focus, is framed in the
    // platform's focus (highlight) colour, so that it stands apart from
    // the fixed cells and from the others.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index != m_grid->currentIndex() || !m_grid->hasFocusWithin() ||
            !(index.flags() & Qt::ItemIsEditable))
            return;
        painter->save();
        QPen pen(m_grid->palette().color(QPalette::Active, QPalette::Highlight));
        pen.setWidth(kFrame);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(
            QRectF(option.rect).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
        painter->restore();
    }

private:
    static constexpr int kFrame = 2;
    SummaryGrid* m_grid;
};

SummaryGrid::SummaryGrid(UserMessages& messages, QWidget* parent, int columnCount)
    : QTableWidget(parent),
      m_messages(messages),
      m_columnCount(std::clamp(columnCount, 2, kMaxColumnCount)) {
    setObjectName(QStringLiteral("grdData"));
    setItemDelegate(new SummaryGridDelegate(this));
    setColumnCount(m_columnCount);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(10);
    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    // The last column takes up the pixels the frame leaves over.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    // A plain one-pixel box in the style's frame colour: unlike the style's
    // own frame, its lines stay visible at fractional scale factors.
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // The grid's fixed size leaves a few pixels below the last row; they
    // take the form's colour rather than looking like an empty row, and
    // the cells keep the white of an edit box.
    QPalette gridPalette = palette();
    m_cellBackground = gridPalette.color(QPalette::Active, QPalette::Base);
    gridPalette.setColor(QPalette::Base, gridPalette.color(QPalette::Active, QPalette::Window));
    // The frame's colour (a plain box is drawn in the foreground role).
    gridPalette.setColor(foregroundRole(), gridPalette.color(QPalette::Active, QPalette::Mid));
    setPalette(gridPalette);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The editor opens when the current cell changes while the grid has
    // the focus (currentChanged), and when a key is typed.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, &SummaryGrid::storeItemText);
    setGridRowCount(1);
    updateAccessibleNames();
    fitToFont();
}

void SummaryGrid::fitToFont() {
    // Room for a text in a cell: the view's text margin on each side and
    // the grid line.
    const QFontMetrics metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const auto room = [&](std::initializer_list<const char*> samples) {
        int widest = 0;
        for (const char* sample : samples)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(sample)));
        return widest + 2 * margin + 1;
    };
    // Thirteen characters of a name as names run, and at least thirteen
    // average characters; six characters of a number.
    const int name = std::max(room({"Verbal Fluenc", "Predictor 10", "Memory (WMS)"}),
                              13 * metrics.averageCharWidth() + 2 * margin + 1);
    const int number = room({"-0.000", "000000", "-00000", "00.000"});
    for (int c = 0; c < m_columnCount; ++c) {
        const int width = c == 0 ? room({"13"}) : c == 1 ? name : number;
        m_fittedWidths[static_cast<std::size_t>(c)] = std::max(kDefaultColumnWidth, width);
        setColumnWidth(c, m_fittedWidths[static_cast<std::size_t>(c)]);
    }
    verticalHeader()->setDefaultSectionSize(std::max(kDefaultRowHeight, metrics.height() + 4));
}

bool SummaryGrid::event(QEvent* event) {
    const bool handled = QTableWidget::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitToFont();
    return handled;
}

QTableWidgetItem* SummaryGrid::makeItem(int column, int row) {
    auto* item = new QTableWidgetItem(
        m_texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    if (column == 0) {
        // The fixed number column: not editable, passed over by Tab and the
        // arrow keys, drawn like a heading.
        item->setFlags(Qt::NoItemFlags);
        item->setForeground(palette().color(QPalette::Active, QPalette::ButtonText));
        item->setBackground(palette().color(QPalette::Active, QPalette::Button));
        item->setTextAlignment(Qt::AlignCenter);
    } else if (isFixed(column, row)) {
        // A cell the row does not use: not editable, passed over by Tab and
        // the arrow keys, drawn as a disabled field (hatched, disabled text).
        item->setFlags(Qt::NoItemFlags);
        item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        item->setBackground(
            QBrush(palette().color(QPalette::Active, QPalette::Mid), Qt::BDiagPattern));
        item->setTextAlignment(Qt::AlignCenter);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        item->setBackground(m_cellBackground);
    }
    nameItem(item, column, row);
    return item;
}

void SummaryGrid::setGridRowCount(int rows) {
    rows = std::max(1, rows);
    commitEditor();
    if (static_cast<int>(m_texts.size()) < rows) m_texts.resize(static_cast<std::size_t>(rows));
    const int oldRows = rowCount();
    m_filling = true;
    setRowCount(rows);
    for (int r = oldRows; r < rows; ++r)
        for (int c = 0; c < m_columnCount; ++c) setItem(r, c, makeItem(c, r));
    m_filling = false;
}

void SummaryGrid::setColumnHeadings(std::vector<std::string> headings) {
    m_headings = std::move(headings);
    updateAccessibleNames();
}

void SummaryGrid::setColumnDescription(int column, const QString& description) {
    if (column < 1 || column >= m_columnCount) return;
    m_descriptions[static_cast<std::size_t>(column)] = description;
    updateAccessibleNames();
}

QString SummaryGrid::heading(int column) const {
    if (column == 0) return QString::fromUtf8(kVarNoLabel);
    const auto index = static_cast<std::size_t>(column - 1);
    return index < m_headings.size() ? QString::fromStdString(m_headings[index]) : QString();
}

QString SummaryGrid::accessibleCellName(int column, int row) const {
    if (column == 0) return QStringLiteral("%1 %2").arg(heading(0)).arg(row + 1);
    return AccessibleNames::gridCell(heading(column),
                                     AccessibleNames::variableName(cell(1, row), row + 1), row + 1);
}

void SummaryGrid::nameItem(QTableWidgetItem* target, int column, int row) const {
    if (target == nullptr) return;
    target->setData(Qt::AccessibleTextRole, accessibleCellName(column, row));
    QString description = m_descriptions[static_cast<std::size_t>(column)];
    if (column > 0 && isFixed(column, row))
        description = QStringLiteral("This cell takes no entry.");
    target->setData(Qt::AccessibleDescriptionRole, description);
    target->setToolTip(description);
}

void SummaryGrid::updateAccessibleNames() {
    // The column headers are hidden (labels stand above the grid), but a
    // screen reader reads the columns' names from them.
    QStringList headers;
    for (int c = 0; c < m_columnCount; ++c) headers << AccessibleNames::fromCaption(heading(c));
    const bool filling = std::exchange(m_filling, true);
    setHorizontalHeaderLabels(headers);
    for (int c = 1; c < m_columnCount; ++c)
        if (QTableWidgetItem* header = horizontalHeaderItem(c)) {
            header->setToolTip(m_descriptions[static_cast<std::size_t>(c)]);
            header->setData(Qt::AccessibleDescriptionRole,
                            m_descriptions[static_cast<std::size_t>(c)]);
        }
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < m_columnCount; ++c) nameItem(item(r, c), c, r);
    m_filling = filling;
}

bool SummaryGrid::isTabStop(int column, int row) const {
    if (column < 1 || column >= m_columnCount || row < 0 || row >= rowCount()) return false;
    if (isFixed(column, row) || isRowHidden(row)) return false;
    return !(m_tabSkip && m_tabSkip(column, row));
}

QModelIndex SummaryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveNext && action != MovePrevious)
        return QTableWidget::moveCursor(action, modifiers);
    // Tab and Shift+Tab: cell by cell in reading order, over the cells
    // that are no tab stops. At an end the current cell stays (leaveAtEnd
    // takes the focus on before this is asked).
    const int step = action == MoveNext ? 1 : -1;
    const int end = rowCount() * m_columnCount;
    const QModelIndex current = currentIndex();
    int position = current.isValid() ? current.row() * m_columnCount + current.column()
                                     : (step > 0 ? -1 : end);
    for (position += step; position >= 0 && position < end; position += step) {
        const int row = position / m_columnCount;
        const int column = position % m_columnCount;
        if (isTabStop(column, row)) return model()->index(row, column);
    }
    return current;
}

bool SummaryGrid::isFixed(int column, int row) const {
    return std::find(m_fixedCells.begin(), m_fixedCells.end(), std::make_pair(column, row)) !=
           m_fixedCells.end();
}

void SummaryGrid::setCellFixed(int column, int row) {
    if (row < 0 || column < 1 || column >= m_columnCount || isFixed(column, row)) return;
    m_fixedCells.emplace_back(column, row);
    if (row < rowCount()) {
        m_filling = true;
        setItem(row, column, makeItem(column, row));
        m_filling = false;
    }
}

QString SummaryGrid::cell(int column, int row) const {
    if (row < 0 || row >= static_cast<int>(m_texts.size()) || column < 0 || column >= m_columnCount)
        return {};
    return m_texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

QString SummaryGrid::liveCell(int column, int row) const {
    const bool editing = m_editor != nullptr && state() == QAbstractItemView::EditingState;
    if (editing && row == currentRow() && column == currentColumn()) return m_editor->text();
    return cell(column, row);
}

void SummaryGrid::setCell(int column, int row, const QString& text) {
    if (row < 0 || column < 0 || column >= m_columnCount) return;
    if (row >= static_cast<int>(m_texts.size())) m_texts.resize(static_cast<std::size_t>(row) + 1);
    QString& stored = m_texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    const bool changed = stored != text;
    stored = text;
    if (row < rowCount()) {
        m_filling = true;
        if (QTableWidgetItem* target = item(row, column)) target->setText(text);
        if (column == 1 && changed)
            for (int c = 0; c < m_columnCount; ++c) nameItem(item(row, c), c, row);
        m_filling = false;
    }
    if (changed) emit textsChanged();
}

void SummaryGrid::replaceCell(int column, int row, const QString& text) {
    const bool editing = m_editor != nullptr && state() == QAbstractItemView::EditingState &&
                         row == currentRow() && column == currentColumn();
    setCell(column, row, text);
    if (editing && m_editor->text() != text) m_editor->setText(text);
}

void SummaryGrid::storeItemText(QTableWidgetItem* changed) {
    if (m_filling || changed == nullptr) return;
    const int row = changed->row();
    const int column = changed->column();
    if (row < 0 || row >= static_cast<int>(m_texts.size()) || column < 0) return;
    m_texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = changed->text();
    if (column == 1) {
        m_filling = true;
        for (int c = 0; c < m_columnCount; ++c) nameItem(item(row, c), c, row);
        m_filling = false;
    }
    emit textsChanged();
}

void SummaryGrid::commitEditor() {
    if (m_editor != nullptr && state() == QAbstractItemView::EditingState) commitData(m_editor);
}

bool SummaryGrid::hasFocusWithin() const {
    const QWidget* focused = window()->focusWidget();
    return focused == this || (focused != nullptr && isAncestorOf(focused));
}

void SummaryGrid::setCurrentGridCell(int column, int row) {
    if (row < 0 || row >= rowCount() || column < 1 || column >= m_columnCount) return;
    setCurrentCell(row, column);
}

void SummaryGrid::focusGridCell(int column, int row) {
    // The focus first: leaving another control may move the current cell
    // (the k box's exit handler does), and the cell asked for wins.
    setFocus();
    setCurrentGridCell(column, row);
    ensureEditor();
}

void SummaryGrid::ensureEditor() {
    if (!hasFocusWithin() || state() == QAbstractItemView::EditingState) return;
    const QModelIndex index = currentIndex();
    if (index.isValid() && (index.flags() & Qt::ItemIsEditable)) edit(index);
}

void SummaryGrid::resumeEditing() {
    QLineEdit* editor = m_editor.data();
    if (editor != nullptr && state() == QAbstractItemView::EditingState && editor->isVisible()) {
        editor->setFocus();
        return;
    }
    setFocus();
    ensureEditor();
    editor = m_editor.data();
    if (editor != nullptr) {
        editor->deselect();
        editor->end(false);
    }
}

void SummaryGrid::editorCreated(QLineEdit* editor) {
    m_editor = editor;
    if (m_fullNumbers) NumericKeys::setFullNumbers(editor);
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textEdited, this, &SummaryGrid::textsChanged);
}

bool SummaryGrid::pasteBlock(const QString& text) {
    const std::vector<std::string>& headings = m_headings;
    GridPaste paste =
        ParseGridPaste(text.toStdString(), std::max(1, currentColumn()), std::max(0, currentRow()),
                       rowCount(), headings, m_fullNumbers);
    // Cells that take no entry (the criterion's coefficient on the
    // equation's grid) are passed over when the block leaves them empty.
    if (paste.Accepted) {
        std::erase_if(paste.Cells, [this](const GridPasteCell& pasted) {
            return pasted.Text.empty() && isFixed(pasted.Column, pasted.Row);
        });
        for (const GridPasteCell& pasted : paste.Cells)
            if (isFixed(pasted.Column, pasted.Row)) {
                paste.Accepted = false;
                paste.Problem = "The pasted block was not entered; the grid is unchanged.\r\"" +
                                pasted.Text + "\" for " + kVarNoLabel +
                                std::to_string(pasted.Row + 1) + ", " +
                                headings[static_cast<std::size_t>(pasted.Column - 1)] +
                                ": this cell takes no entry.";
                break;
            }
    }
    if (!paste.Accepted) {
        m_messages.Beep();
        m_messages.ShowWarning(paste.Problem);
        // The warning took the focus; editing goes on in the same cell.
        resumeEditing();
        return false;
    }
    // Whatever was being typed in the current cell gives way to the
    // block's first value; the open editor shows the new text.
    commitEditor();
    for (const GridPasteCell& pasted : paste.Cells)
        setCell(pasted.Column, pasted.Row, QString::fromStdString(pasted.Text));
    if (m_editor != nullptr && state() == QAbstractItemView::EditingState)
        m_editor->setText(cell(currentColumn(), currentRow()));
    return true;
}

bool SummaryGrid::pasteClipboardBlock() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!IsGridBlock(text.toStdString())) return false;
    m_pressPending = false;  // the paste was checked whole
    FormHelpers::runGuarded(m_messages, [&] { pasteBlock(text); });
    return true;
}

void SummaryGrid::showEditorMenu(QContextMenuEvent* event) {
    // The editor's own menu, with its Paste taking a block whole (and, in
    // a name cell, a single value as insertName takes it).
    std::unique_ptr<QMenu> menu(m_editor->createStandardContextMenu());
    if (QAction* paste = NumericKeys::pasteAction(menu.get())) {
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] {
            if (!pasteClipboardBlock() && currentColumn() == 1)
                insertName(QGuiApplication::clipboard()->text());
        });
    }
    menu->exec(event->globalPos());
}

bool SummaryGrid::insertName(const QString& text) {
    if (m_editor.isNull()) return false;
    std::string problem;
    const std::optional<std::string> name = PastedName(text.toStdString(), problem);
    if (!name) {
        m_messages.Beep();
        m_messages.ShowWarning(problem);
        // The warning took the focus; editing goes on in the same cell.
        resumeEditing();
        return false;
    }
    m_editor->insert(QString::fromStdString(*name));
    return true;
}

bool SummaryGrid::filterNameEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::ContextMenu:
            showEditorMenu(static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            // The selection is pasted where the button was released.
            m_editor->deselect();
            m_editor->setCursorPosition(m_editor->cursorPositionAt(mouse->position().toPoint()));
            insertName(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Text moved within the cell is already its own.
            if (drop->source() == m_editor || !drop->mimeData()->hasText()) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            m_editor->deselect();
            m_editor->setCursorPosition(m_editor->cursorPositionAt(drop->position().toPoint()));
            insertName(drop->mimeData()->text());
            return true;
        }
        default:
            return false;
    }
}

bool SummaryGrid::leaveAtEnd(bool forward) {
    const bool atEnd =
        forward ? currentRow() == lastEditableRow() && currentColumn() == m_columnCount - 1
                : currentRow() == 0 && currentColumn() == 1;
    if (!atEnd) return false;
    m_pressPending = false;  // the key's release reaches another control
    commitEditor();
    if (m_editor != nullptr && state() == QAbstractItemView::EditingState)
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    setFocus(Qt::OtherFocusReason);
    // Past the grid's own Tab handling, on to the form's focus chain.
    QWidget::focusNextPrevChild(forward);
    return true;
}

void SummaryGrid::focusInEvent(QFocusEvent* event) {
    // Arriving by Tab starts at the first cell, by Shift+Tab at the last.
    if (event->reason() == Qt::TabFocusReason) setCurrentGridCell(1, 0);
    if (event->reason() == Qt::BacktabFocusReason)
        setCurrentGridCell(m_columnCount - 1, lastEditableRow());
    QTableWidget::focusInEvent(event);
    // Deferred: the focus also comes back here while an editor is being
    // closed, and the view finishes that first.
    QTimer::singleShot(0, this, &SummaryGrid::ensureEditor);
}

void SummaryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    if (hasFocusWithin()) QTimer::singleShot(0, this, &SummaryGrid::ensureEditor);
}

void SummaryGrid::notePress() {
    const bool editing = m_editor != nullptr && state() == QAbstractItemView::EditingState;
    m_pressPending = true;
    m_pressRow = currentRow();
    m_pressColumn = currentColumn();
    m_textBeforePress = editing ? m_editor->text() : cell(m_pressColumn, m_pressRow);
}

void SummaryGrid::checkCurrentCellLength() {
    // Only a release whose press reached the grid counts: the release of
    // the key that closed a message box would otherwise bring the box back.
    if (!m_pressPending) return;
    m_pressPending = false;
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0 || column < 1) return;
    const bool editing = m_editor != nullptr && state() == QAbstractItemView::EditingState;
    const QString text = editing ? m_editor->text() : cell(column, row);
    if (column == 1) {
        // The name is not shortened; the warning comes once for each key
        // that made it longer while it is this long (keys that only move
        // the caret, or that shorten it, draw nothing).
        const bool grown =
            row == m_pressRow && column == m_pressColumn && text.size() > m_textBeforePress.size();
        if (text.size() > kNameLength && grown) {
            m_messages.ShowWarning("Maximum length of input is 13 characters.");
            resumeEditing();
        }
    } else if (!m_fullNumbers && text.size() > kNumberLength && row == m_pressRow &&
               column == m_pressColumn && text != m_textBeforePress) {
        // Only text that this key changed is cut: a number read from a
        // file keeps its digits while the caret passes over it.
        const QString cut =
            QString::fromStdString(LimitToSixCharacters(text.toStdString(), m_messages));
        if (m_editor != nullptr && state() == QAbstractItemView::EditingState)
            m_editor->setText(cut);
        setCell(column, row, cut);
        resumeEditing();
    }
}

bool SummaryGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only keys, pastes and drops are filtered. Checking the type first
    // also keeps the editor pointer unread while the editor is being
    // destroyed (it is no longer a QLineEdit then, and its last events
    // still pass through here).
    const QEvent::Type type = event->type();
    const bool isKeyEvent = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    const bool bringsText =
        type == QEvent::ContextMenu || type == QEvent::Drop || type == QEvent::MouseButtonRelease;
    if ((!isKeyEvent && !bringsText) || m_editor.isNull() || watched != m_editor)
        return QTableWidget::eventFilter(watched, event);
    if (type == QEvent::ContextMenu &&
        IsGridBlock(QGuiApplication::clipboard()->text().toStdString())) {
        showEditorMenu(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        if (pasteClipboardBlock()) return true;
        if (currentColumn() == 1) {
            // The key's release checks the name's length as for a typed
            // key; a refused paste has had its warning.
            notePress();
            FormHelpers::runGuarded(m_messages, [&] {
                if (!insertName(QGuiApplication::clipboard()->text())) m_pressPending = false;
            });
            return true;
        }
    }
    if (bringsText) {
        if (currentColumn() == 1) {
            bool handled = false;
            FormHelpers::runGuarded(m_messages, [&] { handled = filterNameEvent(event); });
            return handled;
        }
        if (currentColumn() < 2) return QTableWidget::eventFilter(watched, event);
        bool handled = false;
        FormHelpers::runGuarded(m_messages, [&] {
            handled = NumericKeys::filterOtherEvent(event, m_editor, m_messages);
            // A refused paste or drop has shown a warning, which took the
            // focus; editing goes on in the same cell.
            if (handled) resumeEditing();
        });
        return handled;
    }
    bool handled = false;
    if (event->type() == QEvent::KeyPress) {
        notePress();
        FormHelpers::runGuarded(m_messages, [&] {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (currentColumn() < 2) return;  // names take every key
            const char typed = NumericKeys::typedCharacter(keyEvent);
            handled = NumericKeys::filterKeyPress(keyEvent, m_editor, m_messages);
            // A refused key has shown a warning, which took the focus.
            if (handled && typed != ',') resumeEditing();
        });
    } else if (event->type() == QEvent::KeyRelease) {
        FormHelpers::runGuarded(m_messages, [&] { checkCurrentCellLength(); });
        // Consumed, so that it does not reach the grid a second time.
        handled = true;
    }
    return handled;
}

void SummaryGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && pasteClipboardBlock()) return;
    notePress();
    QTableWidget::keyPressEvent(event);
}

void SummaryGrid::keyReleaseEvent(QKeyEvent* event) {
    QTableWidget::keyReleaseEvent(event);
    FormHelpers::runGuarded(m_messages, [&] { checkCurrentCellLength(); });
}
