/*
 * Builds small in-memory word-processing packages for tests and compares two laid-out documents. A
 * body string goes through package_of into archive bytes, which document_of opens. The comparison
 * has two layers: same_* predicates that answer yes or no and stop at the first difference, and
 * expect_same_* functions that walk the same fields again and report each mismatch through
 * GoogleTest. Both layers descend from layout to block, then to lines, marker and table cells, and
 * end at glyphs. A field added to a predicate needs a matching expectation, or a difference in it
 * is detected but never reported.
 */
#pragma once
// Documents opened from a body and a few parts, and a comparison of two block layouts
// by what they show: galley texts and every position and size.

#include "docx/document/document.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/layout/body/body_layout.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace voru::test {

inline constexpr std::string_view kMainNamespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

// The package of a document whose body holds `blocks`, with `parts` (name under word/,
// relationship type, text) related to the main part as rId1, rId2 and so on.
inline std::vector<std::uint8_t> package_of(
    const std::string& blocks, const std::vector<std::tuple<std::string, std::string, std::string>>& parts = {}) {
    using namespace docx::test;
    // Filled in the loop below and wrapped into a relationships part only after it, when every
    // part has its entry.
    std::string relationships;
    std::vector<std::pair<std::string, std::string>> entries{
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml",
         "<w:document " + std::string(kMainNamespaces) + "><w:body>" + blocks + "</w:body></w:document>"},
    };
    // Ids follow the order of `parts`, and the body must use the same numbers. With two parts, the
    // first is rId1 and the second rId2.
    int id = 1;
    for (const auto& [name, kind, text] : parts) {
        // The bare name serves as the target because relationship targets resolve against the
        // folder of the main part. A part named "styles.xml" is related as "styles.xml" and stored
        // as "word/styles.xml".
        relationships += relationship("rId" + std::to_string(id++), kind, name);
        entries.emplace_back("word/" + name, text);
    }
    // Written even when `parts` is empty, in which case it lists no relationships.
    entries.emplace_back("word/_rels/document.xml.rels", rels_part(relationships));
    return make_archive(entries);
}

// The document of package_of.
inline docx::Document document_of(const std::string& blocks,
                                  const std::vector<std::tuple<std::string, std::string, std::string>>& parts = {}) {
    auto document = docx::Document::open(package_of(blocks, parts));
    // EXPECT rather than ASSERT, because the fatal macros return without a value and so compile
    // only in functions returning void.
    EXPECT_TRUE(document.has_value());
    return std::move(document).value();
}

// One character per glyph, in glyph order; a null galley gives an empty text.
inline std::u32string galley_text(const std::shared_ptr<const platform::Galley>& galley) {
    std::u32string text;
    if (galley) {
        for (const platform::Glyph& glyph : galley->glyphs()) text += glyph.chr;
    }
    return text;
}

// Whether two galleys show the same glyphs at the same places: the cheap check that
// runs first, so that reports are only built for what differs.
inline bool same_galley(const std::shared_ptr<const platform::Galley>& a,
                        const std::shared_ptr<const platform::Galley>& b) {
    // Covers a galley shared by both layouts, without walking its glyphs, and also two null
    // pointers. Past this line at most one side can be null, and that counts as a difference.
    if (a == b) return true;
    if (!a || !b || a->size().width != b->size().width || a->size().height != b->size().height) return false;
    // std::ranges::equal also returns false when the glyph counts differ. Positions are compared
    // exactly, with no tolerance.
    return std::ranges::equal(a->glyphs(), b->glyphs(), [](const platform::Glyph& x, const platform::Glyph& y) {
        return x.chr == y.chr && x.x == y.x && x.y == y.y;
    });
}

