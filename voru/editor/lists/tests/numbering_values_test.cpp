/*
 * Checks the two commands that change where a numbered run counts from: set_numbering_value moves
 * it to a new instance with a start value, and continue_numbering moves it into an earlier list.
 * Both begin at the first selected item and take the later items of its list along, so tests
 * usually select one block and compare the markers of all of them. When a command refuses, the
 * reason is read from the status message, and the undo stack and the numbering part must be
 * untouched.
 */
#include "voru/editor/lists/numbering_values.hpp"

#include "docx/tests/text_counting.hpp"
#include "voru/editor/lists/list_commands.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"

#include <gtest/gtest.h>

namespace voru::test {
namespace {

using docx::test::occurrences;

// Four items of numbered list 1.
Editor four_items() {
    // The list uses numId 1 on abstract definition 0, so an instance added by a command is numId
    // 2.
    return list_editor(
        list_para("a", "1", 0) + list_para("b", "1", 0) + list_para("c", "1", 0) + list_para("d", "1", 0),
        default_list(0, 1, true));
}

TEST(SetNumberingValue, TheRunFromTheFirstSelectedItemMovesToANewInstanceStartingThere) {
    struct Case {
        std::size_t at;
        std::int64_t value;
        std::string_view override_text;
        std::vector<std::string> markers;
        std::vector<std::string> saved;
    };
    // Restarting at block 2 leaves "1." and "2." above it and moves the last two items to list 2.
    // Starting at block 0 moves the whole list, which then runs from 7 to 10. A value of -3 is
    // raised to 0, so the moved items show 0, 1 and 2.
    const Case cases[] = {
        {2,
         1,
         R"(<w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride>)",
         {"1.", "2.", "1.", "2."},
         {"1/0", "1/0", "2/0", "2/0"}},
        {0, 7, R"(<w:startOverride w:val="7"/>)", {"7.", "8.", "9.", "10."}, {"2/0", "2/0", "2/0", "2/0"}},
        {1, -3, R"(<w:startOverride w:val="0"/>)", {"1.", "0.", "1.", "2."}, {"1/0", "2/0", "2/0", "2/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Editor editor = four_items();
        select_blocks(editor, c.at, c.at);
        set_numbering_value(editor, c.value);
        const std::string numbering = numbering_text(editor);
        // The new instance points to the same abstract definition, so the moved items keep their
        // number format and indents.
        EXPECT_EQ(occurrences(numbering, R"(<w:num w:numId="2"><w:abstractNumId w:val="0"/>)"), 1U);
        EXPECT_EQ(occurrences(numbering, c.override_text), 1U);
        EXPECT_EQ(occurrences(numbering, "<w:abstractNum "), 1U);  // the look stays
        EXPECT_EQ(marker_texts(editor), c.markers);
        EXPECT_EQ(saved_list_references(editor), c.saved);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
}

TEST(SetNumberingValue, TheRunPassesOverOtherListsAndEndsAtAParagraphInNoList) {
    // The run starts at "b". The bullet of list 3 in between is skipped, "c" moves along and keeps
    // level 1, and the plain paragraph ends the run before "d".
    Editor editor = list_editor(list_para("a", "1", 0) + list_para("b", "1", 0) + list_para("other", "3", 0) +
                                    list_para("c", "1", 1) + para("plain") + list_para("d", "1", 0),
                                default_list(0, 1, true) + default_list(1, 3, false));
    select_blocks(editor, 1, 1);
    set_numbering_value(editor, 1);
    // The new id is 4, one above the highest in use, although 2 is free.
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/0", "4/0", "3/0", "4/1", "-", "1/0"}));
    // With "b" and "c" gone from list 1, its next item after "a" is "d", which therefore shows
    // "2.".
    EXPECT_EQ(marker_texts(editor), (std::vector<std::string>{"1.", "1.", "\u2022", "a.", "", "2."}));
}

TEST(ContinueNumbering, TheRunJoinsTheNearestEarlierListAndCountsOn) {
    // List 2 shares the definition of list 1 but has a start override, which is why "c" begins at
    // "1." before the command.
    Editor editor = list_editor(list_para("a", "1", 0) + list_para("b", "1", 0) + para("plain") +
                                    list_para("c", "2", 0) + list_para("d", "2", 0),
                                default_list(0, 1, true) +
                                    R"(<w:num w:numId="2"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0">)"
                                    R"(<w:startOverride w:val="1"/></w:lvlOverride></w:num>)");
    EXPECT_EQ(marker_texts(editor), (std::vector<std::string>{"1.", "2.", "", "1.", "2."}));
    const std::string numbering = numbering_text(editor);
    select_blocks(editor, 3, 3);
    continue_numbering(editor);
    // The plain paragraph does not stop the search for an earlier list, unlike the run in the
    // restart case. Once "c" and "d" refer to list 1 the override of list 2 no longer applies to
    // them, and they count on as 3 and 4.
    EXPECT_EQ(marker_texts(editor), (std::vector<std::string>{"1.", "2.", "", "3.", "4."}));
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/0", "1/0", "-", "1/0", "1/0"}));
    // Continuing only rewrites paragraph references; list 2 stays defined with no paragraph using
    // it.
    EXPECT_EQ(numbering_text(editor), numbering);
}

TEST(ContinueNumbering, ItemsOfTheSameListDirectlyAboveArePassedOver) {
    // The item above the selected "c" is in list 2 like "c" itself, so the search goes on to list
    // 1. Only "c" moves, since a run never reaches back above the selection, and it shows "2."
    // after "a".
    Editor editor = list_editor(list_para("a", "1", 0) + list_para("b", "2", 0) + list_para("c", "2", 0),
                                default_list(0, 1, true) + default_list(1, 2, true));
    select_blocks(editor, 2, 2);
    continue_numbering(editor);
    EXPECT_EQ(saved_list_references(editor), (std::vector<std::string>{"1/0", "2/0", "1/0"}));
    EXPECT_EQ(markers_of(editor, 2, 2), (std::vector<std::string>{"2."}));
}

// A numbered list after a bulleted one joins the numbered list before the bullets and
// keeps its numbers; bullets join bullets. With only a list of the other kind before
// it, nothing changes and the status line says which kind is missing.
TEST(ContinueNumbering, AListJoinsTheNearestEarlierListOfItsOwnKind) {
    // Lists 1 (numbered), 2 (bulleted), 3 (numbered), 4 (bulleted).
    const std::string lists = default_list(0, 1, true) + default_list(1, 2, false) + default_list(2, 3, true) +
                              default_list(3, 4, false);
    struct Case {
        std::string_view name;
        std::string body;
        std::size_t at;
        std::vector<std::string> saved;
        std::optional<std::string_view> message;
    };
    // The bodies differ in which kinds stand before the selected last item. Its list must be
    // another one of the same kind: 3 joins 1 across the bullet of 2, and 4 joins 2 across the
    // number of 1. In the last two cases the ids stay as they were.
    const Case cases[] = {
        {"numbers after bullets", list_para("a", "1", 0) + list_para("x", "2", 0) + list_para("b", "3", 0), 2,
         {"1/0", "2/0", "1/0"}, std::nullopt},
        {"bullets after numbers", list_para("x", "2", 0) + list_para("a", "1", 0) + list_para("y", "4", 0), 2,
         {"2/0", "1/0", "2/0"}, std::nullopt},
        {"numbers after bullets only", list_para("x", "2", 0) + list_para("b", "3", 0), 1, {"2/0", "3/0"},
         kNoNumberedListToContinue},
        {"bullets after numbers only", list_para("a", "1", 0) + list_para("y", "4", 0), 1, {"1/0", "4/0"},
         kNoBulletedListToContinue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = list_editor(c.body, lists);
        select_blocks(editor, c.at, c.at);
        continue_numbering(editor);
        EXPECT_EQ(saved_list_references(editor), c.saved);
        // The message is copied into a std::string so that both sides are the same optional type;
        // an empty one means the command reported nothing.
        EXPECT_EQ(editor.status_message(), c.message ? std::optional<std::string>(*c.message) : std::nullopt);
        EXPECT_EQ(editor.undo_stack().size(), c.message ? 0U : 1U);
    }
    Editor report = list_editor(list_para("a", "1", 0) + list_para("x", "2", 0) + list_para("b", "3", 0) +
                                    list_para("c", "3", 0),
                                lists);
    select_blocks(report, 2, 2);
    continue_numbering(report);
    // Only the third block was selected, yet the fourth moves with it, and both count on from "a"
    // over the bullet between them.
    EXPECT_EQ(marker_texts(report), (std::vector<std::string>{"1.", "\u2022", "2.", "3."}));
}

TEST(NumberingValues, RefusalsLeaveTheirSentenceAndTakeNoUndoStep) {
    struct Case {
        std::string_view name;
        std::string body;
        std::string numbering;  // the numbering part's whole text
        bool restart;  // else continue
        std::size_t at;
        std::optional<std::string_view> message;
    };
    const std::string list = numbering_of(default_list(0, 1, true));
    // Restarting outside a list is ignored without a message, while continuing there is answered
    // with one. The lists that cannot be found fail for two reasons: no w:num has id 9, or the
    // part's root is not w:numbering, so even id 1 leads nowhere.
    const Case cases[] = {
        {"restart outside a list", para("p") + list_para("a", "1", 0), list, true, 0, std::nullopt},
        {"restart in a list the part lacks", list_para("a", "9", 0), list, true, 0, kListNotFound},
        {"restart without a numbering root", list_para("a", "1", 0), "<w:other/>", true, 0, kListNotFound},
        {"continue the first list", list_para("a", "1", 0) + list_para("b", "1", 0), list, false, 1, kNoListToContinue},
        {"continue outside a list", list_para("a", "1", 0) + para("p"), list, false, 1, kNoListToContinue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = editor_of(c.body);
        // The part is set directly because list_editor would wrap the text in a w:numbering root,
        // and one case needs a different root.
        ASSERT_TRUE(docx::set_numbering_xml(test::EditorInternals::document(editor).package, c.numbering));
        select_blocks(editor, c.at, c.at);
        if (c.restart)
            set_numbering_value(editor, 1);
        else
            continue_numbering(editor);
        EXPECT_EQ(editor.status_message(), c.message ? std::optional<std::string>(*c.message) : std::nullopt);
        EXPECT_TRUE(editor.undo_stack().empty());
        EXPECT_EQ(numbering_text(editor), c.numbering);
    }
}

TEST(ContinueNumbering, InATableCellOnlyTheCellsParagraphsCount) {
    // List 1 in the body is numbered like list 2 in the cell, so it would be a match if the search
    // left the cell.
    Editor editor = list_editor(list_para("body", "1", 0) + table(row(cell(list_para("x", "2", 0)))) + para("after"),
                                default_list(0, 1, true) + default_list(1, 2, true));
    editor.select_exactly(Selection{cell_place(1, 0, 0, 0, 0), cell_place(1, 0, 0, 0, 0)});
    // Only the single paragraph of the cell is listed; the ids of the surrounding body do not
    // appear.
    EXPECT_EQ(container_list_ids(editor), (std::vector<std::optional<std::string>>{"2"}));
    continue_numbering(editor);
    EXPECT_EQ(editor.status_message(), std::string(kNoListToContinue));
    EXPECT_TRUE(editor.undo_stack().empty());
}

}  // namespace
}  // namespace voru::test
