/*
 * Tests how names given by a game become paths on disk, using real temporary folders. The fixture
 * points the environment, the global options and the game folder at those folders, and each test
 * then writes files and compares the exact paths that come back. The checks go from matching one
 * name inside one folder, through the search over game folder and runtime package, to settings,
 * titles and the save folder. Most of this state belongs to the whole process, so a test may
 * change it freely only because the next set-up puts it back.
 */
#include "platform/AssetLookup.h"
#include "gfx/PictureFinder.h"
#include "platform/Errors.h"
#include "platform/Options.h"
#include "platform/PathResolver.h"
#include "platform/UserSettings.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavrel {
namespace {

class AssetLookupTest : public ::testing::Test {
protected:
    // Documents are expected under Home, so XDG_DOCUMENTS_DIR has to be unset: a value inherited
    // from the user's session could name another folder.
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", Config.Path().c_str(), 1);
        ::setenv("HOME", Home.Path().c_str(), 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        // These outlive a test. Without the reset, an RtpDir set by one test would still be
        // searched in the next.
        Options() = TOptions();
        SetGameFolder(Game.Path());
        SetProgramReadOnly(false);
    }
    // Path() ends in a slash, which is why the tests append names to it directly. Package takes
    // part in a lookup only after a test names it in the options or settings.
    test::TTempFolder Game, Package, Config, Home;
};

TEST_F(AssetLookupTest, ResolverMatchesAnyCaseAndBackslashes) {
    std::string file = Game.Write("CharSet/Hero One.PNG");
    EXPECT_EQ(ResolveFile(Game.Path(), "charset\\hero one.png"), file);
    EXPECT_EQ(ResolveFile(Game.Path(), "CHARSET/Hero One.png"), file);
    // An exact spelling wins over another spelling of the same name.
    std::string exact = Game.Write("CharSet/hero one.png");
    EXPECT_EQ(ResolveFile(Game.Path(), "CharSet\\hero one.png"), exact);
    // A file created after the folder was listed is still found.
    std::string later = Game.Write("CharSet/Later.png");
    EXPECT_EQ(ResolveFile(Game.Path(), "charset\\later.PNG"), later);
}

TEST_F(AssetLookupTest, AMissingPictureNamesItsFolderTheExtensionsTriedAndThePlacesSearched) {
    // Gives "found" when nothing is thrown, so an unexpected success shows up in the comparison.
    // It is called again once RtpDir is set, because the places listed follow the options of that
    // moment.
    auto failure = [] {
        try {
            FindPicture(GamePictureFinder(), "Logo", "Title");
        } catch (const ETavrelError& error) {
            return std::string(error.what());
        }
        return std::string("found");
    };
    EXPECT_EQ(failure(), "Cannot open file Title/Logo: no Logo.bmp, Logo.png or Logo.xyz in " + Game.Path() +
                             "Title/ (no runtime package is set: --rtp DIR)");
    Options().RtpDir = Package.Path();
    EXPECT_EQ(failure(), "Cannot open file Title/Logo: no Logo.bmp, Logo.png or Logo.xyz in " + Game.Path() +
                             "Title/ nor in " + Package.Path() + "Title/");
}

TEST_F(AssetLookupTest, AGameFolderOptionThatIsNoneSaysWhy) {
    EXPECT_EQ(GameFolderProblem(Game.Path() + "nowhere"),
              "--game " + Game.Path() + "nowhere: there is no such folder");
    EXPECT_EQ(GameFolderProblem(Game.Path()),
              "--game " + Game.Path() + ": the folder holds no Tavrel_RT.ldb, so it is not a game folder");
    Game.Write("tavrel_rt.LDB");
    EXPECT_EQ(GameFolderProblem(Game.Path()), std::nullopt) << "found in any letter case";
}

TEST_F(AssetLookupTest, ResolverRefusesNamesLeavingTheFolder) {
    Game.Write("Picture/a.png");
    Package.Write("secret.png");
    // The last name would end at Picture/a.png, which exists inside the folder, and is refused all
    // the same: a ".." step is enough, wherever the path ends.
    for (const char* name : {"..\\secret.png", "Picture\\..\\..\\secret.png", "/etc/passwd", "\\etc\\passwd",
                             "C:\\Windows\\win.ini", "", "Picture\\..\\Picture\\a.png"})
        EXPECT_FALSE(ResolveFile(Game.Path(), name).has_value()) << name;
    EXPECT_TRUE(ResolveFile(Game.Path(), ".\\Picture\\\\a.png").has_value());
}

TEST_F(AssetLookupTest, FindAssetTriesGameFolderFirstThenPackageInListOrder) {
    Options().RtpDir = Package.Path();
    Game.Write("Title/Start.png");
    Package.Write("Title/Start.bmp");
    // A match in the game folder ends the search, even though the package holds the same name with
    // another image extension.
    EXPECT_EQ(FindAsset("Start", "Title", ImageExtensions), Game.Path() + "Title/Start.png");
    Game.Write("Title/Start.xyz");
    // With .png and .xyz side by side the earlier extension in the list wins, and the path
    // returned has the spelling on disk, not the one asked for.
    EXPECT_EQ(FindAsset("start", "title", ImageExtensions), Game.Path() + "Title/Start.png");

    Package.Write("Music/Song.mp3");
    Package.Write("Music/Song.wav");
    EXPECT_EQ(FindAsset("Song", "Music", MusicExtensions), Package.Path() + "Music/Song.wav");
    Package.Write("Movie/Intro.mpg");
    EXPECT_EQ(FindAsset("Intro", "Movie", MovieExtensions), Package.Path() + "Movie/Intro.mpg");
    EXPECT_FALSE(FindAsset("Intro", "Sound", SoundExtensions).has_value());
    EXPECT_FALSE(FindAsset("..\\..\\Start", "Title", ImageExtensions).has_value());
}

TEST_F(AssetLookupTest, EmptyBaseNameIsNoAssetAndMissingIsNotFound) {
    // An empty name gives an optional that holds an empty string, unlike the nullopt of a missing
    // file. A caller testing only has_value() must still expect an empty path.
    std::optional<std::string> none = FindAsset("", "Picture", ImageExtensions);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, "");
    // Full package without any runtime package: a name missing in the game folder is not found.
    EXPECT_FALSE(FindAsset("Missing", "Picture", ImageExtensions).has_value());
}

