/*
 * Runs the list commands on small in-memory documents, and on one fixture file, and checks what
 * they leave behind. A test builds an editor, sets a selection, runs a command and then looks at
 * the result from several sides: the paragraph's own w:numPr, the text of the numbering part, the
 * markers layout computes, and the references expat reads after a save and reopen. The commands
 * work on the editor's selection, so it has to be set first. Numbering ids are compared literally,
 * which relies on a new id coming right after the highest one present.
 */
#include "voru/editor/lists/list_commands.hpp"

#include "docx/tests/text_counting.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"

#include <gtest/gtest.h>

namespace voru::test {
namespace {

using docx::test::occurrences;

constexpr std::string_view kBullet = "\u2022";

// --- bullets and numbering on ------------------------------------------------------

TEST(ToggleList, BulletsWithoutANumberingPartCreateItAndTakeTheParagraphsOwnIndentsOff) {
    // Between them the two paragraphs carry the four attributes that must go: w:left, w:start,
    // w:hanging and w:firstLine. Such direct indents would override those of the list level. The
    // w:right of the first has to survive, so dropping the whole w:ind would fail below.
    Editor editor =
        editor_of(plain_para("one", R"(<w:ind w:left="300" w:start="300" w:hanging="200" w:right="100"/>)") +
                  plain_para("two", R"(<w:ind w:firstLine="100"/>)"));
    ASSERT_FALSE(docx::numbering_part_name(editor.document().package));
    select_blocks(editor, 0, 1);
    toggle_list(editor, false);

    ASSERT_TRUE(docx::numbering_part_name(editor.document().package));
    const std::string numbering = numbering_text(editor);
    EXPECT_EQ(occurrences(numbering, R"(<w:abstractNum w:abstractNumId="0">)"), 1U);
    EXPECT_EQ(occurrences(numbering, R"(<w:multiLevelType w:val="hybridMultilevel"/>)"), 1U);
    // One bullet format for each of the nine levels of a list, although both paragraphs use only
    // level 0.
    EXPECT_EQ(occurrences(numbering, R"(<w:numFmt w:val="bullet"/>)"), 9U);
    EXPECT_EQ(occurrences(numbering, R"(<w:num w:numId="1">)"), 1U);
    for (std::size_t block : {0U, 1U}) {
        EXPECT_EQ(num_pr_at(editor, block), (docx::NumPr{"1", 0})) << block;
        const std::string ppr = paragraph(editor, block).ppr.str();
        for (std::string_view gone : {"w:left", "w:start", "w:hanging", "w:firstLine"})
            EXPECT_EQ(ppr.find(gone), std::string::npos) << block << gone;
    }
    EXPECT_NE(paragraph(editor, 0).ppr.find(R"(w:right="100")"), std::string::npos);
    // Layout and the saved file are checked separately: the markers come from the document in
    // memory, the references from the bytes written by a save.
    EXPECT_EQ(markers_of(editor, 0, 1), (std::vector<std::string>{std::string(kBullet), std::string(kBullet)}));
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/0", "1/0"}));
}

TEST(ToggleList, ASecondPlaceReusesTheBulletListButNumbersRestartInANewInstance) {
    struct Case {
        bool numbered;
        std::vector<std::string> markers;  // blocks 0 to 4
        std::size_t nums;  // w:num elements after both commands
        std::vector<std::string> saved;
    };
    // Bullets look the same wherever they resume, so block 4 can share numId 1. Numbers need an
    // instance of their own: block 4 gets numId 2, whose start override makes it show "1." again
    // and not "2.".
    const Case cases[] = {
        {false, {"\u2022", "", "", "", "\u2022"}, 1, {"1/0", "-", "-", "-", "1/0"}},
        {true, {"1.", "", "", "", "1."}, 2, {"1/0", "-", "-", "-", "2/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbered);
        // Three plain paragraphs separate the two places, so block 4 has no list item directly
        // before it that it would simply join.
        Editor editor = editor_of(para("a") + para("b") + para("c") + para("d") + para("e"));
        select_blocks(editor, 0, 0);
        toggle_list(editor, c.numbered);
        select_blocks(editor, 4, 4);
        toggle_list(editor, c.numbered);
        const std::string numbering = numbering_text(editor);
        // The space after the element name matters in these counts: without it "<w:abstractNum"
        // would also match w:abstractNumId, and "<w:num" would match w:numbering and w:numFmt.
        EXPECT_EQ(occurrences(numbering, "<w:abstractNum "), 1U);
        EXPECT_EQ(occurrences(numbering, "<w:num "), c.nums);
        // Only the second numbered instance carries an override; the first one starts at 1 by its
        // definition.
        EXPECT_EQ(occurrences(numbering, R"(<w:startOverride w:val="1"/>)"), c.numbered ? 1U : 0U);
        EXPECT_EQ(markers_of(editor, 0, 4), c.markers);
        EXPECT_EQ(saved_list_references(editor), c.saved);
    }
}

// lists.docx: bullets (numId 4) at blocks 2 to 4, a caption at 5, numbers (numId 5) at
// 6 to 9, a caption at 10, a multilevel list (numId 2) at 11 to 19.
TEST(ToggleList, OnTheListsFixtureAParagraphJoinsTheListBeforeItWhenThatIsOfTheKindAsked) {
    struct Case {
        std::string_view name;
        std::size_t block;
        bool numbered;
        std::optional<std::string> joined;  // none: a new list
        std::string marker;
    };
    // What decides is the paragraph directly before. Blocks 6 to 9 show 1 to 4, so block 10
    // joining them shows "5."; block 5 asked for numbers stands after bullets and starts again at
    // "1.".
    const Case cases[] = {
        {"numbers after numbers continue them", 10, true, "5", "5."},
        {"bullets after bullets join them", 5, false, "4", std::string(kBullet)},
        {"numbers after bullets start a list", 5, true, std::nullopt, "1."},
        {"bullets after numbers start a list", 10, false, std::nullopt, std::string(kBullet)},
        {"bullets after a heading start a list", 1, false, std::nullopt, std::string(kBullet)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = fixture_editor("lists.docx");
        const std::string before = numbering_text(editor);
        select_blocks(editor, c.block, c.block);
        toggle_list(editor, c.numbered);
        const std::optional<docx::NumPr> num_pr = num_pr_at(editor, c.block);
        ASSERT_TRUE(num_pr && num_pr->num_id);
        if (c.joined) {
            EXPECT_EQ(*num_pr->num_id, *c.joined);
            // Joining only writes a reference into the paragraph, so the numbering part must stay
            // the same to the byte.
            EXPECT_EQ(numbering_text(editor), before);
        } else {
            EXPECT_EQ(*num_pr->num_id, "7");  // the fixture's last numId is 6
            // Counted against the text from before the command, because the fixture brings
            // definitions of its own.
            EXPECT_EQ(occurrences(numbering_text(editor), "<w:abstractNum "),
                      occurrences(before, "<w:abstractNum ") + 1);
        }
        EXPECT_EQ(marker_texts(editor)[c.block], c.marker);
        const std::vector<std::string> saved = saved_list_references(editor);
        // The saved references hold one entry for each top-level paragraph, so a body block number
        // is a valid index only while no table stands before it. The assertion keeps the lookup
        // below in range.
        ASSERT_GT(saved.size(), c.block);
        EXPECT_EQ(saved[c.block], *num_pr->num_id + "/0");
    }
}

// Block 1 joins list 1 above it, and blocks 2 and 3 must follow into the same list. If each
// paragraph were given a list of its own, the w:num count would rise and the markers would not run
// on to "4.".
TEST(ToggleList, ARunOfPlainParagraphsAllJoinTheListMadeForTheFirst) {
    Editor editor =
        list_editor(list_para("one", "1", 0) + para("two") + para("three") + para("four"), default_list(0, 1, true));
    select_blocks(editor, 1, 3);
    toggle_list(editor, true);
    EXPECT_EQ(markers_of(editor, 0, 3), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    EXPECT_EQ(occurrences(numbering_text(editor), "<w:num "), 1U);
}

// --- switching lists off and between kinds -----------------------------------------

TEST(ToggleList, TheKindAlreadyShownTakesEveryListOffAndKeepsIndents) {
    // Of the three selected paragraphs only the first shows numbers; the second is a bullet at
    // level 3 and the third is plain. Asking for numbers still clears the whole selection and does
    // not turn the other two into numbered items.
    Editor editor = list_editor(list_para("n", "1", 0, R"(<w:ind w:left="900"/>)") + list_para("b", "2", 3) + para("p"),
                                default_list(0, 1, true) + default_list(1, 2, false));
    const std::string numbering = numbering_text(editor);
    select_blocks(editor, 0, 2);
    toggle_list(editor, true);
    for (std::size_t block : {0U, 1U, 2U}) EXPECT_FALSE(num_pr_at(editor, block)) << block;
    // Switching a list on removes left indents, but switching it off must leave them alone.
    EXPECT_NE(paragraph(editor, 0).ppr.find(R"(<w:ind w:left="900"/>)"), std::string::npos);
    // Lists 1 and 2 stay defined even though no paragraph refers to them any more.
    EXPECT_EQ(numbering_text(editor), numbering);
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"-", "-", "-"}));
}

// Changing the kind replaces the list but not the depth: both items go from bullets at level 2 to
// a new numbered list at level 2, where the default format is lower-case roman. Equal references
// on both paragraphs make them count as "i." and "ii." in one list.
TEST(ToggleList, BulletedParagraphsTakeNumbersAtTheLevelTheyHad) {
    Editor editor = list_editor(para("p") + list_para("b", "1", 2) + list_para("c", "1", 2), default_list(0, 1, false));
    select_blocks(editor, 1, 2);
    toggle_list(editor, true);
    const std::optional<docx::NumPr> first = num_pr_at(editor, 1);
    ASSERT_TRUE(first);
    EXPECT_NE(first->num_id, "1");
    EXPECT_EQ(first->ilvl, 2);
    EXPECT_EQ(num_pr_at(editor, 2), first);
    EXPECT_EQ(markers_of(editor, 1, 2), (std::vector<std::string>{"i.", "ii."}));
}

// --- multilevel lists --------------------------------------------------------------

TEST(ApplyMultilevelList, EveryTimeANewMultilevelDefinitionWithTheParagraphsLevelsAndIndentsKept) {
    Editor editor = list_editor(list_para("a", "1", 0) + list_para("b", "1", 1, R"(<w:ind w:left="40"/>)") + para("c"),
                                default_list(0, 1, true));
    const std::vector<docx::LevelSpec> levels = *docx::list_template_levels("numbered");
    // The second pass starts from paragraphs that are already in a multilevel list with these very
    // levels, and still has to add another definition. The count goes from 1 to 2 and then 3
    // abstract definitions, the first being the list the document began with.
    for (int time = 1; time <= 2; ++time) {
        select_blocks(editor, 0, 2);
        apply_multilevel_list(editor, levels);
        const std::string numbering = numbering_text(editor);
        EXPECT_EQ(occurrences(numbering, R"(<w:multiLevelType w:val="multilevel"/>)"), static_cast<std::size_t>(time));
        EXPECT_EQ(occurrences(numbering, "<w:abstractNum "), static_cast<std::size_t>(1 + time));
    }
    // The passes created numId 2 and then 3, so the paragraphs end in 3. The plain third paragraph
    // enters at level 0, while the second keeps level 1 and therefore shows its parent's number as
    // well, "1.1.".
    EXPECT_EQ(num_pr_at(editor, 0), (docx::NumPr{"3", 0}));
    EXPECT_EQ(num_pr_at(editor, 1), (docx::NumPr{"3", 1}));
    EXPECT_EQ(num_pr_at(editor, 2), (docx::NumPr{"3", 0}));
    EXPECT_NE(paragraph(editor, 1).ppr.find(R"(<w:ind w:left="40"/>)"), std::string::npos);
    EXPECT_EQ(markers_of(editor, 0, 2), (std::vector<std::string>{"1.", "1.1.", "2."}));
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"3/0", "3/1", "3/0"}));
}

