/*
 * Checks customising a list from taking the draft to writing it back and undoing it. The fixture
 * builds an editor with one numbered list and a few styles, and the tests select a block, take a
 * draft, change its levels and apply it. The level moves, the ruler snapping and the sample
 * numbers are checked on plain values without an editor. Results are read from the numbering and
 * styles text as well as from the markers shown, so that both storage and effect are covered.
 */
#include "voru/editor/lists/customise_list.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/lists/level_rewrite.hpp"
#include "docx/tests/text_counting.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"

#include <gtest/gtest.h>

namespace voru::test {
namespace {

using docx::test::occurrences;

// Heading2 has paragraph properties on both sides of where w:numPr belongs, Plain has none at all,
// and Listed is already in list 1 at level 1. Together they cover inserting in order, creating
// w:pPr and taking a list from a style.
constexpr std::string_view kStyles =
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/>)"
    R"(<w:pPr><w:keepNext/><w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Plain"><w:name w:val="Plain"/><w:rPr><w:i/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Listed"><w:name w:val="Listed"/>)"
    R"(<w:pPr><w:numPr><w:ilvl w:val="1"/><w:numId w:val="1"/></w:numPr></w:pPr></w:style>)"
    R"(</w:styles>)";

// A numbered list (numId 1) whose definition also holds its multilevel type.
std::string numbered_list() {
    return R"(<w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="hybridMultilevel"/>)" +
           docx::default_list_levels_xml(true) +
           R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
}

docx::LevelSpec indented(std::int32_t left, std::int32_t hanging) {
    docx::LevelSpec level;
    level.left = left;
    level.hanging = hanging;
    return level;
}

docx::LevelSpec numbered(std::string_view num_fmt, std::string_view text, std::int64_t start = 1, bool legal = false) {
    docx::LevelSpec level;
    level.num_fmt = num_fmt;
    level.lvl_text = text;
    level.start = start;
    level.is_lgl = legal;
    return level;
}

// "a" in no list, "b" at level 1, "c" and "d" at level 2, "e" in the list through its style.
Editor customise_editor() {
    Editor editor = list_editor(para("a") + list_para("b", "1", 0) + list_para("c", "1", 1) +
                                    list_para("d", "1", 1) + plain_para("e", R"(<w:pStyle w:val="Listed"/>)"),
                                numbered_list());
    // The styles are set on the document directly, so the editor starts with an empty undo stack,
    // which later tests count on.
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor), kStyles));
    return editor;
}

TEST(CustomiseListDraft, TakenFromTheListAtTheCaretOrTheOutlineTemplate) {
    struct Case {
        std::size_t block;
        std::optional<std::string> num_id;
        std::size_t selected;
    };
    // Block 0 is in no list, block 2 has its own w:numPr and block 4 gets list and level from its
    // style alone.
    for (const Case& c : {Case{0, std::nullopt, 0}, Case{2, "1", 1}, Case{4, "1", 1}}) {
        SCOPED_TRACE(c.block);
        Editor editor = customise_editor();
        select_blocks(editor, c.block, c.block);
        const CustomiseListDraft draft = take_customise_list_draft(editor);
        EXPECT_EQ(draft.num_id, c.num_id);
        EXPECT_EQ(draft.selected, c.selected);
        // Stops the test before levels[2] is read from a draft that is too short.
        ASSERT_EQ(draft.levels.size(), 9u);
        if (!c.num_id) {
            EXPECT_EQ(draft.levels, *docx::list_template_levels("outline"));
        }
        EXPECT_EQ(draft.levels[2].lvl_text, "%3.");
        EXPECT_EQ(draft.loaded, draft.levels);
        EXPECT_EQ(draft.document_id, editor.document_id());
    }
}

// A list that defines two levels gives two, and a paragraph at level 5 of it selects the last.
TEST(CustomiseListDraft, NeverSelectsALevelTheListLacks) {
    // Levels 2 to 8 are left out, so the paragraph's level 5 points past the end and has to be cut
    // to position 1.
    const std::string two_levels = R"(<w:abstractNum w:abstractNumId="0">)" +
                                   docx::level_spec_xml(numbered("decimal", "%1."), 0) +
                                   docx::level_spec_xml(numbered("decimal", "%1.%2."), 1) +
                                   R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    Editor editor = list_editor(list_para("a", "1", 5), two_levels);
    select_blocks(editor, 0, 0);
    const CustomiseListDraft draft = take_customise_list_draft(editor);
    EXPECT_EQ(draft.levels.size(), 2u);
    EXPECT_EQ(draft.selected, 1u);
}

