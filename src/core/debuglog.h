#pragma once

#include <string>

namespace core {

// Appends one line to debug.log in the program folder: the date and time in
// the locale's general form, " - " and the text. A line that cannot be
// written is dropped.
void WriteDebugLog(const std::string& text);

// Creates (or empties) debug.log with its header line
// "Drivolantix Version x.y.z - Logfile created on <short date>" and an empty line.
void MakeDebugLog();

// Appends one line, in the debug log's form, to today's synchronisation log
// dx_sync_MMDDYYYY.log in the program folder.
void WriteSyncLog(const std::string& text);

// The name of the synchronisation log for today.
std::string SyncLogName();

}  // namespace core
