/*
 * Marks the worksheet's and the equation page's sessions as sharing their data files when another
 * program holds the lock, and queues the message about it.
 */
#include "shared_data_folder.h"

#include <QTimer>

#include <string>

#include "data_file_lock.h"
#include "equation_worksheet.h"
#include "user_messages.h"
#include "worksheet_form.h"
#include "worksheet_pages.h"

bool leaveDataFilesToTheLockHolder(TfrmTemplate& worksheet, const DataFileLock& lock,
                                   UserMessages& messages) {
    if (!lock.HeldElsewhere()) return false;
    worksheet.session().SetDataFileShared(true);
    if (worksheet.pages() != nullptr && worksheet.pages()->equation() != nullptr)
        worksheet.pages()->equation()->session().SetDataFileShared(true);
    // The text is copied into the lambda, while messages is held by reference and must outlive the
    // queued call; if the worksheet is destroyed first, Qt drops the call.
    QTimer::singleShot(0, &worksheet, [&messages, text = lock.SharedMessage()] {
        messages.ShowInformation(text);
    });
    return true;
}
