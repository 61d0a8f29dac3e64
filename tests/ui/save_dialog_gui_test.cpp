// The results viewer's real save dialogs, answered from a timer as a user
// would answer them: named file-type filters, the default suffix added to a
// name typed without one, and the folder of the last save as the place the
// next dialog starts in.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ui_test_support.h"

namespace {

// What a save dialog offered.
struct SeenDialog {
    QStringList nameFilters;
    QString defaultSuffix;
    QString folder;
    bool saving = false;
};

// Answers the next file dialogs by typing a name into them and accepting.
class DialogAnswerer {
public:
    explicit DialogAnswerer(QStringList typedNames) : m_names(std::move(typedNames)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(10);
        // A separate timer, free while the first one's accept() waits in a
        // question of its own.
        QObject::connect(&m_guard, &QTimer::timeout, [this] { cancelOthers(); });
        m_guard.start(10);
    }
    std::vector<SeenDialog> seen;
    QStringList unexpected;

private:
    void answer() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        // A dialog more than the test expected is cancelled, so that the
        // test fails instead of waiting for it for ever.
        if (m_names.isEmpty()) {
            unexpected.push_back(dialog->windowTitle());
            dialog->reject();
            return;
        }
        seen.push_back({dialog->nameFilters(), dialog->defaultSuffix(),
                        QDir(dialog->directory()).absolutePath(),
                        dialog->acceptMode() == QFileDialog::AcceptSave});
        // The folder chosen first, then the name typed into the file name
        // box as a user types it, and Save pressed at once. selectFile() is
        // no stand-in for typing: it leaves the box alone while the box has
        // the focus. A file still selected in the dialog's list (the one it
        // proposed, once the list has loaded) would win over the typed
        // name, so the selection is cleared first, as a user's click into
        // an empty part of the list clears it.
        const QString name = m_names.takeFirst();
        const QFileInfo info(name);
        if (name.contains(QLatin1Char('/'))) dialog->setDirectory(info.absolutePath());
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (box == nullptr) {
            unexpected.push_back(QStringLiteral("no file name box"));
            dialog->reject();
            return;
        }
        for (auto* view : dialog->findChildren<QAbstractItemView*>())
            if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
        box->setText(info.fileName());
        QMetaObject::invokeMethod(dialog, "accept");  // as the Save button does
    }
    // Anything modal but a file dialog (the dialog's own "replace?"
    // question, say) is recorded and cancelled.
    void cancelOthers() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || qobject_cast<QFileDialog*>(modal)) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        unexpected.push_back(box != nullptr ? box->text() : modal->windowTitle());
        if (auto* asDialog = qobject_cast<QDialog*>(modal)) asDialog->reject();
    }
    QStringList m_names;
    QTimer m_timer;
    QTimer m_guard;
};

class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        viewer = std::make_unique<TfrmTemplateResults>(messages);
        viewer->setWorksheet(&worksheetStandIn);
        viewer->setTerminateAction([] {});
        viewer->memoResults()->setPlainText(QStringLiteral("line one\nline two"));
        viewer->show();
        QApplication::setActiveWindow(viewer.get());
        Settle();
    }
    void TearDown() override {
        viewer.reset();
        Settle();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    RecordingMessages messages;
    QWidget worksheetStandIn;
    std::unique_ptr<TfrmTemplateResults> viewer;
};

TEST_F(SaveDialogTest, TextAndPdfDialogsNameTheirTypesAndAddTheSuffix) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("reports")));
    const QString reports = Path(QStringLiteral("reports"));
    DialogAnswerer answer({reports + "/first", reports + "/first-as-pdf"});
    viewer->findChild<QPushButton*>(QStringLiteral("cmdSaveOutput"))->click();
    Settle();
    viewer->findChild<QAction*>(QStringLiteral("mnuSaveAsPdf"))->trigger();
    Settle();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(answer.unexpected.isEmpty()) << answer.unexpected.join(", ").toStdString();

    ASSERT_EQ(answer.seen.size(), 2u);
    EXPECT_TRUE(answer.seen[0].saving);
    EXPECT_EQ(answer.seen[0].nameFilters.value(0), "Text files (*.txt)");
    EXPECT_EQ(answer.seen[0].defaultSuffix, "txt");
    EXPECT_EQ(answer.seen[1].nameFilters.value(0), "PDF files (*.pdf)");
    EXPECT_EQ(answer.seen[1].defaultSuffix, "pdf");
    // The PDF dialog starts where the text was saved.
    EXPECT_EQ(answer.seen[1].folder, QDir(reports).absolutePath());

    // The names typed without a suffix got theirs.
    EXPECT_EQ(ReadFileBytes(reports + "/first.txt"), "line one\r\nline two\r\n");
    EXPECT_TRUE(ReadFileBytes(reports + "/first-as-pdf.pdf").startsWith("%PDF-"));
    EXPECT_FALSE(QFile::exists(reports + "/first"));
    EXPECT_FALSE(QFile::exists(reports + "/first-as-pdf"));
}

TEST_F(SaveDialogTest, TheNextSaveStartsInTheFolderOfTheLastOne) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a/b")));
    const QString deeper = Path(QStringLiteral("a/b"));
    DialogAnswerer answer({deeper + "/one.txt", "two"});
    auto* save = viewer->findChild<QPushButton*>(QStringLiteral("cmdSaveOutput"));
    save->click();
    Settle();
    save->click();
    Settle();
    EXPECT_TRUE(answer.unexpected.isEmpty()) << answer.unexpected.join(", ").toStdString();
    ASSERT_EQ(answer.seen.size(), 2u);
    EXPECT_EQ(answer.seen[1].folder, QDir(deeper).absolutePath());
    // A bare name typed into the second dialog lands in that folder.
    EXPECT_TRUE(QFile::exists(deeper + "/one.txt"));
    EXPECT_TRUE(QFile::exists(deeper + "/two.txt"));
}

}  // namespace