// Leaders and inline objects are compared by count alone, while the galley of each line is
// compared glyph by glyph.
inline bool same_lines(const ParagraphLines& a, const ParagraphLines& b) {
    const auto same_line = [](const LineLayout& x, const LineLayout& y) {
        return std::tuple(x.start, x.end, x.next(), x.y, x.height, x.text_height, x.x) ==
                   std::tuple(y.start, y.end, y.next(), y.y, y.height, y.text_height, y.x) &&
               x.leaders().size() == y.leaders().size() && same_galley(x.galley(), y.galley());
    };
    // Heights are asked of the paragraph by line index, so they can't be part of same_line, which
    // sees only the two lines.
    const auto same_galley_heights = [&] {
        for (std::size_t l = 0; l < a.lines.size(); ++l) {
            if (a.galley_height(l) != b.galley_height(l)) return false;
        }
        return true;
    };
    // The order matters: same_galley_heights indexes both paragraphs by the line count of `a`, so
    // it must come after the comparison of lines, which has already failed if the counts differ.
    return a.height == b.height && a.breakable == b.breakable && a.break_lines() == b.break_lines() &&
           a.page_break_lines() == b.page_break_lines() &&
           a.inline_objects().size() == b.inline_objects().size() && std::ranges::equal(a.lines, b.lines, same_line) &&
           same_galley_heights();
}

inline void expect_same_galley(const std::shared_ptr<const platform::Galley>& a,
                               const std::shared_ptr<const platform::Galley>& b, const std::string& where) {
    // Stops when only one side is null, so after the next check both pointers can be dereferenced.
    ASSERT_EQ(a == nullptr, b == nullptr) << where;
    if (!a) return;
    EXPECT_EQ(galley_text(a), galley_text(b)) << where;
    EXPECT_EQ(a->size().width, b->size().width) << where;
    EXPECT_EQ(a->size().height, b->size().height) << where;
    // Fatal because the loop indexes both glyph lists by the size of the first. Differing
    // characters have already been reported through the text.
    ASSERT_EQ(a->glyphs().size(), b->glyphs().size()) << where;
    for (std::size_t g = 0; g < a->glyphs().size(); ++g) {
        EXPECT_EQ(a->glyphs()[g].x, b->glyphs()[g].x) << where << " glyph " << g;
        EXPECT_EQ(a->glyphs()[g].y, b->glyphs()[g].y) << where << " glyph " << g;
    }
}

// A fatal assertion here leaves only this function. If one paragraph has 3 lines and the other 4,
// the count is reported, the rest of this comparison is skipped, and the caller goes on to its
// next field.
inline void expect_same_lines(const ParagraphLines& a, const ParagraphLines& b, const std::string& where) {
    if (same_lines(a, b)) return;
    ASSERT_EQ(a.lines.size(), b.lines.size()) << where;
    EXPECT_EQ(a.height, b.height) << where;
    EXPECT_EQ(a.breakable, b.breakable) << where;
    EXPECT_EQ(a.break_lines(), b.break_lines()) << where;
    EXPECT_EQ(a.page_break_lines(), b.page_break_lines()) << where;
    EXPECT_EQ(a.inline_objects().size(), b.inline_objects().size()) << where;
    for (std::size_t l = 0; l < a.lines.size(); ++l) {
        const LineLayout& x = a.lines[l];
        const LineLayout& y = b.lines[l];
        const std::string line = where + " line " + std::to_string(l);
        EXPECT_EQ(std::tuple(x.start, x.end, x.next()), std::tuple(y.start, y.end, y.next())) << line;
        EXPECT_EQ(std::tuple(x.y, x.height, x.text_height, x.x, a.galley_height(l)),
                  std::tuple(y.y, y.height, y.text_height, y.x, b.galley_height(l)))
            << line;
        EXPECT_EQ(x.leaders().size(), y.leaders().size()) << line;
        expect_same_galley(x.galley(), y.galley(), line);
    }
}

// Cells are paired by their position in the list and compared through the lines of their
// paragraphs; a differing number of cells or paragraphs makes the tables differ.
inline bool same_table(const TableLayout& a, const TableLayout& b) {
    const auto same_paragraph = [](const CellParagraph& x, const CellParagraph& y) {
        return same_lines(x.lines, y.lines);
    };
    const auto same_cell = [&](const CellLayout& x, const CellLayout& y) {
        return std::ranges::equal(x.paragraphs, y.paragraphs, same_paragraph);
    };
    return a.row_extents == b.row_extents && a.height == b.height && std::ranges::equal(a.cells, b.cells, same_cell);
}

