/*
 * Drives the real windows from the test side: synthetic key, mouse and close events go in, and
 * Settle() then runs the event queue so that a check sees the finished state. Modal windows block
 * the call that opens them, so their answers are set up beforehand: the matrix form's as a
 * callback run when it appears, a message box's as a timer that fires inside the box's own event
 * loop. The fixture builds worksheet and viewer only in Start(), which leaves a test time to write
 * the data file or change its path after SetUp().
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "correlation_matrix_form.h"
#include "golden_citation.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "test_data.h"

void Settle() {
    // Handling one event can post another, so a single pass may stop short; three passes cover
    // short chains. Nothing here waits for a timer that is not yet due.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray CrLfLines(const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const auto& line : lines) bytes += QByteArray::fromStdString(line) + "\r\n";
    return bytes;
}

std::vector<std::string> GoldenReportLines(const std::string& name) {
    const std::string path = TestDataPath(name);
    // Binary mode keeps any CR at the end of a line on every platform, since getline removes only
    // the LF. A missing file fails the test but does not stop it.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing golden file " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    UseBuildCitation(lines);
    return lines;
}

// Call this before the step that opens the form. The flag behind shown is written later, from
// inside the modal loop, so it must outlive that step.
void OnMatrixForm(std::function<void(SqMatFrm&)> action, bool* shown) {
    SqMatFrm::runWhenShown([action = std::move(action), shown](SqMatFrm& form) {
        if (shown != nullptr) *shown = true;
        QApplication::setActiveWindow(&form);
        Settle();
        action(form);
        if (form.isVisible()) {
            ADD_FAILURE() << "the test left the matrix form open";
            form.returnToWorksheet();
        }
    });
}

void TypeCells(SqMatFrm& form, const std::vector<CellText>& cells) {
    for (const auto& entry : cells) {
        MatrixCell* cell = form.cell(entry.Column, entry.Row);
        ASSERT_NE(cell, nullptr) << "no cell in row " << entry.Row << ", column " << entry.Column;
        cell->setFocus();
        // With the old text selected, the first key typed replaces it, so "-0.40" is not appended
        // to what the cell held.
        cell->selectAll();
        QTest::keyClicks(cell, QString::fromLatin1(entry.Text));
    }
}

// Entries are column, then row, with the column always the smaller: {1, 2, "-0.40"} is column 1,
// row 2. Four variables give 4 * 3 / 2 = 6 pairs.
const std::vector<CellText> kExampleCorrelations = {
    {1, 2, "-0.40"}, {1, 3, "0.35"}, {1, 4, "0.50"},
    {2, 3, "-0.20"}, {2, 4, "0.10"}, {3, 4, "0.45"},
};

// The overrides call this before the base class records the message, so onShow runs while the
// message is still absent from the recorder's entries.
void DesktopMessages::Note(const std::string& text) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor != nullptr && cursor->shape() == Qt::WaitCursor) underHourglass.push_back(text);
    if (onShow) onShow(text);
}

void CloseFromWindowManager(QWidget* window) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr) << "the window has never been shown";
    // A close request from the window system reaches the QWindow, which
    // hands it to its widget.
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
    Settle();
}

bool AnyWindowVisible() {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->isVisible() && w->isWindow(); });
}

BoxAnswerer::BoxAnswerer(QMessageBox::StandardButton press, bool pressEnter)
    : m_press(press), m_pressEnter(pressEnter) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    m_timer.start(5);
}

void BoxAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    QPushButton* defaultButton = box->defaultButton();
    // Recorded before any button is pressed, because the press can close the box.
    seen.push_back(
        {box->icon(), box->windowTitle(), box->text(), box->standardButtons(),
         defaultButton != nullptr ? box->standardButton(defaultButton) : QMessageBox::NoButton});
    if (m_pressEnter) {
        QTest::keyClick(box, Qt::Key_Return);
        return;
    }
    QAbstractButton* button = box->button(m_press);
    if (button == nullptr) button = box->buttons().value(0);
    button->click();
}

void DesktopTest::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    m_dataPath = DataPath();
    // The recent files and the last folder are kept in this test's folder,
    // never in the user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_folder.filePath(QStringLiteral("settings")));
}

void DesktopTest::TearDown() {
    // The action waiting for a matrix form is held by the class, not the fixture; one whose form
    // never appeared would otherwise run in a later test.
    SqMatFrm::runWhenShown({});
    MatrixReturnRequested = false;
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    viewer.reset();
    worksheet.reset();
    Settle();
}

void DesktopTest::Start() {
    worksheet = std::make_unique<TfrmTemplate>(messages, m_dataPath);
    viewer = std::make_unique<TfrmTemplateResults>(messages);
    worksheet->setResultsViewer(viewer.get());
    viewer->setWorksheet(worksheet.get());
    worksheet->setTerminateAction([this] { ++terminated; });
    viewer->setTerminateAction([this] { ++terminated; });
    worksheet->show();
    QApplication::setActiveWindow(worksheet.get());
    Settle();
}

QLineEdit* DesktopTest::Box(int n) const {
    return worksheet->findChild<QLineEdit*>(QStringLiteral("txtInput%1").arg(n));
}

SummaryGrid* DesktopTest::Grid() const {
    return worksheet->findChild<SummaryGrid*>(QStringLiteral("grdData"));
}

QWidget* DesktopTest::FocusWidget() const {
    return worksheet->focusWidget();
}

void DesktopTest::TypeK(const QString& text) {
    QLineEdit* k = Box(1);
    k->setFocus();
    k->selectAll();
    // The separate Backspace makes the box pass through the empty state before the new text
    // arrives.
    QTest::keyClick(k, Qt::Key_Backspace);
    QTest::keyClicks(k, text);
}

void DesktopTest::Fill(const QString& k, const QString& n,
                       const std::vector<std::vector<QString>>& rows) {
    // k goes in first because the grid's row count follows it: k = 3 gives the four rows 0 to 3.
    // Table columns shift by one, so rows[0][0] lands in column 1, row 0.
    Box(1)->setText(k);
    Box(2)->setText(n);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            Grid()->setCell(static_cast<int>(c) + 1, static_cast<int>(r), rows[r][c]);
}

void DesktopTest::FillExample() {
    Fill(QStringLiteral("3"), QStringLiteral("120"),
         {{"Memory", "50", "10", "31"},
          {"Age", "45", "16", "62"},
          {"Education", "13.5", "3", "16"},
          {"Vocabulary", "48", "9.5", "55"}});
}

void DesktopTest::Compute() {
    QTest::mouseClick(Find<QPushButton>("cmdCompute"), Qt::LeftButton);
    Settle();
}

void DesktopTest::RunExampleToViewer() {
    FillExample();
    // Registered before Compute(), whose click does not return until the modal form has closed.
    OnMatrixForm([](SqMatFrm& form) {
        TypeCells(form, kExampleCorrelations);
        form.continueMatrix();
    });
    Compute();
}

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const RecordingMessages::Entry& entry, std::ostream* os) {
    // Indexed by the numeric value of the entry's kind, so the names must stay in the order of
    // that enum.
    const char* const kinds[] = {"Warning", "Error", "Information", "Confirmation", "Beep"};
    *os << kinds[static_cast<int>(entry.kind)] << " \"" << entry.text << '"';
}

void ExpectSameLines(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected) {
    EXPECT_EQ(actual.size(), expected.size()) << "line counts differ";
    int reported = 0;
    // Only the lines both texts have are compared, and reporting ends after ten differences; extra
    // lines show up solely in the count check above.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && reported < 10; ++i) {
        if (actual[i] == expected[i]) continue;
        ADD_FAILURE() << "line " << i + 1 << "\n  actual:   \"" << actual[i] << "\"\n  expected: \""
                      << expected[i] << '"';
        ++reported;
    }
}