TEST(LevelMoves, NumberPositionAndTextIndentKeepEachOtherInOrder) {
    struct Case {
        const char* name;
        docx::LevelSpec start;
        bool number;  // the number position moves, else the text indent
        std::int32_t to;
        std::int32_t left, hanging;
    };
    // The number position is left minus hanging, so these three start with it at 360, 1701 and 567
    // twips. A centimetre is about 567 twips.
    const docx::LevelSpec usual = indented(720, 360);
    const docx::LevelSpec moved = indented(1701, 0);
    const docx::LevelSpec at_one_cm = indented(1134, 567);
    // A number move past the text takes the text along, and a number move to the left only widens
    // hanging: 1134 - 283 = 851. A text move keeps the number in place, so 1440 - 360 = 1080, and
    // it stops at the number when asked to go further left.
    const Case cases[] = {
        {"number past the text pushes it", usual, true, 1134, 1134, 0},
        {"aligned at 3 cm", usual, true, 1701, 1701, 0},
        {"aligned back at 0", moved, true, 0, 1701, 1701},
        {"number back to 0.5 cm", indented(1134, 0), true, 283, 1134, 851},
        {"text indent further right", usual, false, 1440, 1440, 1080},
        {"text indent left of the number stops there", at_one_cm, false, 283, 567, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docx::LevelSpec level = c.start;
        if (c.number)
            move_number_position(level, c.to);
        else
            move_text_indent(level, c.to);
        EXPECT_EQ(level.left, c.left);
        EXPECT_EQ(level.hanging, c.hanging);
    }
}

TEST(LevelMoves, RulerPositionsSnapToQuartersOrTwentieths) {
    struct Case {
        float centimetres;
        bool fine;
        float snapped;
    };
    // 2.1 is 8.4 quarters and rounds down to 2.0, while 2.13 is 8.52 and rounds up to 2.25. In
    // twentieths 2.13 is 42.6 steps, which gives 2.15. The last two lie outside the ruler and end
    // at its limits.
    for (const Case c : {Case{2.1F, false, 2.0F}, Case{2.13F, false, 2.25F}, Case{2.13F, true, 2.15F},
                         Case{13.0F, false, 12.0F}, Case{-1.0F, true, 0.0F}}) {
        SCOPED_TRACE(c.centimetres);
        EXPECT_FLOAT_EQ(snap_ruler_centimetres(c.centimetres, c.fine), c.snapped);
    }
}

TEST(LevelSampleNumber, EachLevelAtItsStart) {
    // The second text mixes a percent sign before another one, "%0" and a percent sign at the end.
    // The third is legal, so level 1 shows as 4 although its format is Roman, and "%7" names a
    // level the list does not have.
    std::vector<docx::LevelSpec> levels{
        numbered("upperRoman", "Article %1.", 4),
        numbered("lowerLetter", "%1.%2 %%0 %", 2),
        numbered("decimalZero", "%1-%3-%7", 5, true),
        numbered("bullet", "\xEF\x82\xB7"),
        numbered("none", "%4"),
    };
    const std::vector<std::string> expected{"Article IV.", "IV.b %IV %", "4-5-1", "\u2022", ""};
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(level_sample_number(levels, i), expected[i]) << i;
    // An index just past the last level gives an empty text.
    EXPECT_EQ(level_sample_number(levels, levels.size()), "");
}

TEST(ApplyCustomisedList, RewritesTheDefinitionKeepingItsOtherChildrenAndLinksStyles) {
    Editor editor = customise_editor();
    select_blocks(editor, 2, 2);
    CustomiseListDraft draft = take_customise_list_draft(editor);
    draft.levels[1].num_fmt = "upperRoman";
    // The three styles are one with properties to keep, one without w:pPr and one that does not
    // exist. The missing one must not stop the others from being linked.
    draft.levels[1].p_style = "Heading2";
    draft.levels[2].p_style = "Plain";
    draft.levels[3].p_style = "Missing";
    // The state before is kept so that the counts can be compared, and so that undo can be held to
    // the exact text.
    const std::uint64_t revision = editor.revision();
    const std::string numbering_before = numbering_text(editor);
    const std::string styles_before = docx::styles_xml(editor.document());
    const std::vector<std::string> markers_before = markers_of(editor, 1, 3);
    apply_customised_list(editor, draft);

    const std::string numbering = numbering_text(editor);
    // The definition's own child has to stay in front of the levels, and the count of nine shows
    // that none was lost or written twice.
    EXPECT_LT(numbering.find("multiLevelType"), numbering.find("<w:lvl "));
    EXPECT_EQ(occurrences(numbering, "<w:lvl "), 9u);
    // Block 1 is at level 0 and keeps its decimal number; blocks 2 and 3 are at level 1 and take
    // the new format.
    EXPECT_EQ(markers_of(editor, 1, 3), (std::vector<std::string>{"1.", "I.", "II."}));
    const std::string styles = docx::styles_xml(editor.document());
    // w:numPr has to land between w:keepNext and w:outlineLvl, as the schema fixes the order of
    // the children of w:pPr.
    EXPECT_NE(styles.find(R"(<w:pPr><w:keepNext/><w:numPr><w:ilvl w:val="1"/><w:numId w:val="1"/></w:numPr>)"
                          R"(<w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:b/></w:rPr>)"),
              std::string::npos);
    EXPECT_NE(styles.find(R"(<w:pPr><w:numPr><w:ilvl w:val="2"/><w:numId w:val="1"/></w:numPr></w:pPr><w:rPr><w:i/>)"),
              std::string::npos);
    // The parsed styles are checked beside the text, since list lookups read them and the two must
    // agree.
    EXPECT_EQ(docx::style_num_pr(editor.document().styles, "Heading2"), (docx::NumPr{"1", 1}));
    EXPECT_TRUE(editor.unsaved_parts());
    // Definition and styles together raise the revision once and leave a single undo step.
    EXPECT_EQ(editor.revision(), revision + 1);
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    // One Undo brings the old levels and the styles as they were back; Redo the new ones.
    editor.undo();
    EXPECT_EQ(numbering_text(editor), numbering_before);
    EXPECT_EQ(markers_of(editor, 1, 3), markers_before);
    EXPECT_EQ(docx::styles_xml(editor.document()), styles_before);
    // Covers the parsed styles after undo, which the comparison of texts above would not show to
    // be stale.
    EXPECT_FALSE(docx::style_num_pr(editor.document().styles, "Heading2"));
    editor.redo();
    EXPECT_EQ(numbering_text(editor), numbering);
    EXPECT_EQ(markers_of(editor, 1, 3), (std::vector<std::string>{"1.", "I.", "II."}));
    EXPECT_EQ(docx::style_num_pr(editor.document().styles, "Heading2"), (docx::NumPr{"1", 1}));
}

TEST(ApplyCustomisedList, OutsideAListPutsANewMultilevelListOnTheSelection) {
    Editor editor = customise_editor();
    select_blocks(editor, 0, 0);
    CustomiseListDraft draft = take_customise_list_draft(editor);
    draft.levels[0].p_style = "Plain";
    apply_customised_list(editor, draft);
    const std::optional<docx::NumPr> own = num_pr_at(editor, 0);
    ASSERT_TRUE(own && own->num_id);
    // The paragraph must get a list of its own, not join the one already in the document.
    EXPECT_NE(*own->num_id, "1");
    EXPECT_EQ(occurrences(numbering_text(editor), R"(<w:multiLevelType w:val="multilevel"/>)"), 1u);
    EXPECT_EQ(markers_of(editor, 0, 0), std::vector<std::string>{"1."});
    // The style gets the numId read from the paragraph, with level 0 because it was set on the
    // first level.
    EXPECT_EQ(docx::style_num_pr(editor.document().styles, "Plain"), (docx::NumPr{*own->num_id, 0}));
}

// The new list, the paragraphs put in it and the styles linked to its levels are one
// edit: one undo step, one rise of the revision. Undo takes the paragraphs out of the
// list; the definition and the styles' links stay for later lists.
TEST(ApplyCustomisedList, ANewListAndItsStylesAreOneEdit) {
    Editor editor = customise_editor();
    select_blocks(editor, 0, 0);
    CustomiseListDraft draft = take_customise_list_draft(editor);
    draft.levels[0].p_style = "Plain";
    const std::uint64_t revision = editor.revision();
    apply_customised_list(editor, draft);
    EXPECT_EQ(editor.revision(), revision + 1);
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    EXPECT_TRUE(editor.unsaved_parts());
    const std::optional<docx::NumPr> own = num_pr_at(editor, 0);
    ASSERT_TRUE(own && own->num_id);
    EXPECT_EQ(docx::style_num_pr(editor.document().styles, "Plain"), (docx::NumPr{*own->num_id, 0}));
    editor.undo();
    EXPECT_FALSE(num_pr_at(editor, 0));
    // Unlike the rewrite of an existing list, undo here takes back the paragraph only, so the
    // style still names the new list.
    EXPECT_EQ(docx::style_num_pr(editor.document().styles, "Plain"), (docx::NumPr{*own->num_id, 0}));
}

TEST(ApplyCustomisedList, AListWhoseDefinitionIsGoneIsNotChanged) {
    Editor editor = customise_editor();
    select_blocks(editor, 2, 2);
    CustomiseListDraft draft = take_customise_list_draft(editor);
    // No list has this id, which stands for a definition that vanished after the draft was taken.
    draft.num_id = "9";
    // A style is set so that the test would notice links being written although the rewrite
    // failed.
    draft.levels[1].p_style = "Plain";
    const std::string before = numbering_text(editor);
    const std::string styles_before = docx::styles_xml(editor.document());
    apply_customised_list(editor, draft);
    EXPECT_EQ(editor.status_message(), std::string(kListNotChanged));
    EXPECT_EQ(numbering_text(editor), before);
    EXPECT_EQ(docx::styles_xml(editor.document()), styles_before);
    // The failure comes before any transaction, so there is no step to undo.
    EXPECT_TRUE(editor.undo_stack().empty());
}

}  // namespace
}  // namespace voru::test
