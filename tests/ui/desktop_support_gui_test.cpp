// The desktop program's message boxes (real QMessageBoxes, answered from a
// timer), where the saved file is placed, and the grid behaving well when
// a real modal warning takes the focus away in the middle of typing.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "data_file_location.h"
#include "qt_messages.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

TEST(QtMessagesTest, CarriageReturnsBecomeLineBreaks) {
    EXPECT_EQ(QtMessages::toDisplayText("INPUT ERROR\r\rEnter numeric data only."),
              "INPUT ERROR\n\nEnter numeric data only.");
    EXPECT_EQ(QtMessages::toDisplayText("a\r\nb\rc"), "a\nb\nc");
}

TEST(QtMessagesTest, EachKindShowsItsBox) {
    QtMessages messages;
    {
        BoxAnswerer yes(QMessageBox::Yes);
        messages.ShowWarning("W\rline");
        messages.ShowError("E");
        messages.ShowInformation("I");
        EXPECT_TRUE(messages.AskConfirmation("Q?"));
        ASSERT_EQ(yes.seen.size(), 4u);
        EXPECT_EQ(yes.seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(yes.seen[0].title, "Warning");
        EXPECT_EQ(yes.seen[0].text, "W\nline");
        EXPECT_EQ(yes.seen[0].buttons, QMessageBox::Ok);
        EXPECT_EQ(yes.seen[1].icon, QMessageBox::Critical);
        EXPECT_EQ(yes.seen[1].title, "Error");
        EXPECT_EQ(yes.seen[2].icon, QMessageBox::Information);
        EXPECT_EQ(yes.seen[3].icon, QMessageBox::Question);
        EXPECT_EQ(yes.seen[3].buttons, QMessageBox::Yes | QMessageBox::No);
    }
    BoxAnswerer no(QMessageBox::No);
    EXPECT_FALSE(messages.AskConfirmation("Q?"));
}

TEST(DataFileLocationTest, ProgramFolderWhenWritableElseTheUsersDataFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath("bin");
    const QString fallback = folder.filePath("data/Vornex");
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_EQ(DataFileLocation::chooseDataFilePath(program, fallback, "Vornex.txt"),
              program + "/Vornex.txt");
    EXPECT_FALSE(QFileInfo::exists(fallback));

    // A program folder that cannot be written to (here: one that is not
    // there at all, as the permission bits do not stop root) sends the
    // file to the data folder, which is created.
    const QString gone = folder.filePath("no such folder");
    EXPECT_EQ(DataFileLocation::chooseDataFilePath(gone, fallback, "Vornex.txt"),
              fallback + "/Vornex.txt");
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    EXPECT_EQ(DataFileLocation::chooseDataFilePath("", fallback, "Vornex.txt"),
              fallback + "/Vornex.txt");
}

TEST(DataFileLocationTest, TheRunningProgramsFolderAndAWritablePlaceForTheFile) {
    // The program's folder is the folder of the running executable as the
    // system names it.
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    ASSERT_TRUE(executable.isFile());
    EXPECT_EQ(QFileInfo(DataFileLocation::ProgramFolder()).canonicalFilePath(),
              executable.absolutePath());

    // Wherever the program lies, and whether or not its folder may be
    // written, the file goes into a folder that exists and may be written
    // (in Qt's test mode, so that a fallback stays out of the user's own
    // data folder).
    QStandardPaths::setTestModeEnabled(true);
    const QFileInfo file(DataFileLocation::dataFilePath("Vornex.txt"));
    QStandardPaths::setTestModeEnabled(false);
    EXPECT_EQ(file.fileName(), "Vornex.txt");
    const QFileInfo folder(file.absolutePath());
    EXPECT_TRUE(folder.isDir()) << folder.filePath().toStdString();
    EXPECT_TRUE(folder.isWritable()) << folder.filePath().toStdString();
}

// With real message boxes the grid's editor loses the focus to the box;
// typing must go on in the same cell afterwards.
class RealBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        worksheet = std::make_unique<TfrmTemplate>(messages, folder.filePath("Vornex.txt"));
        worksheet->setTerminateAction([] {});
        worksheet->show();
        QApplication::setActiveWindow(worksheet.get());
        Settle();
    }
    void TearDown() override {
        worksheet.reset();
        Settle();
    }
    SummaryGrid* Grid() const { return worksheet->findChild<SummaryGrid*>("grdData"); }

    QTemporaryDir folder;
    QtMessages messages;
    std::unique_ptr<TfrmTemplate> worksheet;
};

TEST_F(RealBoxTest, TypingGoesOnInTheCellAfterARefusedKey) {
    BoxAnswerer ok(QMessageBox::Ok);
    Grid()->focusGridCell(2, 1);
    Settle();
    QTest::keyClicks(Grid()->activeEditor(), "4a");
    Settle();
    ASSERT_EQ(ok.seen.size(), 1u);
    EXPECT_EQ(ok.seen[0].text, "INPUT ERROR\n\nEnter numeric data only.");
    // Still editing the same cell, with the text typed so far.
    ASSERT_NE(Grid()->activeEditor(), nullptr);
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_EQ(Grid()->currentColumn(), 2);
    QTest::keyClicks(Grid()->activeEditor(), "5");
    Grid()->commitEditor();
    EXPECT_EQ(Grid()->cell(2, 1), "45");
}

TEST_F(RealBoxTest, ASeventhCharacterIsCutAndTypingGoesOn) {
    BoxAnswerer ok(QMessageBox::Ok);
    Grid()->focusGridCell(3, 0);
    Settle();
    QTest::keyClicks(Grid()->activeEditor(), "1234567");
    Settle();
    ASSERT_EQ(ok.seen.size(), 1u);
    EXPECT_EQ(ok.seen[0].text, "Maximum length of input is 6 characters.");
    ASSERT_NE(Grid()->activeEditor(), nullptr);
    EXPECT_EQ(Grid()->activeEditor()->text(), "123456");
    EXPECT_EQ(Grid()->currentColumn(), 3);
    EXPECT_EQ(Grid()->currentRow(), 0);
}

}  // namespace
