#include "docx/body/source_text.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace docx {
namespace {

// A text whose bytes tell every offset apart: no two pieces read alike.
std::string numbered_text(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += "<w:t>" + std::to_string(i) + "</w:t>";
    text.resize(size);
    return text;
}

TEST(SourceText, ReadsGiveTheBytesOfTheTextWhereverTheyLie) {
    const std::string text = numbered_text(1000);
    struct Case {
        std::size_t pos;
        std::size_t count;
    };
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
    for (const std::size_t piece_size : {std::size_t{64}, std::size_t{1000}, std::size_t{7}, SourceText::kPieceSize}) {
        const SourceText source(text, piece_size);
        EXPECT_EQ(source.packed(), piece_size < text.size()) << piece_size;
        EXPECT_EQ(source.size(), text.size());
        EXPECT_EQ(source.str(), text);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(piece_size) + " " + std::to_string(c.pos) + " " + std::to_string(c.count));
            const std::size_t pos = std::min(c.pos, text.size());
            EXPECT_EQ(source.substr(c.pos, c.count), text.substr(pos, c.count));
            std::string out = "kept";
            source.append_to(out, c.pos, c.count);
            EXPECT_EQ(out, "kept" + text.substr(pos, c.count));
        }
    }
}

TEST(SourceText, EqualsOnlyTheVerySameText) {
    const std::string text = numbered_text(1000);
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

// Each thread keeps the piece it read last: reads of two texts in turn, copies, and
// reads on another thread never see another text's bytes.
TEST(SourceText, ReadsOfTextsInTurnAndOnOtherThreadsKeepToTheirText) {
    const std::string a_text = numbered_text(5000);
    std::string b_text = a_text;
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

}  // namespace
}  // namespace docx
