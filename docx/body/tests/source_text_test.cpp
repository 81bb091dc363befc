/*
 * Compares reads of a text held whole or packed in pieces with a plain std::string holding the
 * same bytes. A text is packed at once by the constructor, or starts unpacked and goes through
 * start_packing, then read_for_good from several threads, then pack or unpack_early. Windows,
 * copies and reads on other threads have to give the same bytes at each stage. The last test
 * measures the heap to show that packing really releases the whole text.
 */
#include "docx/body/source_text.hpp"

#include <gtest/gtest.h>
#include <string>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime counts the bytes its allocator has handed out.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#include <thread>
#include <utility>
#include <vector>

namespace docx {
namespace {

// A text whose bytes tell every offset apart: no two pieces read alike.
std::string numbered_text(std::size_t size) {
    // Whole elements are appended until there are enough bytes and the surplus is cut off, so the
    // text can end inside a tag: a size of 10 gives "<w:t>0</w:".
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += "<w:t>" + std::to_string(i) + "</w:t>";
    text.resize(size);
    return text;
}

// Bytes the process holds allocated now, by the allocator in use.
std::size_t source_text_heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped on their own and counted in hblkhd instead of uordblks, so a text of
    // several megabytes would be missed without the sum.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST(SourceText, ReadsGiveTheBytesOfTheTextWhereverTheyLie) {
    const std::string text = numbered_text(1000);
    struct Case {
        std::size_t pos;
        std::size_t count;
    };
    // With pieces of 64 bytes, {63, 2} straddles the first boundary, {64, 64} is exactly the
    // second piece and {100, 300} runs over several. {937, 63} ends on the last byte, {990, 100}
    // asks for more than is left, and the reads at 1000 and 2000 start at or past the end.
    const Case cases[] = {
        {0, 0},
        {0, 1},
        {0, 64},
        {63, 2},
        {64, 64},
        {100, 300},
        {937, 63},
        {999, 1},
        {990, 100},
        {1000, 10},
        {2000, 5},
        {500, SourceText::npos},
        {0, SourceText::npos},
    };
    // A piece as long as the text leaves nothing to split, so 1000 stays unpacked while 64 and 7
    // pack. Neither of those divides 1000, so the text does not end on a piece boundary.
    for (const std::size_t piece_size : {std::size_t{64}, std::size_t{1000}, std::size_t{7}, SourceText::kPieceSize}) {
        const SourceText source(text, piece_size);
        EXPECT_EQ(source.packed(), piece_size < text.size()) << piece_size;
        EXPECT_EQ(source.size(), text.size());
        EXPECT_EQ(source.str(), text);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(piece_size) + " " + std::to_string(c.pos) + " " + std::to_string(c.count));
            // std::string::substr throws when the start lies past the end, while SourceText has to
            // read nothing there. Only the expected side is clamped: 2000 becomes 1000 and gives
            // an empty string.
            const std::size_t pos = std::min(c.pos, text.size());
            EXPECT_EQ(source.substr(c.pos, c.count), text.substr(pos, c.count));
            // The text already in out shows that append_to adds to it and does not replace it,
            // even when there is nothing to read.
            std::string out = "kept";
            source.append_to(out, c.pos, c.count);
            EXPECT_EQ(out, "kept" + text.substr(pos, c.count));
        }
    }
}

TEST(SourceText, EqualsOnlyTheVerySameText) {
    const std::string text = numbered_text(1000);
    // Changing only the last or only the first byte keeps the length equal, so the comparison has
    // to look at both ends. The '#' occurs nowhere in the numbered text.
    std::string last_byte = text;
    last_byte.back() = '#';
    std::string first_byte = text;
    first_byte.front() = '#';
    const struct {
        std::string other;
        bool equal;
    } cases[] = {
        {text, true},        {last_byte, false}, {first_byte, false}, {text.substr(0, 999), false},
        {text + "x", false}, {"", false},
    };
    for (const std::size_t piece_size : {std::size_t{64}, SourceText::kPieceSize}) {
        const SourceText source(text, piece_size);
        for (const auto& c : cases) EXPECT_EQ(source.equals(c.other), c.equal) << piece_size << " " << c.other.size();
    }
    EXPECT_TRUE(SourceText().equals(""));
}

