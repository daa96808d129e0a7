/*
 * Keeps one process-wide log file and, separately from it, the frame number that starts its lines,
 * which survives closing and reopening. Events are dropped while no file is open.
 */
#include "platform/RunLog.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <cstdio>
#include <memory>

namespace tavrel {

namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, TFileCloser>& LogFile() {
    static std::unique_ptr<std::FILE, TFileCloser> file;
    return file;
}

std::int64_t& LogFrame() {
    static std::int64_t frame = 0;
    return frame;
}

} // namespace

void OpenRunLog(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    // Thrown before the handle is replaced, so a failed open leaves an earlier log in use.
    if (!file) throw ETavrelError(ErrorText::CannotWriteLog(path));
    LogFile().reset(file);
}

void CloseRunLog() {
    LogFile().reset();
}
bool RunLogOpen() {
    return LogFile() != nullptr;
}
void SetRunLogFrame(std::int64_t frame) {
    LogFrame() = frame;
}

void LogRunEvent(std::string_view what) {
    if (!LogFile()) return;
    std::fprintf(LogFile().get(), "%lld %.*s\n", static_cast<long long>(LogFrame()),
                 static_cast<int>(what.size()), what.data());
    // Flushed line by line, so what is already logged outlives an abrupt end of the process.
    std::fflush(LogFile().get());
}

} // namespace tavrel
