/*
 * Reads files whole into memory, replaces files through a temporary neighbour, and clears away
 * such neighbours when their writer is gone. Writing and clearing share one naming rule, target +
 * ".new" + process id, so a change to it must be made in both. Reading and writing report failure
 * by throwing ETavrelError, while clearing and the existence checks stay silent.
 */
#include "platform/FileIo.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {

namespace {

std::string SystemReason() {
    return std::strerror(errno);
}

// Owns one descriptor and closes it when the scope ends, also when an exception leaves it; a
// negative value means there is none.
class TFd {
public:
    explicit TFd(int fd) : Fd_(fd) {}
    ~TFd() {
        if (Fd_ >= 0) ::close(Fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd_; }
    // Hands the descriptor over, so the destructor does not close it a second time.
    int Release() {
        int fd = Fd_;
        Fd_ = -1;
        return fd;
    }

private:
    int Fd_;
};

} // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) throw ETavrelError(ErrorText::CannotOpenFile(path, SystemReason()));
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) throw ETavrelError(ErrorText::CannotReadFile(path, SystemReason()));
    if (!S_ISREG(st.st_mode)) throw ETavrelError(ErrorText::CannotReadFile(path, "not a regular file"));
    // Checked before the reserve below, which would otherwise ask for whatever size the file
    // claims.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        throw ETavrelError(ErrorText::CannotReadFile(path, "too large"));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ETavrelError(ErrorText::CannotReadFile(path, SystemReason()));
        }
        if (n == 0) break;
        // Checked again because the file may have grown since fstat, or may report a smaller size
        // than it delivers.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            throw ETavrelError(ErrorText::CannotReadFile(path, "too large"));
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    // In the same folder as the target, so the rename stays within one file system; the process id
    // keeps two running programs from writing the same temporary file.
    std::string temp = path + ".new" + std::to_string(::getpid());
    TFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) throw ETavrelError(ErrorText::CannotWriteFile(path, SystemReason()));
    auto fail = [&](const std::string& reason) {
        ::close(fd.Release());
        ::unlink(temp.c_str());
        throw ETavrelError(ErrorText::CannotWriteFile(path, reason));
    };
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from done; empty input skips it
    // and leaves an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(SystemReason());
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(fd.Get()) != 0) fail(SystemReason());
    if (::close(fd.Release()) != 0) {
        ::unlink(temp.c_str());
        throw ETavrelError(ErrorText::CannotWriteFile(path, SystemReason()));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        std::string reason = SystemReason();
        ::unlink(temp.c_str());
        throw ETavrelError(ErrorText::CannotWriteFile(path, reason));
    }
    // The rename itself is only durable once the folder's entry is on disk.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failure is ignored here: the new file already stands under its final name.
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

void RemoveLeftOverNewFiles(const std::string& folder, std::span<const std::string> targetNames) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> leftOver;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        for (const std::string& target : targetNames) {
            // The 4 is the length of ".new", and one more character is required: for target
            // "a.sav", "a.sav.new" is skipped and "a.sav.new42" leaves the digits "42".
            if (name.size() <= target.size() + 4 || name.substr(0, target.size()) != target ||
                name.substr(target.size(), 4) != ".new")
                continue;
            const std::string_view digits = name.substr(target.size() + 4);
            if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            int pid = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
            // A number too large for int is skipped, as is 0, which kill would take as the
            // caller's own process group.
            if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) continue;
            // Another player may be writing its save at this moment.
            if (pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
            // Only collected here and removed after closedir, so the folder does not change while
            // it is being read.
            leftOver.emplace_back(name);
        }
    }
    ::closedir(dir);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : leftOver) {
        struct stat st {};
        const std::string path = prefix + name;
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace tavrel
