// Menus and help by keyboard: every menu has a mnemonic and opens from the
// keyboard, the common shortcuts run their commands, F1 opens a short
// help, and the About box names the version and the citation.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "citation.h"
#include "correlation_matrix_form.h"
#include "report_printer.h"
#include "ui_test_support.h"
#include "version.h"
#include "worksheet_file_menu.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// The help window on screen, if any.
QWidget* VisibleHelp() {
    // A help window owned by a form is still a top-level window, so this search finds it whoever
    // its parent is. The visibility check skips one that was closed but still exists.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow" && window->isVisible()) return window;
    return nullptr;
}

// With no help open this only settles the event queue, so it can be called after any test.
void CloseHelp() {
    if (QWidget* help = VisibleHelp()) help->close();
    Settle();
}

// Presses a key on the active window, as the keyboard would.
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the widget with focus, but only when that widget lies in the given window.
    // Focus left in another form would otherwise send the key there, so the window itself is the
    // fallback.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window) target = window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    Settle();
}

class MenusTest : public DesktopTest {
protected:
    // The F1 test ends with the viewer's help still open. Closing it before the base class tears
    // down keeps it from being found by VisibleHelp in the next test.
    void TearDown() override {
        CloseHelp();
        DesktopTest::TearDown();
    }
    // Brings up the viewer without running an analysis: the text is set directly, the worksheet is
    // hidden, and the viewer is made active before the events settle, so that key presses find
    // their focus there.
    void ShowViewer() {
        viewer->memoResults()->setPlainText(QStringLiteral("a report"));
        worksheet->hide();
        viewer->show();
        QApplication::setActiveWindow(viewer.get());
        Settle();
    }
};

TEST_F(MenusTest, EveryMenuHasAMnemonicAndOpensFromTheKeyboard) {
    Start();
    for (QWidget* form :
         {static_cast<QWidget*>(worksheet.get()), static_cast<QWidget*>(viewer.get())}) {
        if (form == viewer.get()) ShowViewer();
        auto* bar = form->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr) << form->objectName().toStdString() << " has no menu bar";
        ASSERT_FALSE(bar->actions().isEmpty());
        for (QAction* menu : bar->actions()) {
            const QString text = menu->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Must hold before the next line reads the character after the ampersand.
            ASSERT_GE(amp, 0) << text.toStdString() << " has no mnemonic";
            const QChar letter = text.at(amp + 1);
            // Turns the mnemonic into a key code by its distance from A: for "&File" the letter is
            // F, 'F' - 'A' is 5, and Key_A + 5 is Key_F. This works for the letters A to Z only.
            Press(form, Qt::Key_A + (letter.toUpper().unicode() - 'A'), Qt::AltModifier);
            ASSERT_NE(menu->menu(), nullptr);
            EXPECT_TRUE(menu->menu()->isVisible())
                << "Alt+" << letter.toLatin1() << " did not open " << text.toStdString();
            // Closed again so that the next mnemonic starts from a bar with no menu open.
            menu->menu()->close();
            Settle();
            // Only the menu's direct items are checked; those inside a submenu are not visited.
            // Separators carry no text and are passed over.
            for (QAction* item : menu->menu()->actions()) {
                if (!item->isSeparator()) {
                    EXPECT_TRUE(item->text().contains(QLatin1Char('&')))
                        << item->text().toStdString();
                }
            }
        }
        // F10 opens the menu bar too.
        Press(form, Qt::Key_F10);
        EXPECT_NE(bar->activeAction(), nullptr) << form->objectName().toStdString();
        // Two presses, since one Escape may only close an open menu and leave the bar itself
        // active.
        Press(form, Qt::Key_Escape);
        Press(form, Qt::Key_Escape);
    }
}

