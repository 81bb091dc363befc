/*
 * Feeds literal paragraphs to comment_ranges and checks the kind, comment id, text offset and byte
 * span of the marks it returns, with expected positions worked out from the same string.
 */
#include "docx/review/comment_ranges.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(CommentRanges, MiddleWordAndReferenceRun) {
    const std::string_view p =
        R"(<w:p><w:r><w:t xml:space="preserve">one </w:t></w:r><w:commentRangeStart w:id="4"/>)"
        R"(<w:r><w:t>t&amp;o</w:t></w:r><w:commentRangeEnd w:id="4"/>)"
        R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:commentReference w:id="4"/></w:r>)"
        R"(<w:r><w:t xml:space="preserve"> three</w:t></w:r></w:p>)";
    const auto marks = comment_ranges(p);
    ASSERT_EQ(marks.size(), 3u);
    const std::size_t start = p.find("<w:commentRangeStart");
    const std::size_t end = p.find("<w:commentRangeEnd");
    const std::size_t run = p.find("<w:r><w:rPr>");
    const std::size_t run_end = p.find("</w:r>", run) + 6;
    // Offsets count decoded characters: "one " gives 4, and the escaped "t&o" adds 3 rather than
    // its 7 raw bytes, so the range ends at 7.
    EXPECT_EQ(marks[0], (CommentMark{"4", 4, start, start + 31, CommentMarkKind::RangeStart}));
    EXPECT_EQ(marks[1], (CommentMark{"4", 7, end, end + 29, CommentMarkKind::RangeEnd}));
    // For a reference inside a run the span covers the whole run, properties included.
    EXPECT_EQ(marks[2], (CommentMark{"4", 7, run, run_end, CommentMarkKind::Reference}));
}

TEST(CommentRanges, WhatCountsAndWhatIsNotAMark) {
    const std::string_view p =
        R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>)"
        R"(<w:commentRangeEnd w:id="1"/><w:r><w:tab/><w:br/><w:t>é</w:t></w:r>)"
        R"(<w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:instrText>PAGE</w:instrText></w:r>)"
        R"(<w:commentRangeStart w:id="2"></w:commentRangeStart><w:commentRangeStart/>)"
        R"(<w:commentReference w:id="1"/></w:p>)";
    const auto marks = comment_ranges(p);
    // The range start written as a tag pair and the one without an id give no mark.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].offset, 0u);
    EXPECT_EQ(marks[1].kind, CommentMarkKind::Reference);
    // The tab, the break and the two-byte é count one each; deleted text and the field instruction
    // count nothing.
    EXPECT_EQ(marks[1].offset, 3u);
    EXPECT_EQ(p.substr(marks[1].start, marks[1].end - marks[1].start), R"(<w:commentReference w:id="1"/>)");
}

}  // namespace
}  // namespace docx
