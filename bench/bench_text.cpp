// Drawing a full four-line message with PaintText, with the glyph cache warm and cold.
#include "gfx/LcfSystemGraphic.h"
#include "platform/Options.h"
#include "platform/text/GlyphRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavrel {
namespace {

// Four lines as a message window holds them: kana and kanji with some Latin, in CP932.
const std::string MessageLines[4] = {
    "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41\x97\xB7\x82\xCC\x90\x6C\x81\x42\x82\xB1\x82\xB1\x82\xCD"
    "\x89\xA4\x93\x73\x82\xC5\x82\xB7\x81\x42",
    "\x96\x82\x96\x40\x82\xCC\x8C\x95\x82\xF0\x92\x54\x82\xB5\x82\xC4\x82\xA2\x82\xE9\x82\xCC\x82\xC8\x82\xE7"
    "\x96\x6B\x82\xCC\x93\xB4\x8C\x41\x82\xD6\x81\x42",
    "HP 120/150  MP 33/55  Gold 1234  $A$K  \x83\x58\x83\x65\x81\x5B\x83\x5E\x83\x58",
    "\x8E\x67\x82\xA6\x82\xC8\x82\xA2\x8D\x80\x96\xDA\x82\xCD\x8A\x44\x90\x46\x82\xC5\x95\x5C\x8E\xA6\x82\xB3"
    "\x82\xEA\x82\xDC\x82\xB7\x81\x42",
};

void PaintMessage(TLcfSystemGraphic& graphic, TVendelSheet& sheet) {
    for (int line = 0; line < 4; ++line)
        graphic.PaintText(sheet, 8, line, MessageLines[line], 8 + 16 * line);
}

void BM_PaintMessageWarm(benchmark::State& state) {
    Options().Encoding = "CP932";
    TLcfSystemGraphic graphic;
    TVendelSheet sheet(320, 80);
    PaintMessage(graphic, sheet);
    for (auto _ : state) {
        PaintMessage(graphic, sheet);
        benchmark::DoNotOptimize(sheet.Pixels());
    }
    state.SetLabel("4 lines, glyph cache warm");
}
BENCHMARK(BM_PaintMessageWarm)->Unit(benchmark::kMicrosecond);

void BM_PaintMessageCold(benchmark::State& state) {
    Options().Encoding = "CP932";
    TLcfSystemGraphic graphic;
    TVendelSheet sheet(320, 80);
    PaintMessage(graphic, sheet); // the fonts are open; only the cache is emptied below
    for (auto _ : state) {
        GlyphRenderer().DropCache();
        PaintMessage(graphic, sheet);
        benchmark::DoNotOptimize(sheet.Pixels());
    }
    state.SetLabel("4 lines, glyph cache emptied each time");
}
BENCHMARK(BM_PaintMessageCold)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