TEST(MultilevelList, TheArticleTemplateNumbersArticles) {
    Editor editor = editor_of(para("a"));
    select_blocks(editor, 0, 0);
    apply_multilevel_list(editor, *docx::list_template_levels("article"));
    EXPECT_EQ(marker_texts(editor)[0], "Article I.");
    // An unknown template name gives an empty optional, so a name that is not known to exist must
    // be checked before dereferencing as above.
    EXPECT_FALSE(docx::list_template_levels("No such list"));
}

// --- levels and indents --------------------------------------------------------------

TEST(ChangeIndent, ListParagraphsMoveALevelWithinZeroToEight) {
    Editor editor =
        list_editor(list_para("a", "1", 0) + list_para("b", "1", 8) + list_para("c", "1", 3), default_list(0, 1, true));
    select_blocks(editor, 0, 2);
    change_indent(editor, 1);
    // Each paragraph moves from its own level: 0 to 1, 3 to 4, while the one at 8 is held there.
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/1", "1/8", "1/4"}));
    const std::size_t steps = editor.undo_stack().size();
    select_blocks(editor, 1, 1);
    change_indent(editor, 1);  // already at 8: an undo step all the same
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    select_blocks(editor, 0, 2);
    change_indent(editor, -1);
    // The step that was cut off at 8 is not remembered, so the middle paragraph ends at 7 and not
    // back at 8.
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/0", "1/7", "1/3"}));
}

