/*
 * Checks the editor's positions: document order, paragraph lookups, repair of stale places, and
 * word boundaries in plain strings. The lookup and clamping tests load one small document from XML
 * into an editor and pass its body to the functions under test. Expected offsets come from the
 * lengths of the sample's short texts and expected indices from its block order, so changing
 * either moves the numbers in those tests.
 */
#include "voru/editor/places/places.hpp"

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/text/word_boundaries.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// Block 0 "one", block 1 a 2x3 table whose cell (1, 1) continues a vertical merge
// and whose cell (0, 2) is empty of paragraphs, block 2 "three", block 3 a table of
// one cell, block 4 "five".
std::string places_sample_content() {
    // A vMerge element without a value continues the merge from the cell above. The paragraph
    // inside shows that the cell is passed over for its merge, not for lack of text.
    const std::string merged = "<w:tc><w:tcPr><w:vMerge/></w:tcPr>" + para("m") + "</w:tc>";
    return para("one") +
           table(row(cell(para("a0") + para("a0b")) + cell(para("b0")) + "<w:tc><w:tcPr/></w:tc>") +
                 row(cell(para("a1")) + merged + cell(para("c1")))) +
           para("three") + table(row(cell(para("only")))) + para("five");
}

TEST(Places, OrderAndSelectionEnds) {
    // A body place in block 2 comes after every place in the table at block 1; a place
    // in the table at block 1 compares with body block 1 by its own paragraph index.
    EXPECT_TRUE(compare_places(cell_place(1, 5, 5, 9, 9), body_place(2, 0)) < 0);
    // In this line and the next, block 1, row 0 and cell 0 tie, so the inner block decides: 1
    // comes before 2 but after 0, and the offset 9 is not reached.
    EXPECT_TRUE(compare_places(body_place(1, 0), cell_place(1, 0, 0, 2, 0)) < 0);
    EXPECT_TRUE(compare_places(body_place(1, 9), cell_place(1, 0, 0, 0, 0)) > 0);
    EXPECT_TRUE(compare_places(cell_place(1, 1, 0, 0, 0), cell_place(1, 0, 2, 3, 0)) > 0);

    const Selection backward{body_place(2, 1), body_place(0, 3)};
    EXPECT_EQ(backward.start(), body_place(0, 3));
    EXPECT_EQ(backward.end(), body_place(2, 1));
    // Equal by the order but not field by field: a collapsed selection starts at its
    // anchor and ends at its focus.
    const Selection collapsed{body_place(1, 1), body_place(1, 1)};
    // Addresses are compared because the two places have equal values, and only identity shows
    // which member was returned.
    EXPECT_EQ(&collapsed.start(), &collapsed.anchor);
    EXPECT_EQ(&collapsed.end(), &collapsed.focus);
}

