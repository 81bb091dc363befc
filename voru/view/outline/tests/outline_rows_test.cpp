/*
 * Checks the outline's row logic without a window: which blocks stay visible, what sign, text and
 * size a row gets, and how the keys change the state. The first two tests run tables of cases over
 * hand-made entry lists, where a block is named by its position in the list. The last one drives
 * the keys through a small editor and checks that the document stays untouched.
 */
#include "voru/view/outline/outline_rows.hpp"

#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// Reduces rows to their block indices, so that a case can list just the blocks it expects.
std::vector<std::size_t> blocks_of(const std::vector<OutlineRow>& rows) {
    std::vector<std::size_t> blocks;
    for (const OutlineRow& row : rows) blocks.push_back(row.block);
    return blocks;
}

// The first field is is_paragraph; false makes the entry one that gets no row.
constexpr OutlineEntry kOutlineTable{false, kBodyTextLevel};
constexpr OutlineEntry level(std::uint8_t value) { return {true, value}; }

// Collapsing block 2, of level 1, hides 3, 5 and 6 and ends at 7, which has the same level. The
// table at 4 has no row and does not end the folding.
TEST(OutlineRows, CollapsedHeadingsAndTheLevelFilterHideRows) {
    // 0 H1, 1 body, 2 H2, 3 body, 4 table, 5 H3, 6 body, 7 H2, 8 H1, 9 body
    const std::vector<OutlineEntry> entries = {level(0), level(9), level(1), level(9),   kOutlineTable,
                                               level(2), level(9), level(1), level(0), level(9)};
    struct Case {
        const char* what;
        std::set<std::size_t> collapsed;
        std::optional<unsigned> filter;
        std::vector<std::size_t> shown;
    };
    const Case cases[] = {
        {"everything (tables are not rows)", {}, std::nullopt, {0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"a level-1 heading hides up to the next one", {0}, std::nullopt, {0, 8, 9}},
        {"a level-2 heading hides deeper levels only", {2}, std::nullopt, {0, 1, 2, 7, 8, 9}},
        {"body text in the set hides nothing", {1, 3}, std::nullopt, {0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"filter 2 shows levels 1 and 2", {}, 2U, {0, 2, 7, 8}},
        {"filter 1", {}, 1U, {0, 8}},
        {"filter 9 hides only body text", {}, 9U, {0, 2, 5, 7, 8}},
        {"collapsing under the filter", {2}, 3U, {0, 2, 7, 8}},
        {"a stale index past the end", {42}, std::nullopt, {0, 1, 2, 3, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        const OutlineState state{.collapsed = c.collapsed, .level = c.filter};
        // The case's description is printed on failure, since the index lists alone do not tell
        // which case failed.
        EXPECT_EQ(blocks_of(visible_outline_rows(entries, state)), c.shown) << c.what;
    }
}

TEST(OutlineRows, ExpandersTextAndSizes) {
    const std::vector<OutlineEntry> entries = {level(0), level(0), level(1), level(9), level(1), kOutlineTable, level(2)};
    // Each row is given as block and level. Block 5 is the table and has no row, but it still
    // decides the sign of block 4 before it.
    const std::pair<OutlineRow, std::string_view> expanders[] = {
        {{0, 0}, "⊖"},  // followed by a heading of its own level
        {{1, 0}, "⊕"},
        {{2, 1}, "⊕"},  // followed by body text
        {{3, 9}, "◦"},
        {{4, 1}, "⊖"},  // followed by a table
        {{6, 2}, "⊖"},  // the last block
    };
    for (const auto& [row, sign] : expanders) EXPECT_EQ(outline_expander(entries, row), sign) << row.block;

    const std::string long_text(200, 'x');
    // The last character takes two bytes and lies past the cut at 90, so the expected text is
    // plain letters.
    const std::string accented = std::string(95, 'a') + "\xC3\xA9";  // 96 characters
    struct Case {
        std::string text;
        std::uint8_t level;
        bool first_line_only;
        std::string shown;
    };
    const Case texts[] = {
        {long_text, 9, true, std::string(90, 'x')},
        {long_text, 9, false, long_text},
        {"first\nsecond", 9, true, "first"},
        {"first\nsecond", 0, true, "first\nsecond"},  // headings keep their whole text
        {"\xC3\xA9" + std::string(100, 'b'), 9, true, "\xC3\xA9" + std::string(89, 'b')},  // characters, not bytes
        {accented, 9, true, std::string(90, 'a')},
    };
    for (const Case& c : texts)
        EXPECT_EQ(outline_row_text(c.text, c.level, c.first_line_only), c.shown) << c.text.substr(0, 12);

    // The size is 16 less the level until level 6 reaches 10; deeper levels keep 10.
    const std::pair<std::uint8_t, float> sizes[] = {{0, 16}, {1, 15}, {5, 11}, {6, 10}, {8, 10}, {9, 10}};
    for (const auto& [heading_level, size] : sizes) EXPECT_EQ(outline_heading_size(heading_level), size);
}

TEST(OutlineRows, KeysChangeTheOutlineStateOnly) {
    Editor editor = editor_of(para("One") + para("text") + para("Two"));
    OutlineState outline;
    editor.clear_selection();
    apply_outline_key(editor, outline, OutlineKey::Collapse);
    EXPECT_TRUE(outline.collapsed.empty()) << "no caret, nothing to collapse";
    // The later heading is collapsed first; the set is ordered, so the comparison below does not
    // depend on the order of the keys.
    editor.set_caret(body_place(2, 1), false);
    apply_outline_key(editor, outline, OutlineKey::Collapse);
    editor.set_caret(body_place(0, 1), false);
    apply_outline_key(editor, outline, OutlineKey::Collapse);
    EXPECT_EQ(outline.collapsed, (std::set<std::size_t>{0, 2}));
    // The caret is still in block 0, so expanding takes out 0 and leaves 2 collapsed.
    apply_outline_key(editor, outline, OutlineKey::Expand);
    EXPECT_EQ(outline.collapsed, std::set<std::size_t>{2});
    apply_outline_key(editor, outline, OutlineKey::ShowLevel, 2);
    EXPECT_EQ(outline.level, 2U);
    apply_outline_key(editor, outline, OutlineKey::FirstLineOnly);
    EXPECT_TRUE(outline.first_line_only);
    // Both the filter and the folding are set at this point, so ShowAll has to clear the two of
    // them.
    apply_outline_key(editor, outline, OutlineKey::ShowAll);
    EXPECT_EQ(outline.level, std::nullopt);
    EXPECT_TRUE(outline.collapsed.empty());
    EXPECT_TRUE(outline.first_line_only) << "showing everything leaves first line only as it is";
    apply_outline_key(editor, outline, OutlineKey::FirstLineOnly);
    EXPECT_FALSE(outline.first_line_only);
    // The outline state is no part of the document: nothing may be left to undo, and the body may
    // not count as changed.
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_FALSE(editor.document().body.is_changed());
}

}  // namespace
}  // namespace voru
