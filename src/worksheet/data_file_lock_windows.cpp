// Windows version of data_file_lock.cpp: the lock is the lock file opened
// without sharing, deleted when it is closed (also when the process is
// killed).

#include <windows.h>

#include "data_file_lock.h"

DataFileLock::DataFileLock(const std::filesystem::path& dataFile)
    : lockFile_(LockFileFor(dataFile)) {
    const HANDLE file = ::CreateFileW(lockFile_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_SHARING_VIOLATION) held_ = false;
        return;
    }
    handle_ = reinterpret_cast<long long>(file);
}

DataFileLock::~DataFileLock() {
    if (handle_ >= 0) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