// A window reads the stretch it shows, between its opening and closing, wherever a read
// starts and ends; taken before the text is packed, it reads the same afterwards.
TEST(SourceText, WindowsReadTheirStretchBetweenTheirOpeningAndClosing) {
    const std::string text = numbered_text(1000);
    // {60, 10} crosses the piece boundary at 64, {900, 500} is cut to the 100 bytes left, and the
    // last two show none of the text, so only their opening and closing remain.
    const struct {
        std::size_t pos;
        std::size_t count;
        std::string_view open;
        std::string_view close;
    } windows[] = {
        {0, 1000, "", ""},
        {100, 300, "", ""},
        {60, 10, "<w:document><w:body>", "</w:body></w:document>"},
        {900, 500, "<open>", ""},
        {0, 0, "<open>", "</close>"},
        {2000, 5, "", "</close>"},
    };
    for (const bool pack_first : {true, false}) {
        SourceText source = SourceText::unpacked(text);
        if (pack_first) source.pack(64);
        std::vector<SourceText> taken;
        for (const auto& w : windows) taken.push_back(source.window(w.pos, w.count, w.open, w.close));
        if (!pack_first) {
            EXPECT_EQ(source.plain(), text);
            // The windows were taken while the text was whole. Packing the source now must carry
            // over to them, since they are expected to report packed() below.
            source.pack(64);
        }
        for (std::size_t i = 0; i < taken.size(); ++i) {
            const auto& w = windows[i];
            SCOPED_TRACE(std::to_string(pack_first) + " window " + std::to_string(i));
            const std::size_t pos = std::min(w.pos, text.size());
            const std::string expected = std::string(w.open) + text.substr(pos, w.count) + std::string(w.close);
            const SourceText& window = taken[i];
            EXPECT_TRUE(window.packed());
            EXPECT_EQ(window.size(), expected.size());
            EXPECT_EQ(window.str(), expected);
            EXPECT_TRUE(window.equals(expected));
            if (!expected.empty()) {
                std::string other = expected;
                other.back() = '#';
                EXPECT_FALSE(window.equals(other));
            }
            // Starts step through the opening, the stretch and the closing. The third window has
            // 20 + 10 + 22 bytes, so a read of 19 from offset 14 takes 6 bytes of the opening, all
            // 10 of the stretch and 3 of the closing.
            for (std::size_t at = 0; at <= expected.size() + 1; at += 7) {
                for (const std::size_t count :
                     {std::size_t{0}, std::size_t{1}, std::size_t{19}, std::size_t{100}, SourceText::npos}) {
                    std::string out = "kept";
                    window.append_to(out, at, count);
                    EXPECT_EQ(out, "kept" + expected.substr(std::min(at, expected.size()), count))
                        << at << " " << count;
                }
            }
        }
    }
}

// Each thread keeps the piece it read last: reads of two texts in turn, copies, and
// reads on another thread never see another text's bytes.
TEST(SourceText, ReadsOfTextsInTurnAndOnOtherThreadsKeepToTheirText) {
    const std::string a_text = numbered_text(5000);
    std::string b_text = a_text;
    // Only the '<' bytes differ, so both texts have the same length and offsets, and a piece
    // served for the wrong text shows up as a wrong bracket.
    for (char& c : b_text) c = c == '<' ? '[' : c;
    const SourceText a(a_text, 100);
    const SourceText b(b_text, 100);
    const SourceText a_copy = a;
    for (std::size_t pos = 0; pos < a_text.size(); pos += 37) {
        EXPECT_EQ(a.substr(pos, 50), a_text.substr(pos, 50));
        EXPECT_EQ(b.substr(pos, 50), b_text.substr(pos, 50));
        EXPECT_EQ(a_copy.substr(pos, 3), a_text.substr(pos, 3));
    }
    std::string read_elsewhere;
    std::jthread([&] { read_elsewhere = b.str(); }).join();
    EXPECT_EQ(read_elsewhere, b_text);
    EXPECT_EQ(a.str(), a_text);
}