TEST_F(MenusTest, ViewerShortcutsRunTheirCommands) {
    Start();
    ShowViewer();
    QStringList offered;
    // Takes the place of the file dialog and records each proposed name, so the comparison below
    // also proves that Ctrl+S asked exactly once.
    viewer->setTextPathChooser([&](QWidget*, const QString& proposed) {
        offered << proposed;
        return QString();
    });
    Press(viewer.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(offered, QStringList({"results.txt"}));

    // The message appears only on a machine without a printer, so elsewhere this check is skipped.
    if (!ReportPrinter::hasPrinter()) {
        Press(viewer.get(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(
            messages.entries,
            (std::vector<Entry>{{Kind::Error,
                                 "No printer is installed, so nothing can be printed.\rPrinter "
                                 "options > Save as PDF "
                                 "saves the report as a PDF file, which needs no printer."}}));
        // The exit check below counts entries from zero.
        messages.Clear();
    }

    // Queued before the key press, because the question is answered while the key is handled. The
    // refusal must leave the termination count at 0; WorksheetCtrlQAsksToExit covers the accepted
    // case.
    messages.answers = {false};
    Press(viewer.get(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Confirmation);
    EXPECT_EQ(terminated, 0);
}

TEST_F(MenusTest, WorksheetFileMenuHasItsCommandsAndShortcuts) {
    Start();
    auto* file = worksheet->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    // The File menu comes first on the menu bar.
    EXPECT_EQ(worksheet->findChild<QMenuBar*>()->actions().value(0), file->menuAction());
    QStringList items;
    for (QAction* item : file->actions()) items << item->text();
    // The empty text is the separator before Exit. Comparing whole lists fixes the order as well
    // as the wording.
    EXPECT_EQ(items, QStringList({"&New", "&Open...", "Open &Recent", "&Save", "Save &As...", "",
                                  "E&xit"}));

    // The platform's standard shortcuts, and Ctrl+Q for Exit as before.
    const auto shortcut = [&](const char* name) {
        auto* action = worksheet->findChild<QAction*>(QString::fromLatin1(name));
        // A missing action yields an empty sequence, so the comparison fails instead of a null
        // pointer being followed.
        return action != nullptr ? action->shortcut() : QKeySequence();
    };
    const auto standard = [](QKeySequence::StandardKey key, const QKeySequence& otherwise) {
        // A platform may define no binding for a standard key, as some do for Save As; the given
        // sequence is then expected.
        const auto bindings = QKeySequence::keyBindings(key);
        return bindings.isEmpty() ? otherwise : bindings.first();
    };
    EXPECT_EQ(shortcut("actNew"), standard(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)));
    EXPECT_EQ(shortcut("actSave"),
              standard(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    EXPECT_EQ(shortcut("actOpen"),
              standard(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    EXPECT_EQ(shortcut("actSaveAs"),
              standard(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    EXPECT_EQ(shortcut("actExit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Each runs its command from the keyboard.
    QStringList opened, saved;
    worksheet->fileMenu().setOpenPathChooser([&](QWidget*, const QString& start) {
        opened << start;
        return QString();
    });
    worksheet->fileMenu().setSavePathChooser([&](QWidget*, const QString& proposed) {
        saved << proposed;
        return QString();
    });
    const auto press = [&](const QKeySequence& keys) {
        // Unlike Press, this has no fallback window, so some widget must hold the focus when it is
        // called.
        QTest::keySequence(QApplication::focusWidget(), keys);
        Settle();
    };
    press(shortcut("actOpen"));
    EXPECT_EQ(opened.size(), 1);
    // Open is tried before the worksheet is filled and New comes last, so that New has entries to
    // clear.
    FillExample();
    messages.answers = {true};  // saved without correlations
    press(shortcut("actSaveAs"));
    EXPECT_EQ(saved.size(), 1);
    press(shortcut("actNew"));
    EXPECT_EQ(Box(1)->text(), "");
    EXPECT_EQ(Box(2)->text(), "");
}

TEST_F(MenusTest, WorksheetCtrlQAsksToExit) {
    Start();
    messages.answers = {true};
    Press(worksheet.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Confirmation, "Exit from program?"}}));
    EXPECT_EQ(terminated, 1);
}

TEST_F(MenusTest, F1OpensTheHelpFromEveryForm) {
    Start();
    Press(worksheet.get(), Qt::Key_F1);
    QWidget* help = VisibleHelp();
    ASSERT_NE(help, nullptr) << "F1 on the worksheet showed no help";
    auto* text = help->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    // It explains each field, the kinds of limit and the report.
    for (const char* topic :
         {"Number of predictor", "Sample size", "Variable Name", "Mean", "SD", "Case's Score",
          "Two-sided", "One-sided", "correlation matrix", "report", "Continue", "Clear Data"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(topic), Qt::CaseInsensitive)) << topic;
    // Closed here so that the worksheet's help cannot satisfy the check made on the matrix form.
    CloseHelp();

    // On the modal matrix form the help is one of the form's own windows,
    // so that it takes input while the form is up.
    FillExample();
    bool helped = false;
    // Only registers the steps; they run when Compute brings up the form. If it never appears,
    // helped stays false and the test fails rather than passing unchecked.
    OnMatrixForm([&](SqMatFrm& form) {
        Press(&form, Qt::Key_F1);
        QWidget* formHelp = VisibleHelp();
        helped = formHelp != nullptr;
        if (formHelp != nullptr) {
            EXPECT_EQ(formHelp->parentWidget(), &form);
        }
        CloseHelp();
        // Ends the modal form so that Compute can return.
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_TRUE(helped) << "F1 on the matrix form showed no help";

    ShowViewer();
    Press(viewer.get(), Qt::Key_F1);
    EXPECT_NE(VisibleHelp(), nullptr) << "F1 on the viewer showed no help";
}

TEST_F(MenusTest, AboutNamesTheVersionAndTheCitation) {
    Start();
    for (QWidget* form :
         {static_cast<QWidget*>(worksheet.get()), static_cast<QWidget*>(viewer.get())}) {
        if (form == viewer.get()) ShowViewer();
        auto* about = form->findChild<QAction*>(QStringLiteral("mnuAbout"));
        ASSERT_NE(about, nullptr) << form->objectName().toStdString();
        // Must exist before the action is triggered, since the modal box waits for its answer. A
        // new one for each form starts its list of seen boxes empty.
        BoxAnswerer ok(QMessageBox::Ok);
        about->trigger();
        Settle();
        ASSERT_EQ(ok.seen.size(), 1u);
        const QString text = ok.seen[0].text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(kVornexVersion))) << text.toStdString();
        // Either spelling is accepted because a box with rich text holds the line escaped: "A & B"
        // would appear as "A &amp; B". Trimming drops any indentation of the citation's lines.
        for (const char* line : kCitationLines)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line).trimmed().toHtmlEscaped()) ||
                        text.contains(QString::fromUtf8(line).trimmed()))
                << line;
    }
}

}  // namespace
