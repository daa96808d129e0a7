/*
 * Checks how an argument list is split into options and plain words, which values are refused, and
 * what happens when the settings already hold a value. The cases go through Parse with literal
 * arguments, so no real command line is involved. Words come out as a row of seven, filled up with
 * empty strings or cut off at the end.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavrel {
namespace {

// Leaving out the defaults stands for a settings file that sets nothing. The views point into
// string literals, which outlive the parsing.
TCommandLine Parse(std::vector<std::string_view> args, const TOptions& defaults = {}) {
    return ParseCommandLine(args, defaults);
}

TEST(CommandLineTest, OptionsAreTakenOutBeforeWordsAreCounted) {
    // Values are given both as the next argument and after an equals sign, with words scattered
    // between them. A value such as 600 wrongly taken for a word would shift the whole row.
    TCommandLine c = Parse({"--headless",
                            "BattleTest",
                            "--frames",
                            "600",
                            "HideTitle",
                            "--screenshot=300:a.png",
                            "Window",
                            "--screenshot",
                            "5:b.png",
                            "4",
                            "5",
                            "6",
                            "7",
                            "8",
                            "--seed",
                            "42",
                            "--fast",
                            "--game",
                            "/g",
                            "--rtp=/r",
                            "--log",
                            "l.txt",
                            "--input",
                            "in.txt",
                            "--dump-save",
                            "d.lsd",
                            "--record-audio",
                            "a.wav",
                            "--encoding",
                            "CP1252",
                            "--scale",
                            "3",
                            "--window"});
    const TOptions& o = c.Options;
    // Eight words were given, so the last one, 8, falls off the row.
    EXPECT_EQ(o.Words, (std::vector<std::string>{"BattleTest", "HideTitle", "Window", "4", "5", "6", "7"}));
    EXPECT_TRUE(o.Headless);
    EXPECT_TRUE(o.Fast);
    EXPECT_EQ(o.Frames, 600);
    // Repeated screenshots add up in the order given, not sorted by frame: 300 stays before 5.
    EXPECT_EQ(o.Screenshots,
              (std::vector<std::pair<std::int64_t, std::string>>{{300, "a.png"}, {5, "b.png"}}));
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_EQ(o.GameDir, "/g");
    EXPECT_EQ(o.RtpDir, "/r");
    EXPECT_EQ(o.LogFile, "l.txt");
    EXPECT_EQ(o.InputFile, "in.txt");
    EXPECT_EQ(o.DumpSave, "d.lsd");
    EXPECT_EQ(o.RecordAudio, "a.wav");
    EXPECT_EQ(o.Encoding, "CP1252");
    EXPECT_EQ(o.Scale, 3);
    EXPECT_EQ(o.Window, true);
}

TEST(CommandLineTest, MissingWordsAreEmptyAndDoubleDashEndsOptions) {
    TCommandLine c = Parse({"BNEMIGKV", "--", "--window"});
    // After the double dash even --window is a plain word, so it lands in the second place.
    EXPECT_EQ(c.Options.Words, (std::vector<std::string>{"BNEMIGKV", "--window", "", "", "", "", ""}));
    // Having no value is different from false: it means the option was not given at all.
    EXPECT_FALSE(c.Options.Window.has_value());
    EXPECT_TRUE(Parse({"--help"}).Help);
    EXPECT_TRUE(Parse({"--version"}).Version);
}

TEST(CommandLineTest, BadOptionsAreClearErrors) {
    // Covers a missing value, a negative one, trailing letters, a screenshot without a colon,
    // frame number or file name, a scale of zero, an unknown option, and a value on a plain
    // switch. The seed 4294967296 is 2 to the power of 32, one more than 32 unsigned bits can
    // hold.
    for (std::vector<std::string_view> args :
         std::vector<std::vector<std::string_view>>{{"--frames"},
                                                    {"--frames", "-1"},
                                                    {"--frames", "12x"},
                                                    {"--screenshot", "12"},
                                                    {"--screenshot", "x:a.png"},
                                                    {"--screenshot", "3:"},
                                                    {"--scale", "0"},
                                                    {"--seed", "4294967296"},
                                                    {"--what"},
                                                    {"--fast=1"}})
        EXPECT_THROW(Parse(args), ECommandLineError) << args[0];
}

TEST(CommandLineTest, CommandLineWinsOverTheSettingsFile) {
    // Only the window mode appears in the arguments, so it changes from false to true while the
    // scale and the directory pass through untouched.
    TOptions defaults;
    defaults.Window = false;
    defaults.Scale = 2;
    defaults.RtpDir = "/settings/rtp";
    TCommandLine c = Parse({"--window"}, defaults);
    EXPECT_EQ(c.Options.Window, true);
    EXPECT_EQ(c.Options.Scale, 2);
    EXPECT_EQ(c.Options.RtpDir, "/settings/rtp");
}

} // namespace
} // namespace tavrel
