/*
 * Compresses known bytes and checks that they come back, both in one call into a buffer and
 * through an inflater fed and emptied in small pieces. The one-call form must give a count for a
 * complete stream and nothing for one that is cut, foreign or too long. A checksum test closes the
 * file.
 */
#include "platform/Compression.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tavrel {
namespace {

// The values wrap after 255, so byte 999 is 999 - 3 * 256 = 231.
std::vector<std::uint8_t> Counting(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

TEST(Compression, AWholeStreamComesBackOnlyWhenItEndsInsideTheOutput) {
    const std::vector<std::uint8_t> raw = Counting(1000);
    const std::vector<std::uint8_t> stream = Deflate(raw);
    std::vector<std::uint8_t> out(1000);
    EXPECT_EQ(InflateInto(stream, out), 1000u);
    EXPECT_EQ(out, raw);
    // One byte too few: the result is no count at all, not a count of 999.
    std::vector<std::uint8_t> small(999);
    EXPECT_EQ(InflateInto(stream, small), std::nullopt) << "longer than the output";
    EXPECT_EQ(InflateInto(std::span(stream).first(stream.size() - 3), out), std::nullopt) << "cut short";
    std::vector<std::uint8_t> garbage(stream.size(), 0x55);
    EXPECT_EQ(InflateInto(garbage, out), std::nullopt);
}

TEST(Compression, PieceByPieceTheStreamEndsAfterTheLastPiece) {
    const std::vector<std::uint8_t> raw = Counting(5000);
    const std::vector<std::uint8_t> stream = Deflate(raw);
    TInflater inflater;
    ASSERT_TRUE(inflater.Ready());
    std::vector<std::uint8_t> got, stage(64);
    TInflateStatus status = TInflateStatus::Progress;
    // Input goes in 7 bytes at a time, with the last piece shortened to what is left. Reaching End
    // stops the loop, so no piece is set after it.
    for (std::size_t at = 0; at < stream.size() && status != TInflateStatus::End; at += 7) {
        inflater.SetInput(std::span(stream).subspan(at, std::min<std::size_t>(7, stream.size() - at)));
        // A full stage may hold back more output, so take until the piece is used and the stage not full.
        std::size_t produced = 0;
        do {
            status = inflater.Inflate(stage, produced);
            ASSERT_NE(status, TInflateStatus::Failed);
            got.insert(got.end(), stage.begin(), stage.begin() + static_cast<std::ptrdiff_t>(produced));
        } while (status == TInflateStatus::Progress &&
                 (inflater.InputLeft() > 0 || produced == stage.size()));
    }
    EXPECT_EQ(status, TInflateStatus::End);
    EXPECT_EQ(got, raw);
}

TEST(Compression, Crc32OfTheChunkTypeIendIsThePngConstant) {
    // PNG's IEND chunk has no data, so its CRC covers these four type bytes alone.
    const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(Crc32(0, iend), 0xAE426082u);
    // Continuing a CRC gives the CRC of the joined bytes.
    EXPECT_EQ(Crc32(Crc32(0, std::span(iend).first(2)), std::span(iend).subspan(2)), 0xAE426082u);
}

} // namespace
} // namespace tavrel
