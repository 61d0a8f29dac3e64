#pragma once

class DataFileLock;
class TfrmTemplate;
class UserMessages;

// The start of a second desktop program on one data folder. When another
// program holds lock, both worksheet pages leave their saved data files
// (the summary statistics' and the equation's) to it: they are read at
// start but never written or deleted. The user is told so once the event
// loop runs, with the worksheet on screen. While this program holds the
// lock nothing changes. True when the data files were left to the other
// program.
bool leaveDataFilesToTheLockHolder(TfrmTemplate& worksheet, const DataFileLock& lock,
                                   UserMessages& messages);
