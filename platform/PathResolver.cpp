/*
 * Turns a name from game data into the path of a real file below a root folder, ignoring ASCII
 * letter case. A raw name goes through DecodeGameName first, then ResolvePath splits it and looks
 * up one component at a time, each in the folder found by the previous step. The lookups share one
 * process-wide cache of folder listings, guarded by a mutex and keyed by folder path. ResolveFile
 * adds the check that the result is a regular file.
 */
#include "platform/PathResolver.h"

#include "platform/Options.h"

#include <dirent.h>
#include <iconv.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace tavrel {

namespace {

// Folds only A to Z, so the bytes of UTF-8 multi-byte characters pass unchanged and the locale has
// no say. Accented letters that differ in case therefore do not match each other.
std::string FoldCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

struct TFolderListing {
    struct timespec Modified {};
    // A case-sensitive folder may hold both "Save.dat" and "SAVE.DAT"; they share the key
    // "save.dat", hence a list of real names.
    std::unordered_map<std::string, std::vector<std::string>> ByFoldedName;
};

// Listings are refreshed whenever the folder's modification time changes, so files created
// meanwhile (saves) are seen without rescanning on every lookup.
class TFolderCache {
public:
    // The real entry name in folder matching name, or none.
    std::optional<std::string> Find(const std::string& folder, std::string_view name) {
        // The time stamp is taken before the scan. A change during the scan then leaves an older
        // stamp in the listing, and the next lookup scans again.
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        std::lock_guard lock(Mutex_);
        auto it = Folders_.find(folder);
        if (it == Folders_.end() || it->second.Modified.tv_sec != st.st_mtim.tv_sec ||
            it->second.Modified.tv_nsec != st.st_mtim.tv_nsec) {
            TFolderListing listing;
            listing.Modified = st.st_mtim;
            // A folder that cannot be opened gets an empty listing, and lookups in it rest on the
            // exact-name check below.
            if (DIR* dir = ::opendir(folder.c_str())) {
                while (dirent* entry = ::readdir(dir)) {
                    std::string entryName = entry->d_name;
                    if (entryName == "." || entryName == "..") continue;
                    listing.ByFoldedName[FoldCase(entryName)].push_back(entryName);
                }
                ::closedir(dir);
            }
            // Bounds the cache by dropping everything. This invalidates the iterator, which the
            // next line sets anew.
            if (Folders_.size() > 4096) Folders_.clear();
            it = Folders_.insert_or_assign(folder, std::move(listing)).first;
        }
        auto match = it->second.ByFoldedName.find(FoldCase(name));
        if (match == it->second.ByFoldedName.end()) {
            // A file created within the folder time stamp's granularity after the scan.
            struct stat exact {};
            // The folder must already end in "/", as ResolvePath passes it; nothing is inserted
            // between the two parts here.
            std::string exactPath = folder + std::string(name);
            if (::lstat(exactPath.c_str(), &exact) == 0) {
                it->second.ByFoldedName[FoldCase(name)].emplace_back(name);
                return std::string(name);
            }
            return std::nullopt;
        }
        // Without an exact match the first name in directory order wins, and that order is up to
        // the file system.
        for (const std::string& candidate : match->second)
            if (candidate == name) return candidate;
        return match->second.front();
    }

    void Clear() {
        std::lock_guard lock(Mutex_);
        Folders_.clear();
    }

private:
    std::mutex Mutex_;
    std::unordered_map<std::string, TFolderListing> Folders_;
};

TFolderCache& Cache() {
    static TFolderCache cache;
    return cache;
}

} // namespace

std::optional<std::string> ResolvePath(std::string_view root, std::string_view relativeName) {
    if (relativeName.empty()) return std::nullopt;
    if (relativeName.front() == '/' || relativeName.front() == '\\') return std::nullopt;
    if (relativeName.size() >= 2 && relativeName[1] == ':') return std::nullopt;
    // The C file calls stop at a zero byte, so they would look up a shorter name than the one
    // checked here.
    if (relativeName.find('\0') != std::string_view::npos) return std::nullopt;

    std::vector<std::string_view> components;
    std::size_t start = 0;
    // Runs one step past the last character so that the end closes the final component. In
    // "Data\Map.dat" the separator at 4 yields "Data" and the end at 12 yields "Map.dat".
    for (std::size_t i = 0; i <= relativeName.size(); ++i) {
        if (i == relativeName.size() || relativeName[i] == '\\' || relativeName[i] == '/') {
            std::string_view part = relativeName.substr(start, i - start);
            start = i + 1;
            if (part.empty() || part == ".") continue;
            if (part == "..") return std::nullopt;
            components.push_back(part);
        }
    }
    if (components.empty()) return std::nullopt;

    // An empty root means the current folder.
    std::string path(root.empty() ? "." : root);
    if (path.back() != '/') path += '/';
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::optional<std::string> entry = Cache().Find(path, components[i]);
        if (!entry) return std::nullopt;
        // Appends the name as it is on disk, not as asked for, so the next lookup opens a folder
        // that exists.
        path += *entry;
        if (i + 1 < components.size()) path += '/';
    }
    return path;
}

std::optional<std::string> ResolveFile(std::string_view root, std::string_view relativeName) {
    std::optional<std::string> path = ResolvePath(root, relativeName);
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return path;
}

std::string DecodeGameName(std::string_view codePageBytes) {
    bool ascii = true;
    for (char c : codePageBytes)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    // Pure ASCII names skip the conversion and do not depend on the encoding setting.
    if (ascii) return std::string(codePageBytes);

    iconv_t cd = ::iconv_open("UTF-8", Options().Encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(codePageBytes);
    // Four bytes is the longest UTF-8 character, so this leaves ample room. Two CP932 bytes 82 A0
    // get a buffer of 12; three are written, outLeft is 9, and the result is cut to 3.
    std::string out(codePageBytes.size() * 4 + 4, '\0');
    std::string in(codePageBytes);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    // All or nothing: one bad or incomplete character returns the whole original name, never a
    // half-converted one.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::string(codePageBytes);
    out.resize(out.size() - outLeft);
    return out;
}

void ForgetResolvedFolders() {
    Cache().Clear();
}

} // namespace tavrel
