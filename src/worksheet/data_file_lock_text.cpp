// The parts of DataFileLock that every platform shares.

#include "data_file_lock.h"

std::filesystem::path DataFileLock::LockFileFor(const std::filesystem::path& dataFile) {
    // For data/sums.txt this gives data/.sums.txt.lock. The extension stays in the name, so
    // sums.txt and sums.dat get separate locks. A bare file name has an empty parent, which leaves
    // a path relative to the current folder.
    return dataFile.parent_path() / ("." + dataFile.filename().string() + ".lock");
}

std::string DataFileLock::SharedMessage() const {
    return "Another Vornex program is already using the data folder \"" +
           lockFile_.parent_path().string() + "\" (it holds the lock file \"" +
           lockFile_.filename().string() +
           "\").\rThis program will not write or delete the saved data files there, so that "
           "the other program's summary statistics are kept. You can still run analyses, and "
           "save your entries under a name of your own with File > Save As.";
}
