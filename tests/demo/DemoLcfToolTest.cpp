// The LCF tool's dump of each demo data file builds back into the same bytes.
#include "DemoGameFolder.h"

#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace tavrel {
namespace {

// The demo game folder is only read here: each file goes to JSON and back through the tool, and
// the two files are compared whole.
TEST(DemoLcfTool, DumpThenBuildGivesTheSameBytes) {
    const std::string tool = std::string(TAVREL_BINARY_DIR) + "/tools/tavrel-lcf/tavrel-lcf";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "the tavrel-lcf tool is not built";
    const std::string& game = GeneratedDemoGame();
    for (const char* name :
         {"Tavrel_RT.ldb", "Tavrel_RT.lmt", "Map0001.lmu", "Map0002.lmu", "Map0003.lmu", "Map0004.lmu"}) {
        const std::string source = game + "/" + name;
        // The names only start with the game folder's path, so the working files land beside that
        // folder and the game shared with other tests stays as written.
        const std::string json = game + "-" + name + ".json", rebuilt = game + "-" + name + ".rebuilt";
        const std::string dump = "'" + tool + "' dump '" + source + "' > '" + json + "'";
        // A failed dump ends the test, as building from its output would tell nothing; a byte
        // mismatch further down still lets the remaining files run.
        ASSERT_EQ(WEXITSTATUS(std::system(dump.c_str())), 0) << name;
        const std::string build = "'" + tool + "' build '" + json + "' '" + rebuilt + "'";
        ASSERT_EQ(WEXITSTATUS(std::system(build.c_str())), 0) << name;
        EXPECT_EQ(ReadWholeFile(rebuilt), ReadWholeFile(source)) << name;
        std::filesystem::remove(json);
        std::filesystem::remove(rebuilt);
    }
}

} // namespace
} // namespace tavrel
