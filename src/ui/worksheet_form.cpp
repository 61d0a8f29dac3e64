#include "worksheet_form.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "accessible_names.h"
#include "citation.h"
#include "correlation_matrix_form.h"
#include "desktop_texts.h"
#include "edit_menu.h"
#include "entry_history.h"
#include "equation_page.h"
#include "equation_worksheet.h"
#include "form_helpers.h"
#include "help_window.h"
#include "input_rules.h"
#include "numeric_key_filter.h"
#include "program_texts.h"
#include "results_viewer.h"
#include "summary_grid.h"
#include "text_lines.h"
#include "ui_fonts.h"
#include "undo_actions.h"
#include "user_messages.h"
#include "wait_cursor.h"
#include "window_placement.h"
#include "worksheet_boxes.h"
#include "worksheet_captions.h"
#include "worksheet_file_menu.h"
#include "worksheet_page.h"
#include "worksheet_pages.h"
#include "worksheet_texts.h"

namespace {

constexpr int kNotesOpenHeight = 70;
// The description gets a vertical scroll bar above this many characters.
constexpr int kDescriptionScrollLength = 550;

}  // namespace

QString TfrmTemplate::descriptionText() {
    return QString::fromUtf8(kDescriptionCitation) + QString::fromUtf8(kDescriptionBody);
}