TEST(Places, Lookups) {
    const Editor editor = editor_of(places_sample_content());
    const docx::Body& body = editor.document().body;

    EXPECT_EQ(edge_paragraph_place(body, std::nullopt, true), body_place(0, 0));
    EXPECT_EQ(edge_paragraph_place(body, std::nullopt, false), body_place(4, 4));
    EXPECT_EQ(edge_paragraph_place(body, CellRef{1, 0, 0}, false), cell_place(1, 0, 0, 1, 3));
    EXPECT_EQ(edge_paragraph_place(body, CellRef{1, 0, 2}, true), std::nullopt);
    EXPECT_EQ(edge_paragraph_place(body, CellRef{7, 0, 0}, true), std::nullopt);

    // Block 1 is a table, and this lookup does not enter it but goes on to block 2. Backward from
    // the table at 3 it gives the end of "three", offset 5.
    EXPECT_EQ(nearest_paragraph_place(body, body_place(0, 0), 1, true), body_place(2, 0));
    EXPECT_EQ(nearest_paragraph_place(body, body_place(0, 0), 3, false), body_place(2, 5));
    EXPECT_EQ(nearest_paragraph_place(body, body_place(0, 0), 5, true), std::nullopt);
    EXPECT_EQ(nearest_paragraph_place(body, body_place(0, 0), 99, false), body_place(4, 4));

    // Unlike the lookup above, this walk enters the table: the start of "a0" going forward, the
    // end of "c1" going backward.
    EXPECT_EQ(nearest_body_paragraph_place(body, 1, true), cell_place(1, 0, 0, 0, 0));
    EXPECT_EQ(nearest_body_paragraph_place(body, 1, false), cell_place(1, 1, 2, 0, 2));
    EXPECT_EQ(table_edge_place(body, 0, true), std::nullopt);

    // Tab order passes over the merged continuation and the cell without paragraphs.
    EXPECT_EQ(adjacent_cell_place(body, {1, 0, 1}, true), cell_place(1, 1, 0, 0, 0));
    EXPECT_EQ(adjacent_cell_place(body, {1, 1, 0}, true), cell_place(1, 1, 2, 0, 0));
    EXPECT_EQ(adjacent_cell_place(body, {1, 1, 2}, false), cell_place(1, 1, 0, 0, 2));
    EXPECT_EQ(adjacent_cell_place(body, {1, 0, 0}, false), std::nullopt);
    // A merge continuation gives no neighbour when it is the starting cell, although "c1" follows
    // it.
    EXPECT_EQ(adjacent_cell_place(body, {1, 1, 1}, true), std::nullopt);

    const std::vector<ParagraphAddress> addresses = paragraph_addresses(body);
    // Tables are listed through their cells only, and the merged cell (1, 1) is absent although it
    // holds a paragraph.
    const std::vector<ParagraphAddress> expected = {
        {std::nullopt, 0},     {CellRef{1, 0, 0}, 0}, {CellRef{1, 0, 0}, 1},
        {CellRef{1, 0, 1}, 0}, {CellRef{1, 1, 0}, 0}, {CellRef{1, 1, 2}, 0},
        {std::nullopt, 2},     {CellRef{3, 0, 0}, 0}, {std::nullopt, 4},
    };
    EXPECT_EQ(addresses, expected);
    EXPECT_EQ(paragraph_chars(body, CellRef{1, 0, 0}, 1), U"a0b");
    EXPECT_EQ(paragraph_chars(body, CellRef{9, 0, 0}, 0), U"");
}

TEST(Places, ClampPlace) {
    const Editor editor = editor_of(places_sample_content());
    const docx::Body& body = editor.document().body;
    struct Case {
        const char* name;
        Place place;
        Place expected;
    };
    const Case cases[] = {
        {"inside a paragraph", body_place(2, 3), body_place(2, 3)},
        {"past a paragraph's end", body_place(0, 50), body_place(0, 3)},
        {"on a table: the next paragraph", body_place(1, 0), body_place(2, 0)},
        {"past the last block: the end of the last paragraph", body_place(9, 0), body_place(4, 4)},
        {"a cell of a table that is gone: the body's first paragraph", cell_place(0, 0, 0, 0, 0), body_place(0, 0)},
        {"past a cell paragraph's end", cell_place(1, 0, 0, 1, 9), cell_place(1, 0, 0, 1, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(clamp_place(body, c.place), c.expected) << c.name;

    const Editor only_table = editor_of(table(row(cell(para("x")))) + "<w:p/>");
    EXPECT_EQ(clamp_place(only_table.document().body, body_place(0, 0)), body_place(1, 0));
    // Without a paragraph in the body the result is still block 0, here a table, so callers cannot
    // take a clamped place as proof of a paragraph.
    const Editor no_paragraph = editor_of(table(row(cell(para("x")))));
    EXPECT_EQ(clamp_place(no_paragraph.document().body, cell_place(4, 0, 0, 0, 0)), body_place(0, 0));
}

TEST(Places, WordBoundaries) {
    const std::u32string its = U"it's a";
    // The apostrophe belongs to the word: going back from 4 passes over "it's" to 0. The position
    // 99 acts like the text's end, 6.
    EXPECT_EQ(previous_word_boundary(its, 6), 5u);
    EXPECT_EQ(previous_word_boundary(its, 4), 0u);
    EXPECT_EQ(previous_word_boundary(its, 99), 5u);
    const std::u32string dont = U"  don't s";
    // Going forward skips the two leading spaces and then the word, ending at 7; at the end of the
    // text the position stays put.
    EXPECT_EQ(next_word_boundary(dont, 0), 7u);
    EXPECT_EQ(next_word_boundary(dont, 9), 9u);
    EXPECT_EQ(next_word_boundary(U"x  ", 1), 3u);
    // Letters and digits of any script are word characters.
    EXPECT_EQ(next_word_boundary(U"Öl٣ü b", 0), 4u);
}

}  // namespace
}  // namespace voru
