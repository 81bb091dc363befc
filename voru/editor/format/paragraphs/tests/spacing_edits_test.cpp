#include "voru/editor/format/paragraphs/spacing_edits.hpp"

#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

std::string ppr(const Editor& editor, std::size_t block) {
    return editor.document().body.blocks[block]->paragraph()->ppr.str();
}

// Each band writes its own value and keeps the other space as it is in effect (here from
// the style), in whole twips; a negative value is written as 0.
TEST(SpacingBandWrite, WritesTheBandsValueAndKeepsTheOtherSpace) {
    const std::string body = R"(<w:p><w:pPr><w:spacing w:before="120" w:after="200"/></w:pPr><w:r><w:t>A</w:t></w:r></w:p>)";
    struct Case {
        SpacingBand kind;
        float value;
        std::string expected;
    };
    const Case cases[] = {
        {SpacingBand::Before, 17, R"(w:before="340" w:after="200")"},
        {SpacingBand::After, 22, R"(w:before="120" w:after="440")"},
        {SpacingBand::After, -3, R"(w:before="120" w:after="0")"},
        {SpacingBand::LineSpacing, 1.65F, R"(w:line="396" w:lineRule="auto")"},
    };
    for (const Case& c : cases) {
        Editor editor = test::editor_of(body);
        const std::size_t steps = editor.undo_stack().size();
        EXPECT_TRUE(write_spacing_band(editor, 0, c.kind, c.value));
        EXPECT_NE(ppr(editor, 0).find(c.expected), std::string::npos) << ppr(editor, 0);
        EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    }
}

// A table, a block past the end and a document that may not be edited are left alone,
// without an undo step.
TEST(SpacingBandWrite, LeavesNonParagraphsAndProtectedDocumentsAlone) {
    Editor table = test::editor_of(test::two_column_table(test::row(test::cell(test::para("x")) + test::cell(test::para("y")))) +
                                   test::para("after"));
    EXPECT_FALSE(write_spacing_band(table, 0, SpacingBand::After, 12));
    EXPECT_FALSE(write_spacing_band(table, 7, SpacingBand::After, 12));
    EXPECT_TRUE(table.undo_stack().empty());

    Editor locked = test::editor_of(test::para("Text"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    const std::string kept = ppr(locked, 0);
    EXPECT_FALSE(write_spacing_band(locked, 0, SpacingBand::After, 12));
    EXPECT_EQ(ppr(locked, 0), kept);
    EXPECT_TRUE(locked.undo_stack().empty());
}

}  // namespace
}  // namespace voru