TEST(ChangeIndent, OneParagraphOutsideAListMovesEveryLeftIndentInstead) {
    struct Case {
        std::string_view ind;  // the w:ind of the plain paragraph
        std::int32_t steps;
        std::string_view expected;  // its w:ind afterwards; empty: none
    };
    // One step is 720 twentieths of a point, half an inch: 100 becomes 820, and 500 less 720 falls
    // below zero, so the indent is dropped. A w:start is read like a left indent but written back
    // as w:left. The unreadable "x" counts as 0, giving 1440 after two steps. Adding 2160 to
    // 2147483000 would overflow 32 bits, so the result stops at 2147483647.
    const Case cases[] = {
        {R"(<w:ind w:left="100" w:hanging="50"/>)", 1, R"(<w:ind w:left="820" w:hanging="50"/>)"},
        {R"(<w:ind w:left="500"/>)", -1, ""},
        {R"(<w:ind w:start="1440"/>)", -1, R"(<w:ind w:left="720"/>)"},
        {R"(<w:ind w:left="x" w:right="10"/>)", 2, R"(<w:ind w:left="1440" w:right="10"/>)"},
        {R"(<w:ind w:left="2147483000"/>)", 3, R"(<w:ind w:left="2147483647"/>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ind);
        // With a plain paragraph in the selection the command changes indents and not levels, even
        // though the selection begins in a list item.
        Editor editor = list_editor(list_para("a", "1", 2) + plain_para("b", c.ind), default_list(0, 1, true));
        select_blocks(editor, 0, 1);
        change_indent(editor, c.steps);
        EXPECT_EQ(num_pr_at(editor, 0), (docx::NumPr{"1", 2}));  // the list paragraph keeps its level
        const std::string ppr = paragraph(editor, 1).ppr.str();
        if (c.expected.empty()) {
            EXPECT_EQ(ppr.find("<w:ind"), std::string::npos) << ppr;
        } else {
            EXPECT_NE(ppr.find(c.expected), std::string::npos) << ppr;
        }
        // Both paragraphs change in a single undo step.
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
}

// --- the frame ---------------------------------------------------------------------------

TEST(ListCommands, WithoutSelectedParagraphsNothingChangesAndNoUndoStepIsTaken) {
    Editor editor = list_editor(list_para("a", "1", 0), default_list(0, 1, true));
    editor.clear_selection();
    // The template is fetched before the commands run, so only the missing selection can be why
    // nothing happens.
    const std::vector<docx::LevelSpec> levels = *docx::list_template_levels("outline");
    toggle_list(editor, false);
    toggle_list(editor, true);
    change_indent(editor, 1);
    change_indent(editor, -1);
    apply_multilevel_list(editor, levels);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(num_pr_at(editor, 0), (docx::NumPr{"1", 0}));
}

// Undo brings the paragraphs back but not the numbering part: the definitions a list
// command adds stay in it for later lists (and a saved file keeps them unused).
TEST(ListCommands, UndoRestoresTheParagraphsAndKeepsTheAddedDefinitions) {
    Editor editor = editor_of(para("a") + para("b"));
    select_blocks(editor, 0, 1);
    toggle_list(editor, false);
    const std::string with_bullets = numbering_text(editor);
    ASSERT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_FALSE(num_pr_at(editor, 0));
    EXPECT_FALSE(num_pr_at(editor, 1));
    EXPECT_EQ(numbering_text(editor), with_bullets);
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"-", "-"}));
}

TEST(ListCommands, InATableCellOnlyTheCellsParagraphsChange) {
    Editor editor = editor_of(para("before") + table(row(cell(para("x") + para("y")))) + para("after"));
    // Both ends lie inside the table at body block 1, from the paragraph "x" to the paragraph "y"
    // of its one cell.
    editor.select_exactly(Selection{cell_place(1, 0, 0, 0, 0), cell_place(1, 0, 0, 1, 0)});
    toggle_list(editor, true);
    // The blocks are looked up through the cell that holds the selection, since the helpers taking
    // a block number reach only body paragraphs.
    const docx::Body* cell_body = container_of(editor.document().body, editor.selection()->focus.cell);
    ASSERT_TRUE(cell_body);
    for (std::size_t block : {0U, 1U})
        EXPECT_EQ(docx::read_num_pr(cell_body->blocks[block]->paragraph()->ppr), (docx::NumPr{"1", 0})) << block;
    // The reader takes only paragraphs directly under w:body, so the two numbered ones in the cell
    // add no entries and just "before" and "after" are listed.
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"-", "-"}));  // the body's own paragraphs
}

}  // namespace
}  // namespace voru::test
