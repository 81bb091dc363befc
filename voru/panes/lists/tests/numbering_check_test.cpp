/*
 * Checks how numbers that lost their clause are found and joined back, and what the pane section
 * says and does about them. The test documents mix two separate numbered lists with a bullet list,
 * so that a sub-clause in list 2 can follow a clause in list 1. numbering_check returns findings,
 * each a block index and the id of the list it should rejoin, and join_numbers takes those
 * findings and moves the paragraphs over. Findings are kept for a revision of the document, so a
 * check after a join or an undo has to see the new state.
 */
#include "voru/editor/lists/numbering_check.hpp"

#include "voru/panes/lists/numbering_check_section.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"

#include <gtest/gtest.h>

namespace voru::test {
namespace {

// Lists 1 and 2 (each of its own legal-style definition whose second level reads
// "%1.%2.") and 3 (bullets).
std::string clause_lists() {
    std::string levels;
    // Dereferenced without a check: the "numbered" template has to exist for any of these tests to
    // run.
    const std::vector<docx::LevelSpec> specs = *docx::list_template_levels("numbered");
    for (std::size_t i = 0; i < specs.size(); ++i)
        levels += docx::level_spec_xml(specs[i], static_cast<std::uint8_t>(i));
    std::string lists;
    // Each list points at a definition of its own, with the same id as the list. That keeps the
    // counts of lists 1 and 2 apart, which is how a sub-clause in list 2 comes to lose its clause
    // in list 1.
    for (int list : {1, 2}) {
        const std::string id = std::to_string(list);
        lists += R"(<w:abstractNum w:abstractNumId=")" + id + R"(">)" + levels + "</w:abstractNum>" +
                 R"(<w:num w:numId=")" + id + R"("><w:abstractNumId w:val=")" + id + R"("/></w:num>)";
    }
    return lists + default_list(0, 3, false);
}

// Clauses 1. to 3. of list 1, then a sub-clause in list 2 of its own.
Editor lost_sub_clause() {
    // The sub-clause sits at level index 1 of list 2, and nothing in list 2 stands at level index
    // 0 above it.
    return list_editor(
        list_para("one", "1", 0) + list_para("two", "1", 0) + list_para("three", "1", 0) + list_para("sub", "2", 1),
        clause_lists());
}

TEST(NumberingCheck, ASubClauseInAListOfItsOwnIsFoundAndJoinedBackCountsOnFromItsClause) {
    Editor editor = lost_sub_clause();
    // List 2 has no first-level number of its own, so that part of "%1.%2." reads 1 and the
    // sub-clause shows "1.1." under clause 3.
    EXPECT_EQ(marker_texts(editor), (std::vector<std::string>{"1.", "2.", "3.", "1.1."}));
    const std::vector<NumberingFinding> findings = numbering_check(editor);
    // Block 3 is to join list "1", the list of the nearest clause above.
    ASSERT_EQ(findings, (std::vector<NumberingFinding>{{3, "1"}}));
    join_numbers(editor, findings);
    EXPECT_EQ(marker_texts(editor), (std::vector<std::string>{"1.", "2.", "3.", "3.1."}));
    EXPECT_TRUE(numbering_check(editor).empty());
    // Each entry is list id and level index. Joining changes the list and keeps the level: the
    // sub-clause goes from list 2 to 1 and stays at 1.
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/0", "1/0", "1/0", "1/1"}));
}

TEST(NumberingCheck, FindingsAreMadeOncePerRevision) {
    Editor editor = lost_sub_clause();
    // Three calls on an unchanged document, as a pane drawing three frames would make; they share
    // one rebuild.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(numbering_check(editor).size(), 1U);
    EXPECT_EQ(test::EditorInternals::numbering_check_rebuilds(editor), 1U);
    join_numbers(editor, numbering_check(editor));
    // Joining does not rebuild the findings itself. The next check does, once, and the one after
    // it reuses the result, which makes 2 in all.
    EXPECT_EQ(test::EditorInternals::numbering_check_rebuilds(editor), 1U);
    EXPECT_TRUE(numbering_check(editor).empty());
    EXPECT_TRUE(numbering_check(editor).empty());
    EXPECT_EQ(test::EditorInternals::numbering_check_rebuilds(editor), 2U);
}

TEST(NumberingCheck, OnlyACountedNumberAtALowerLevelCanBeTheClause) {
    struct Case {
        std::string_view name;
        std::string body;
        std::vector<NumberingFinding> expected;
    };
    // In the second case "x" is at the second level with no clause above it, so it cannot serve as
    // a clause for "sub". The expected indexes count every block, bullets and plain text included:
    // in the fourth case "sub" is block 3.
    const Case cases[] = {
        {"only bullets above", list_para("b", "3", 0) + list_para("sub", "2", 1), {}},
        {"only lost numbers above", list_para("x", "1", 1) + list_para("sub", "2", 2), {}},
        {"the first block", list_para("sub", "2", 1), {}},
        {"a clause above bullets and plain text",
         list_para("one", "1", 0) + list_para("b", "3", 0) + para("p") + list_para("sub", "2", 1),
         {{3, "1"}}},
        {"two levels down",
         list_para("one", "1", 0) + list_para("one.one", "1", 1) + list_para("deep", "2", 2),
         {{2, "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = list_editor(c.body, clause_lists());
        EXPECT_EQ(numbering_check(editor), c.expected);
    }
}

TEST(JoinNumbers, JoinAllIsOneUndoStepAndGivesContinuousNumbering) {
    // 25 clauses, each followed by a sub-clause in list 2: every sub-clause is lost.
    std::string body;
    // Gives 50 blocks with the clauses at even indexes, so clause 25 is at 48 and its sub-clause
    // at 49.
    for (int n = 0; n < 25; ++n) body += list_para("clause", "1", 0) + list_para("sub", "2", 1);
    Editor editor = list_editor(body, clause_lists());
    const std::vector<NumberingFinding> findings = numbering_check(editor);
    ASSERT_EQ(findings.size(), 25U);
    join_numbers(editor, findings);
    // One step for all 25 joins, so the single undo below brings every finding back.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    const std::vector<std::string> markers = marker_texts(editor);
    EXPECT_EQ(markers[48], "25.");
    EXPECT_EQ(markers[49], "25.1.");
    EXPECT_TRUE(numbering_check(editor).empty());
    editor.undo();
    EXPECT_EQ(numbering_check(editor).size(), 25U);
    // Before the join, list 2 counts its 25 sub-clauses in one run under a first level of 1, so
    // the last reads "1.25.".
    EXPECT_EQ(marker_texts(editor)[49], "1.25.");
}

TEST(JoinNumbers, FindingsWithoutAListParagraphAreRefused) {
    Editor editor = list_editor(para("p") + list_para("a", "1", 0), clause_lists());
    // Block 0 is a plain paragraph and block 7 lies past the end of this two-block document.
    // Neither can be joined, so the user gets a message and the document stays as it was.
    const std::vector<NumberingFinding> findings{{0, "1"}, {7, "1"}};
    join_numbers(editor, findings);
    EXPECT_EQ(editor.status_message(), std::string(kNumbersNotJoined));
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(NumberingCheckSection, WhatItSaysForOneOrManyFindings) {
    struct Case {
        std::size_t count;
        NumberingCheckTexts texts;
    };
    // One finding has no join-all button, as its own row can join it. With 25, the rows stop at
    // kListedFindings, 20, and 25 - 20 = 5 are only counted, while the join-all label still names
    // all 25.
    const Case cases[] = {
        {1, {"One number has lost the clause above it, so it counts from 1 again.", 1, std::nullopt, std::nullopt}},
        {2,
         {"2 numbers have lost the clause above them, so they count from 1 again.", 2, std::nullopt,
          "Join all 2 back"}},
        {25,
         {"25 numbers have lost the clause above them, so they count from 1 again.", 20, "And 5 more.",
          "Join all 25 back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const NumberingCheckTexts texts = numbering_check_texts(c.count);
        EXPECT_EQ(texts.summary, c.texts.summary);
        EXPECT_EQ(texts.rows, c.texts.rows);
        EXPECT_EQ(texts.more, c.texts.more);
        EXPECT_EQ(texts.join_all, c.texts.join_all);
    }
}

TEST(NumberingCheckSection, GoToPutsTheCaretAtTheStartOfTheFindingAndScrollsThere) {
    Editor editor = lost_sub_clause();
    // Starts from a selection over other blocks, so the test shows that the caret moves and that
    // the range collapses to one place.
    select_blocks(editor, 0, 1);
    go_to_block(editor, numbering_check(editor).at(0).block);
    ASSERT_TRUE(editor.selection());
    EXPECT_EQ(editor.selection()->anchor, body_place(3, 0));
    EXPECT_EQ(editor.selection()->focus, body_place(3, 0));
    // One jump is counted, which is the request to scroll to the caret.
    EXPECT_EQ(editor.caret_jumps(), 1U);
}

}  // namespace
}  // namespace voru::test