inline bool same_block(const BlockLayout& a, const BlockLayout& b) {
    // Fields are grouped with std::tie, which binds references, while the groups containing
    // accessor calls use std::tuple, which can also hold temporaries. Floats and inline text boxes
    // are compared by count. The null comparison of the tables must precede the last term, which
    // dereferences both once `a` has a table.
    return same_lines(a.lines, b.lines) && a.line_extents() == b.line_extents() && a.keep_together == b.keep_together &&
           std::tie(a.content_top, a.space_before, a.content_bottom, a.block_top, a.block_height) ==
               std::tie(b.content_top, b.space_before, b.content_bottom, b.block_top, b.block_height) &&
           std::tie(a.break_before, a.keep_with_next, a.widow_control) ==
               std::tie(b.break_before, b.keep_with_next, b.widow_control) &&
           std::tuple(a.origin_x, a.origin_y, a.marker_x(), a.marker_y(), a.section) ==
               std::tuple(b.origin_x, b.origin_y, b.marker_x(), b.marker_y(), b.section) &&
           a.label() == b.label() && same_galley(a.marker(), b.marker()) && a.floats().size() == b.floats().size() &&
           a.inline_text_boxes().size() == b.inline_text_boxes().size() &&
           a.footnote_references() == b.footnote_references() && (a.table() == nullptr) == (b.table() == nullptr) &&
           (!a.table() || same_table(*a.table(), *b.table()));
}

// The two layouts show the same block: the same lines, marker, table and geometry.
inline void expect_same_block(const BlockLayout& a, const BlockLayout& b, const std::string& where) {
    // Repeats the test made by expect_same_layout so that this function can also be called
    // directly on two blocks.
    if (same_block(a, b)) return;
    expect_same_lines(a.lines, b.lines, where);
    EXPECT_EQ(a.line_extents(), b.line_extents()) << where;
    EXPECT_EQ(a.keep_together, b.keep_together) << where;
    EXPECT_EQ(std::tie(a.content_top, a.space_before, a.content_bottom, a.block_top, a.block_height),
              std::tie(b.content_top, b.space_before, b.content_bottom, b.block_top, b.block_height))
        << where;
    EXPECT_EQ(std::tie(a.break_before, a.keep_with_next, a.widow_control),
              std::tie(b.break_before, b.keep_with_next, b.widow_control))
        << where;
    EXPECT_EQ(std::tuple(a.origin_x, a.origin_y, a.marker_x(), a.marker_y(), a.section),
              std::tuple(b.origin_x, b.origin_y, b.marker_x(), b.marker_y(), b.section))
        << where;
    EXPECT_EQ(a.label(), b.label()) << where;
    expect_same_galley(a.marker(), b.marker(), where + " marker");
    EXPECT_EQ(a.floats().size(), b.floats().size()) << where;
    EXPECT_EQ(a.inline_text_boxes().size(), b.inline_text_boxes().size()) << where;
    EXPECT_EQ(a.footnote_references(), b.footnote_references()) << where;
    // Fatal, since the code below reads the table of `b` after checking only that of `a`.
    ASSERT_EQ(a.table() == nullptr, b.table() == nullptr) << where;
    if (a.table()) {
        EXPECT_EQ(a.table()->row_extents, b.table()->row_extents) << where;
        EXPECT_EQ(a.table()->height, b.table()->height) << where;
        ASSERT_EQ(a.table()->cells.size(), b.table()->cells.size()) << where;
        for (std::size_t c = 0; c < a.table()->cells.size(); ++c) {
            const CellLayout& x = a.table()->cells[c];
            const CellLayout& y = b.table()->cells[c];
            // Paragraph counts are checked cell by cell before indexing; a mismatch ends the
            // report for this block.
            ASSERT_EQ(x.paragraphs.size(), y.paragraphs.size()) << where;
            for (std::size_t p = 0; p < x.paragraphs.size(); ++p)
                expect_same_lines(x.paragraphs[p].lines, y.paragraphs[p].lines, where + " cell " + std::to_string(c));
        }
    }
}

inline void expect_same_layout(const DocLayout& a, const DocLayout& b) {
    // Blocks are paired by index, so layouts of different length are not compared any further.
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    EXPECT_EQ(a.section_setups, b.section_setups);
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        // Equal blocks are passed over before a label string is built for them.
        if (same_block(a.blocks[i], b.blocks[i])) continue;
        expect_same_block(a.blocks[i], b.blocks[i], "block " + std::to_string(i));
        // Stops after the first block that differs, so one early change doesn't flood the output:
        // if blocks 3 and 7 differ, only block 3 is reported. HasFailure covers the whole current
        // test, so an earlier failure, such as differing section setups, also ends the loop here,
        // but only once a differing block has been reached.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace voru::test
