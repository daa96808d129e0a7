// A scratch folder for one test, removed afterwards, with helpers to lay out game files and read them back.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tavrel::test {

// The whole file as bytes in a string; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-test-XXXXXX").string();
        // mkdtemp creates the folder and writes its name over the X's in place, so it needs a
        // writable buffer; the member keeps its own copy.
        Path_ = ::mkdtemp(pattern.data());
    }
    ~TTempFolder() {
        std::error_code ignored;
        // A test may have taken away its own rights to the folder, which would block the removal.
        // The error codes keep this destructor from throwing.
        std::filesystem::permissions(Path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(Path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, ending in "/".
    std::string Path() const { return Path_ + "/"; }
    std::string Write(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::path file = std::filesystem::path(Path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    std::string MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(std::filesystem::path(Path_) / relative);
        return Path() + relative;
    }

private:
    std::string Path_;
};

} // namespace tavrel::test
