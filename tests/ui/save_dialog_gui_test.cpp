// The results viewer's real save dialogs, answered from a timer as a user
// would answer them: named file-type filters, the default suffix added to a
// name typed without one, and the folder of the last save as the place the
// next dialog starts in.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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
    }
    std::vector<SeenDialog> seen;

private:
    void answer() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        // A dialog more than the test expected is cancelled, so that the
        // test fails instead of waiting for it for ever.
        if (m_names.isEmpty()) {
            QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        seen.push_back({dialog->nameFilters(), dialog->defaultSuffix(),
                        QDir(dialog->directory()).absolutePath(),
                        dialog->acceptMode() == QFileDialog::AcceptSave});
        // The folder chosen first, then the name typed into the file name
        // box (a path in another folder given to selectFile moves the
        // dialog there only once its file list has caught up, so the file
        // could land in the old folder).
        const QString name = m_names.takeFirst();
        if (name.contains(QLatin1Char('/'))) {
            const QFileInfo info(name);
            dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        } else {
            dialog->selectFile(name);
        }
        // As the Save button does.
        QMetaObject::invokeMethod(dialog, "accept");
    }
    QStringList m_names;
    QTimer m_timer;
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
    ASSERT_EQ(answer.seen.size(), 2u);
    EXPECT_EQ(answer.seen[1].folder, QDir(deeper).absolutePath());
    // A bare name typed into the second dialog lands in that folder.
    EXPECT_TRUE(QFile::exists(deeper + "/one.txt"));
    EXPECT_TRUE(QFile::exists(deeper + "/two.txt"));
}

}  // namespace