// Threads parsing stretches of a text have their pieces packed as each stretch is read
// whole (the pages of a text read so give their bytes back as zeros): the text read
// afterwards, once packed, unpacked again, or packed with another piece size, is the
// text as it was.
TEST(SourceText, PackingWhileStretchesAreReadKeepsTheText) {
    const std::string text = numbered_text(60'000);
    enum class Then { Pack, UnpackEarly, PackOtherSize };
    struct Case {
        std::size_t piece_size;
        std::vector<std::pair<std::size_t, std::size_t>> read;  // the stretches read for good
        Then then;
    };
    // These stretches cover the text without a gap, one of them a single byte long. The other list
    // leaves out the first 100 bytes and those from 30,000 to 45,000, which pack then has to
    // handle itself.
    const std::vector<std::pair<std::size_t, std::size_t>> all = {
        {0, 5000}, {5000, 5001}, {5001, 31'000}, {31'000, 31'999}, {31'999, 60'000}};
    const std::vector<std::pair<std::size_t, std::size_t>> some = {{100, 30'000}, {45'000, 60'000}};
    const Case cases[] = {
        {64, all, Then::Pack},
        {64, all, Then::UnpackEarly},
        {64, some, Then::Pack},
        {64, some, Then::UnpackEarly},
        {7, all, Then::PackOtherSize},
        {4096, some, Then::PackOtherSize},
        {4096, {}, Then::Pack},
        {SourceText::kPieceSize, all, Then::Pack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.piece_size) + " " + std::to_string(c.read.size()) + " " +
                     std::to_string(static_cast<int>(c.then)));
        SourceText source = SourceText::unpacked(text);
        source.start_packing(c.piece_size);
        {
            // Leaving this scope destroys the vector and so joins the readers: each stretch has
            // been handed over before the text is packed or unpacked.
            std::vector<std::jthread> readers;
            for (const auto& [begin, end] : c.read) {
                readers.emplace_back([&source, &text, begin, end] {
                    // The order matters: once read_for_good has been called, plain() may show
                    // zeros for this stretch, so the comparison has to come first. No two readers
                    // share a byte.
                    EXPECT_EQ(source.plain().substr(begin, end - begin), text.substr(begin, end - begin));
                    source.read_for_good(begin, end);
                });
            }
        }
        switch (c.then) {
            case Then::Pack:
                source.pack(c.piece_size);
                EXPECT_EQ(source.packed(), c.piece_size < text.size());
                break;
            case Then::UnpackEarly:
                // Stretches already given up have to come back here, since plain() is compared
                // with the full text straight afterwards.
                source.unpack_early();
                EXPECT_FALSE(source.packed());
                EXPECT_EQ(source.plain(), text);
                source.pack(c.piece_size);
                break;
            case Then::PackOtherSize:
                // A piece size other than the one given to start_packing, so pieces made while
                // reading cannot simply be kept as they are.
                source.pack(100);
                EXPECT_TRUE(source.packed());
                break;
        }
        EXPECT_EQ(source.size(), text.size());
        EXPECT_EQ(source.str(), text);
        // When only some stretches were read, these 5000 bytes lie wholly in the gap no reader
        // touched.
        EXPECT_EQ(source.substr(33'333, 5000), text.substr(33'333, 5000));
    }
}

// A packed text holds its pieces alone: the whole text it was made from is given back,
// however it was packed.
TEST(SourceText, PackingLetsTheWholeTextGo) {
    constexpr std::size_t kSize = std::size_t{4} << 20;
    for (const bool while_read : {false, true}) {
        SCOPED_TRACE(while_read);
        const std::size_t before = source_text_heap_in_use();
        SourceText source;
        if (while_read) {
            source = SourceText::unpacked(numbered_text(kSize));
            source.start_packing();
            // Only the first half is given up while reading, which leaves pack to deal with the
            // second half.
            source.read_for_good(0, kSize / 2);
            source.pack();
        } else {
            source = SourceText(numbered_text(kSize));
        }
        ASSERT_TRUE(source.packed());
        // Holding on to the whole text would alone cost 4 MiB, twice the limit. The text for the
        // last check is built after this measurement, so it does not count.
        EXPECT_LT(source_text_heap_in_use() - before, kSize / 2);
        EXPECT_EQ(source.substr(kSize - 10), numbered_text(kSize).substr(kSize - 10));
    }
}

}  // namespace
}  // namespace docx