TEST_F(AssetLookupTest, RuntimePackageFromSettingsOrRtpFolderWrittenBack) {
    // The steps build on each other: nothing set, then an RTP folder found and stored, then a
    // stored path that beats the folder still present, then the option that beats both. Paths are
    // returned with a closing slash but stored without it.
    EXPECT_EQ(GetRuntimePackagePath(), "");
    Game.MakeFolder("RTP");
    EXPECT_EQ(GetRuntimePackagePath(), Game.Path() + "RTP/");
    EXPECT_EQ(ReadRegistryString("RuntimePackagePath"), Game.Path() + "RTP");
    WriteRegistryString("RuntimePackagePath", Package.Path() + "pkg");
    EXPECT_EQ(GetRuntimePackagePath(), Package.Path() + "pkg/");
    Options().RtpDir = "/opt/rtp";
    EXPECT_EQ(GetRuntimePackagePath(), "/opt/rtp/");
}

TEST_F(AssetLookupTest, FullPackageFlagAndTitle) {
    EXPECT_FALSE(IsFullPackage());
    EXPECT_EQ(ReadGameTitle("tavrel"), "Untitled");
    // File name, section and keys match in any letter case. Once tavrel.ini exists, its title wins
    // over this one.
    Game.Write("tavrel_rt.INI", "[Tavrel_RT]\nfullpackageflag=1\nGameTitle=Gra\n");
    EXPECT_TRUE(IsFullPackage());
    EXPECT_EQ(ReadGameTitle("tavrel"), "Gra");
    Game.Write("tavrel.ini", "[TAVREL_RT]\nGameTitle = Inna gra\n");
    EXPECT_EQ(ReadGameTitle("tavrel"), "Inna gra");
}

TEST_F(AssetLookupTest, SaveFolderFollowsReadOnlyRule) {
    EXPECT_EQ(SaveFolder(), Game.Path());
    SetProgramReadOnly(true);
    std::string expected = Home.Path() + "Documents/" + GameFolderName() + "/";
    EXPECT_EQ(SaveFolder(), expected);
    struct stat st {};
    // Nothing in the test makes this folder, so asking for the save folder must have created it.
    EXPECT_EQ(::stat(expected.c_str(), &st), 0);

    std::string program = Game.Write("tavrel", "");
    ::chmod(program.c_str(), 0555);
    EXPECT_TRUE(ComputeProgramReadOnly(program));
    ::chmod(program.c_str(), 0755);
    EXPECT_FALSE(ComputeProgramReadOnly(program));
    // A program that cannot be found counts as read-only.
    EXPECT_TRUE(ComputeProgramReadOnly(Game.Path() + "no-such-program"));
}

TEST_F(AssetLookupTest, GameFolderChoice) {
    test::TTempFolder programDir;
    std::string program = programDir.Write("tavrel", "");
    EXPECT_EQ(ChooseGameFolder(program, "/games/one"), "/games/one/");
    EXPECT_EQ(ChooseGameFolder(program, ""), programDir.Path());
    // The closing slash makes a plain filename() empty, so parent_path() strips it first:
    // "/tmp/x/" becomes "/tmp/x" and then "x". The name is still that of Game, as choosing a
    // folder does not set it.
    EXPECT_EQ(GameFolderName(), std::filesystem::path(Game.Path()).parent_path().filename().string());
}

TEST_F(AssetLookupTest, SmallUtilities) {
    EXPECT_EQ(AddBackslash("a"), "a/");
    EXPECT_EQ(AddBackslash("a/"), "a/");
    EXPECT_EQ(AddBackslash("a\\"), "a\\");
    std::string riff = Game.Write("a.wav", "RIFF....WAVE");
    std::string midi = Game.Write("a.mid", "MThd");
    // Three bytes are too few for the RIFF tag; a short file gives false, as a missing one does.
    std::string tiny = Game.Write("b.wav", "RIF");
    EXPECT_TRUE(IsRiffFile(riff));
    EXPECT_FALSE(IsRiffFile(midi));
    EXPECT_FALSE(IsRiffFile(tiny));
    EXPECT_FALSE(IsRiffFile(Game.Path() + "none.wav"));
    EXPECT_EQ(GetDocumentsFolder(), Home.Path() + "Documents/");
}

TEST_F(AssetLookupTest, CodePageNamesAreDecodedBeforeSplitting) {
    // "表" in Shift-JIS is 0x95 0x5C: its trail byte is a backslash.
    std::string file = Game.Write("Picture/\xE8\xA1\xA8.png");
    // Splitting first would cut the name after 0x95 and leave nothing behind the backslash.
    // Decoded first, it is one character, written E8 A1 A8 in UTF-8.
    EXPECT_EQ(FindAsset("\x95\x5C", "Picture", ImageExtensions), file);
}

} // namespace
} // namespace tavrel