TfrmTemplate::TfrmTemplate(UserMessages& messages, const QString& dataFilePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_messages(messages),
      m_dataFilePath(dataFilePath),
      m_session(FormHelpers::toFilePath(dataFilePath), messages),
      m_terminate([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmTemplate"));
    FormHelpers::drawFocusAlways(this);
    buildForm();
    // An error while the form is created (a malformed saved file) is
    // reported, and start-up goes on.
    guarded([this] { FormCreate(); });
    // What start-up put on the pages is what their changes count from.
    m_files->markStarted();
    connect(qApp, &QApplication::focusChanged, this, &TfrmTemplate::onFocusChanged);

    // Undo and Redo over the entries of each page, from what start-up
    // loaded on.
    m_history = new EntryHistory(m_scroller);
    for (int n = 1; n <= m_configuration.LiveInputCount; ++n) m_history->addBox(inputBox(n));
    m_history->addNotes(m_page->memoComments);
    m_history->addGrid(m_page->grid);
    m_undo->addHistory(m_history);
    m_undo->addHistory(m_pages->equation()->history());
}

TfrmTemplate::~TfrmTemplate() {
    // QWidget's destructor moves the focus away from this form's controls,
    // after this object has stopped being a TfrmTemplate; the application's
    // focus signal must no longer reach onFocusChanged by then.
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmTemplate::onFocusChanged);
}

QLineEdit* TfrmTemplate::inputBox(int n) const {
    return m_page->inputBox(n);
}

QLabel* TfrmTemplate::inputLabel(int n) const {
    return m_page->inputLabel(n);
}

bool TfrmTemplate::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

// ---- Building the form ------------------------------------------------------

void TfrmTemplate::setResultsViewer(TfrmTemplateResults* viewer) {
    m_viewer = viewer;
    // The viewer's Exit asks about the worksheet's changes as well.
    if (m_viewer != nullptr)
        m_viewer->setExitCheck(
            [this](bool unsavedReports) { return m_files->mayExit(unsavedReports); });
}

void TfrmTemplate::buildMenus() {
    m_menuBar = new QMenuBar(this);
    // Exit, the File menu's last item, with its shortcut; and F10 for the
    // menu bar.
    auto* exit = new QAction(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("actExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, [this] { ExitBtnClick(); });
    addAction(exit);
    m_files = new WorksheetFileMenu(*this, m_session, m_messages, m_menuBar, exit);
    m_undo = new UndoActions(this);
    new EditMenu(this, m_menuBar, *m_undo);
    m_pages = new WorksheetPages(this, m_menuBar, m_messages);
    DesktopHelp::addHelpMenu(m_menuBar, this);
    auto* menus = new QAction(this);
    menus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menus, &QAction::triggered, this,
            [this] { m_menuBar->setActiveAction(m_menuBar->actions().value(0)); });
    addAction(menus);
}

void TfrmTemplate::buildForm() {
    buildMenus();

    // The controls stand at their design places on a page of the design
    // size; the page scrolls when the window is smaller than it.
    m_page = new WorksheetPage(m_messages);
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("pageScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidget(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_pages->stack(m_scroller));
    const int menuHeight = m_menuBar->sizeHint().height();
    setMaximumSize(WorksheetPage::kWidth, WorksheetPage::kHeight + menuHeight);
    setMinimumSize(240, menuHeight + 120);
    resize(maximumSize());
    WindowPlacement::manage(this,
                            [this] { return WindowPlacement::sizeShowingPage(this, m_scroller); });

    // The controls' behaviour.
    connect(m_page->descripFld, &QPlainTextEdit::textChanged, this, [this] { DescripFldChange(); });
    m_page->memoComments->installEventFilter(this);
    connect(m_page->memoComments, &QPlainTextEdit::textChanged, this,
            [this] { limitNotesLength(); });
    for (QLineEdit* input : m_page->inputs) input->installEventFilter(this);
    connect(inputBox(1), &QLineEdit::textChanged, this,
            [this] { guarded([this] { txtInput1Change(); }); });
    // The title's mark follows every change to what a file holds.
    for (int n = 1; n <= 2; ++n)
        connect(inputBox(n), &QLineEdit::textChanged, m_files, &WorksheetFileMenu::updateTitle);
    connect(m_page->grid, &SummaryGrid::textsChanged, m_files, &WorksheetFileMenu::updateTitle);
    EquationPage* equation = m_pages->equation()->page();
    for (QLineEdit* box : equation->boxes)
        connect(box, &QLineEdit::textChanged, m_files, &WorksheetFileMenu::updateTitle);
    connect(equation->grid, &SummaryGrid::textsChanged, m_files, &WorksheetFileMenu::updateTitle);
    connect(m_page->cmdCompute, &QPushButton::clicked, this, [this] { cmdComputeClick(); });
    connect(m_page->btnclearData, &QPushButton::clicked, this, [this] { btnclearDataClick(); });
    connect(m_page->exitBtn, &QPushButton::clicked, this, [this] { ExitBtnClick(); });
}

// ---- Start, showing, closing ------------------------------------------------

void TfrmTemplate::FormCreate() {
    m_page->memoComments->clear();
    m_page->cmdCompute->setText(QStringLiteral("Continue"));
    for (QLineEdit* input : m_page->inputs) input->clear();
    m_page->lblGridColumnsTitle->hide();
    for (QLabel* heading : m_page->lblCols) heading->hide();
    m_page->lblItems->hide();
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    m_page->descripFld->setPlainText(descriptionText());
    for (int n = 1; n <= 8; ++n) {
        inputLabel(n)->setText(QString::fromUtf8(kInputCaptions[n - 1]));
        AccessibleNames::nameByLabel(inputLabel(n), inputBox(n));
    }
    AccessibleNames::nameByLabel(m_page->lblComments, m_page->memoComments);
    m_page->radioButtons->button(0)->setChecked(true);
    m_configuration = WorksheetConfiguration{};
    m_page->grid->setGridRowCount(4);
    if (m_configuration.HasGrid) {
        m_page->grid->show();
        m_page->grid->move(m_page->grid->x(), 200);
    } else {
        m_page->grid->hide();
    }
    LoadPreviousData();
}

void TfrmTemplate::LoadPreviousData() {
    const SummaryFileLoad load = m_session.Load();
    showEntries(load.Entries, load.GridRowCount);
    for (int n = 1; n <= 8; ++n) {
        const bool live = n <= m_configuration.LiveInputCount;
        inputBox(n)->setVisible(live);
        inputLabel(n)->setVisible(live);
    }
}

void TfrmTemplate::showEntries(const WorksheetEntries& entries, int gridRows) {
    {
        // The entries' k sizes the grid below, as they say; the k box's
        // change handler is not to resize it first.
        const QSignalBlocker blocker(inputBox(1));
        inputBox(1)->setText(QString::fromStdString(entries.PredictorCountText));
    }
    inputBox(2)->setText(QString::fromStdString(entries.SampleSizeText));
    if (m_configuration.HasGrid) {
        SummaryGrid* grid = m_page->grid;
        grid->commitEditor();
        const int rows = std::max(grid->storedRowCount(), static_cast<int>(entries.Grid.size()));
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c <= 4; ++c)
                grid->setCell(c, r, QString::fromStdString(entries.RowOrEmpty(r).Cell(c)));
        grid->setGridRowCount(gridRows);
        SizeGrid();
    }
    // Entries that a file gave are where undoing stops.
    if (m_history != nullptr) m_history->reset();
}

WorksheetEntries TfrmTemplate::currentEntries() const {
    m_page->grid->commitEditor();
    return liveEntries();
}

WorksheetEntries TfrmTemplate::liveEntries() const {
    WorksheetEntries entries;
    entries.PredictorCountText = inputBox(1)->text().toStdString();
    entries.SampleSizeText = inputBox(2)->text().toStdString();
    for (int r = 0; r < m_page->grid->storedRowCount(); ++r) {
        GridRow row;
        for (int c = 1; c <= 4; ++c) row.Cell(c) = m_page->grid->liveCell(c, r).toStdString();
        entries.Grid.push_back(row);
    }
    entries.Matrix = m_session.StoredMatrix();
    return entries;
}

void TfrmTemplate::DescripFldChange() {
    m_page->descripFld->setVerticalScrollBarPolicy(m_page->descripFld->toPlainText().size() >
                                                           kDescriptionScrollLength
                                                       ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
}

void TfrmTemplate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // restored by the window system, not shown by the program
    // The first showing is placed by WindowPlacement, its page at the
    // top-left corner; at later ones, once the page has its scroll bars,
    // the focused control is brought into view.
    if (std::exchange(m_placed, true))
        QTimer::singleShot(0, this, [this] {
            if (QWidget* f = focusWidget(); f != nullptr && m_page->isAncestorOf(f))
                m_scroller->ensureWidgetVisible(f, 8, 8);
        });
    guarded([this] {
        FormShow();
        FormActivate();
    });
}

void TfrmTemplate::FormShow() {
    if (inputBox(1)->text().isEmpty()) {
        inputBox(1)->setFocus();
        return;
    }
    raise();
    activateWindow();
    const int s = m_configuration.SavedInputCount;
    if (s >= 1 && s <= 7) {
        if (!inputBox(s + 1)->isHidden())
            inputBox(s + 1)->setFocus();
        else
            inputBox(s)->setFocus();
    }
}

void TfrmTemplate::FormActivate() {
    if (m_page->grid->isHidden()) return;
    if (m_configuration.GridColumnCount > 0)
        m_page->grid->setCurrentGridCell(2, 0);
    else if (gridRowCount() > 0)
        m_page->grid->setCurrentGridCell(1, 1);
}

bool TfrmTemplate::confirmExit() {
    return m_files->mayExit(m_viewer != nullptr && m_viewer->hasUnsavedReports());
}

void TfrmTemplate::closeEvent(QCloseEvent* event) {
    // Closing the worksheet is Exit, with its question.
    bool yes = false;
    guarded([&] { yes = confirmExit(); });
    if (!yes) {
        event->ignore();
        return;
    }
    event->accept();
    m_terminate();
}

void TfrmTemplate::ExitBtnClick() {
    guarded([this] {
        if (confirmExit()) m_terminate();
    });
}

void TfrmTemplate::btnclearDataClick() {
    guarded([this] {
        // The entries and the saved file are the user's work: asked first.
        if (!m_messages.AskConfirmation(kClearDataQuestion)) return;
        for (QLineEdit* input : m_page->inputs) input->clear();
        m_page->memoComments->clear();
        m_session.Clear();
        m_page->grid->commitEditor();
        // Every row held, the hidden ones too: the cleared sample's values
        // must not come back when k is raised again.
        for (int r = 0; r < m_page->grid->storedRowCount(); ++r)
            for (int c = 1; c <= 4; ++c) m_page->grid->setCell(c, r, {});
        for (int r = 0; r < 4; ++r)
            m_page->grid->setCell(1, r, QString::fromStdString(DefaultVariableName(r)));
        inputBox(1)->setFocus();
    });
}

// ---- The notes ----------------------------------------------------------------

void TfrmTemplate::memoCommentsEnter() {
    if (m_page->memoComments->document()->blockCount() > 1) {
        m_page->memoComments->resize(m_page->memoComments->width(), kNotesOpenHeight);
        m_page->memoComments->raise();
    }
}

void TfrmTemplate::memoCommentsKeyUp(int key) {
    if (m_page->memoComments->document()->blockCount() > 1 || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        m_page->memoComments->resize(m_page->memoComments->width(), kNotesOpenHeight);
        m_page->memoComments->raise();
    }
}

void TfrmTemplate::memoCommentsExit() {
    m_page->memoComments->resize(m_page->memoComments->width(), WorksheetPage::kNotesHeight);
}

void TfrmTemplate::limitNotesLength() {
    WorksheetBoxes::limitNotesLength(m_page->memoComments);
}

// ---- The grid and the k box -------------------------------------------------

int TfrmTemplate::gridRowCount() const {
    return m_page->grid->gridRowCount();
}

void TfrmTemplate::SizeGrid() {
    // Captions first: the headings are as high as their wrapped captions.
    m_page->lblItems->setText(QString::fromUtf8(kVarNoLabel));
    m_page->lblCols[0]->setText(QString::fromUtf8(kVariableNameLabel));
    m_page->lblCols[1]->setText(QString::fromUtf8(kMeanLabel));
    m_page->lblCols[2]->setText(QString::fromUtf8(kSDLabel));
    m_page->lblCols[3]->setText(QString::fromUtf8(kCaseScoreLabel));
    m_page->lblGridColumnsTitle->setText({});
    m_page->placeGrid(m_configuration.GridColumnCount);
    for (int r = 0; r < gridRowCount(); ++r) m_page->grid->setCell(0, r, QString::number(r + 1));
}

void TfrmTemplate::txtInput1Change() {
    const std::optional<int> k = WorksheetBoxes::predictorCountForGrid(inputBox(1), m_messages);
    if (!k) return;
    m_page->grid->setGridRowCount(*k + 1);
    SizeGrid();
}

void TfrmTemplate::txtInput1KeyUp() {
    WorksheetBoxes::capPredictorCount(inputBox(1), m_messages);
}

void TfrmTemplate::txtInput1Exit() {
    if (!m_page->grid->isHidden()) m_page->grid->setCurrentGridCell(1, 0);
}

void TfrmTemplate::grdDataExit() {
    m_page->grid->setCurrentGridCell(1, 0);
}

void TfrmTemplate::onFocusChanged(QWidget* old, QWidget* now) {
    // Moving to another window (a message box, another form) is not
    // leaving a control; only moves within the worksheet are.
    if (now == nullptr || now->window() != this) return;
    // A control that takes the focus is scrolled into view; not when the
    // window itself becomes active (from no focus), so that a page opened
    // too large for the screen starts at its top-left corner.
    if (old != nullptr && m_page->isAncestorOf(now)) m_scroller->ensureWidgetVisible(now, 8, 8);
    const auto inGrid = [this](QWidget* widget) {
        return widget != nullptr && (widget == m_page->grid || m_page->grid->isAncestorOf(widget));
    };
    guarded([&] {
        if (old == inputBox(1) && now != old) txtInput1Exit();
        if (inGrid(old) && !inGrid(now)) grdDataExit();
        if (old == m_page->memoComments && now != old) memoCommentsExit();
        if (now == m_page->memoComments && old != now) memoCommentsEnter();
    });
}

bool TfrmTemplate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool keyRelease = type == QEvent::KeyRelease;
    bool handled = false;
    if (watched == m_page->memoComments) {
        if (keyRelease) guarded([&] { memoCommentsKeyUp(static_cast<QKeyEvent*>(event)->key()); });
    } else if (watched == inputBox(1)) {
        if (keyRelease) guarded([this] { txtInput1KeyUp(); });
    } else {
        // The numeric boxes: typed keys through the key filter, pasted and
        // dropped text through the same rules, and the six-character cut.
        for (int n = 2; n <= 8; ++n) {
            QLineEdit* input = inputBox(n);
            if (watched != input) continue;
            guarded([&] { handled = NumericKeys::filterNumericBox(event, input, m_messages); });
        }
    }
    return handled || QWidget::eventFilter(watched, event);
}

// ---- The compute command ----------------------------------------------------

FieldLabels TfrmTemplate::fieldLabels() const {
    FieldLabels labels;
    labels.PredictorCount = inputLabel(1)->text().toStdString();
    labels.SampleSize = inputLabel(2)->text().toStdString();
    labels.VarNo = m_page->lblItems->text().toStdString();
    labels.SD = m_page->lblCols[2]->text().toStdString();
    return labels;
}

void TfrmTemplate::pointAt(const EntryLocation& entry, bool focus) {
    switch (entry.Field) {
        case EntryField::PredictorCountBox:
        case EntryField::SampleSizeBox: {
            QLineEdit* box = inputBox(entry.Field == EntryField::SampleSizeBox ? 2 : 1);
            box->setFocus();
            box->selectAll();
            break;
        }
        case EntryField::GridCell:
            if (focus)
                m_page->grid->focusGridCell(entry.Column, entry.Row);
            else
                m_page->grid->setCurrentGridCell(entry.Column, entry.Row);
            m_scroller->ensureWidgetVisible(m_page->grid, 8, 8);
            break;
        case EntryField::None:
        case EntryField::MatrixCell:
            break;
    }
}

void TfrmTemplate::cmdComputeClick() {
    WaitCursor cursor;
    try {
        // The entries are checked first: k, N, k against N, then the grid
        // column by column. The faulty entry is highlighted while its
        // message is up, and has the focus afterwards; the run ends there.
        const WorksheetEntries entries = currentEntries();
        const FieldLabels labels = fieldLabels();
        pointAt(WorksheetSession::LocateFault(entries, labels), false);
        if (!m_session.CheckEntries(entries, labels)) {
            pointAt(m_session.Fault(), true);
            return;
        }
        const int variables = m_session.PredictorCount() + 1;

        // The correlation matrix form opens on the stored matrix (read from
        // the file or accepted earlier), otherwise on the identity, headed
        // by the variables' names.
        QStringList names;
        for (int i = 1; i <= variables; ++i) names << m_page->grid->cell(1, i - 1);
        hide();
        const std::optional<DoubleMatrix> accepted =
            EditMatrixBlock(m_session.MatrixToShow(), variables,
                            QStringLiteral("Enter Correlation Matrix"), this, m_messages, names);
        if (!accepted) {
            // Back to the worksheet: the run ends there.
            MatrixReturnRequested = false;
            show();
            return;
        }
        m_session.AcceptMatrix(*accepted);
        m_files->updateTitle();

        // The accepted matrix and the entries are saved for the next case;
        // a file that cannot be written ends the run with the worksheet on
        // screen.
        if (!m_session.Save(entries)) {
            show();
            return;
        }

        // The hourglass while the analysis runs, and the worksheet repainted
        // once so that it does not stay blank meanwhile.
        cursor.set();
        show();
        QCoreApplication::processEvents();

        const WorksheetSession::Analysis analysis =
            m_session.Analyse(static_cast<IntervalKind>(m_page->radioButtons->checkedId()),
                              SplitTextLines(m_page->memoComments->toPlainText().toStdString()));

        // A matrix that is not positive definite: the message, then the
        // default cursor and the focus on the k box.
        if (analysis.Outcome.NotPositiveDefinite) {
            m_messages.ShowError(kNotPositiveDefiniteMessage);
            cursor.restore();
            inputBox(1)->setFocus();
            return;
        }

        // The report goes into the viewer, which replaces the worksheet on
        // screen. The report is written first, so that a report that cannot
        // be written leaves the viewer as it was.
        m_viewer->appendReport(kProgramTitle, m_page->lblComments->text().toStdString(),
                               analysis.Statistics, analysis.Outcome);
        cursor.restore();
        m_viewer->setWindowTitle(QStringLiteral("Results viewer: ") +
                                 QString::fromUtf8(kProgramTitle));
        m_viewer->show();
        hide();
    } catch (const std::exception& error) {
        // An analysis that raised an error: the default cursor, the
        // worksheet on screen with the focus on the k box, and the error's
        // text in an error box.
        cursor.restore();
        show();
        inputBox(1)->setFocus();
        m_messages.ShowError(error.what());
        inputBox(1)->setFocus();
    }
}
