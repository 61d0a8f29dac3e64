#pragma once

// The lock file beside the saved data file, as office programs keep one
// beside a document: the first desktop program on a data folder holds it
// for as long as it runs; a second one finds it held, is told so at
// start, and leaves the data files alone (it may still analyse, and save
// files of the user's own under other names), so that the two never
// overwrite each other's summary statistics.
//
// The lock is an operating-system lock on the file (flock on POSIX, an
// exclusive open on Windows), which ends with the process however it
// ends: a program that was killed leaves no lock that holds the next one
// out. The file itself is removed when the lock is given up.

#include <filesystem>
#include <string>

class DataFileLock {
public:
    // Tries to take the lock for the data file at dataFile: the file
    // "." + its name + ".lock" in the same folder.
    explicit DataFileLock(const std::filesystem::path& dataFile);
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    // True when this process holds the lock, or when no lock could be
    // made at all (a folder that may not be written): then saving there
    // fails with its own message, as before.
    bool Held() const { return held_; }
    // True only when another program holds it.
    bool HeldElsewhere() const { return !held_; }
    const std::filesystem::path& LockFile() const { return lockFile_; }

    // What the second program tells the user at start.
    std::string SharedMessage() const;

    // The lock file's path for a data file.
    static std::filesystem::path LockFileFor(const std::filesystem::path& dataFile);

private:
    std::filesystem::path lockFile_;
    bool held_ = true;
    long long handle_ = -1;  // the platform's descriptor of the open lock file
};
