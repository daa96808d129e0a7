// The --log file: one line per scene change, event start, transfer, battle start and end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel {

// Opens the log (truncating it); raises ETavrelError when it cannot be written.
void OpenRunLog(const std::string& path);
void CloseRunLog();
bool RunLogOpen();
// The frame number each line starts with; the frame loop keeps it current.
void SetRunLogFrame(std::int64_t frame);
// Writes "FRAME what" as one line; nothing when no log is open.
void LogRunEvent(std::string_view what);

} // namespace tavrel
