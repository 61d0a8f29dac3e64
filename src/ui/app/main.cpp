// The Vornex desktop program: the worksheet, created first and reading the
// saved summary statistics, and the results viewer, created hidden. A file
// named on the command line ("Open with" in a file manager) is opened on
// the worksheet once it is on screen.

#include <QTimer>

#include "data_file_location.h"
#include "data_file_lock.h"
#include "form_helpers.h"
#include "program_texts.h"
#include "qt_messages.h"
#include "results_viewer.h"
#include "shared_data_folder.h"
#include "vornex_application.h"
#include "worksheet_file_menu.h"
#include "worksheet_form.h"

int main(int argc, char** argv) {
    VornexApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornex"));
    // Lets the desktop match the windows to the installed desktop entry
    // (its name and icon).
    QApplication::setDesktopFileName(QStringLiteral("vornex"));
    // The program ends through Exit or by closing the worksheet, never
    // because the worksheet is hidden while another form takes its place.
    QApplication::setQuitOnLastWindowClosed(false);

    QtMessages messages;
    app.setMessages(&messages);

    const QString dataFile = DataFileLocation::dataFilePath(QString::fromUtf8(kDataFileName));
    // A second program on the same data folder reads the data files but
    // leaves them to the first, and says so once the worksheet is up.
    const DataFileLock lock(FormHelpers::toFilePath(dataFile));
    TfrmTemplate worksheet(messages, dataFile);
    leaveDataFilesToTheLockHolder(worksheet, lock, messages);
    TfrmTemplateResults viewer(messages);
    worksheet.setResultsViewer(&viewer);
    viewer.setWorksheet(&worksheet);
    worksheet.show();
    const QString file = WorksheetFileMenu::fileFromArguments(QCoreApplication::arguments());
    if (!file.isEmpty())
        QTimer::singleShot(0, &worksheet,
                           [&worksheet, file] { worksheet.fileMenu().openFile(file); });
    return QApplication::exec();
}
