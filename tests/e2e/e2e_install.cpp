// `cmake --install` of this build into a scratch folder: the files a Linux desktop expects.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an exception, so a missing page or entry
// shows up as a failed expectation in the test.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// std::system returns a wait status, not the exit code, so the code is unpacked here. A command
// that did not exit normally gives -1, which no check for 0 accepts.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& bytes) {
    // The 24 bytes are the 8-byte signature, the first chunk's length and type (4 each), then
    // width at 16 and height at 20. Anything shorter or unsigned gives {0, 0}, which matches no
    // expected icon size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        // PNG numbers are big-endian: 00 00 01 00 is 1 << 8 = 256. Without the unsigned casts a
        // byte such as 0x80 (width 128) could be sign-extended and spoil the higher bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

TEST(Install, DestdirAndPrefixGiveProgramsManualPagesDesktopEntryAndIcons) {
    const fs::path stage = fs::temp_directory_path() / ("tavrel-install-" + std::to_string(::getpid()));
    fs::remove_all(stage);
    // The log lies beside the stage folder, because the shell opens it before the install has
    // created that folder.
    const std::string log = (stage.string() + ".log");
    // DESTDIR is put in front of the prefix, so the files land in stage/opt/tavrel while the
    // prefix itself stays /opt/tavrel.
    ASSERT_EQ(Shell("DESTDIR='" + stage.string() + "' cmake --install '" + TAVREL_BINARY_DIR +
                    "' --prefix /opt/tavrel >'" + log + "' 2>&1"),
              0)
        << Read(log);
    const fs::path root = stage / "opt" / "tavrel";

    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().string().find("/demo-game/") == std::string::npos)
            files.insert(fs::relative(entry.path(), root).string());
    // Comparing whole sets makes an unexpected extra file fail just as a missing one does.
    EXPECT_EQ(files, (std::set<std::string>{
                         "bin/tavrel",
                         "bin/tavrel-lcf",
                         "share/applications/tavrel.desktop",
                         "share/icons/hicolor/128x128/apps/tavrel.png",
                         "share/icons/hicolor/256x256/apps/tavrel.png",
                         "share/icons/hicolor/32x32/apps/tavrel.png",
                         "share/icons/hicolor/64x64/apps/tavrel.png",
                         "share/man/man1/tavrel-lcf.1",
                         "share/man/man1/tavrel.1",
                     }));
    EXPECT_TRUE(fs::exists(root / "share/tavrel/demo-game/Tavrel_RT.ldb"));

    // The pages are the programs' own help, in roff.
    const std::string page = Read(root / "share/man/man1/tavrel.1");
    // Searching backwards from position 0 can match only at the very start of the page.
    EXPECT_EQ(page.rfind(".TH TAVREL 1 ", 0), 0u) << page.substr(0, 80);
    EXPECT_NE(page.find(".SH SYNOPSIS\n.nf\ntavrel [OPTIONS]"), std::string::npos);
    EXPECT_NE(page.find("\\-\\-scale N"), std::string::npos);
    EXPECT_NE(page.find("Exit status: 0 a clean end"), std::string::npos);
    EXPECT_NE(Read(root / "share/man/man1/tavrel-lcf.1").find("tavrel\\-lcf dump FILE"), std::string::npos);

    // The entry plays the installed demo game with the installed program, under the prefix
    // (not the staging folder).
    const std::string desktop = Read(root / "share/applications/tavrel.desktop");
    EXPECT_NE(desktop.find(
                  "Exec=\"/opt/tavrel/bin/tavrel\" --window --game \"/opt/tavrel/share/tavrel/demo-game\"\n"),
              std::string::npos)
        << desktop;
    EXPECT_NE(desktop.find("Icon=tavrel\n"), std::string::npos);
    // The validator is optional: where it is not installed, this check is left out.
    if (Shell("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(Shell("desktop-file-validate '" + (root / "share/applications/tavrel.desktop").string() +
                        "' >'" + log + "' 2>&1"),
                  0)
            << Read(log);
    }

    for (int size : {32, 64, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(Read(root / "share/icons/hicolor" / dim / "apps/tavrel.png")),
                  std::make_pair(size, size))
            << dim;
    }
    // Failed expectations still reach this cleanup; a failed install returns earlier and leaves
    // its log behind.
    fs::remove_all(stage);
    fs::remove(log);
}

} // namespace
