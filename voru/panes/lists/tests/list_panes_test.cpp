/*
 * Drives the CustomiseList and DefineList panes through their ImGui items, frame by frame, and
 * compares the pane state, the numbering part and the markers the paragraphs show. A test opens a
 * pane on a small document, selects blocks and runs a frame, in which the pane fills its state
 * from the selection; only then does it read that state or press items. CustomiseList works on a
 * draft that reaches the document on OK, while DefineList writes when one of its buttons is
 * pressed. An empty undo stack is the sign that a pane left the document alone.
 */
#include "docx/lists/numbering_part.hpp"
#include "docx/tests/text_counting.hpp"
#include "voru/panes/lists/list_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>
#include <vector>

namespace voru::test {
namespace {

using docx::test::occurrences;

// A numbered list of the default look: "a" at level 1, "b" and "c" at level 2.
Editor numbered_editor() {
    // The last argument of list_para is a level counted from 0, so 1 here is what the pane calls
    // level 2.
    return list_editor(list_para("a", "1", 0) + list_para("b", "1", 1) + list_para("c", "1", 1),
                       default_list(0, 1, true));
}

// The levels of the list a body paragraph is in, as the numbering part defines them.
std::vector<docx::NumLevel> levels_of(const Editor& editor, std::size_t block) {
    // A paragraph outside any list gives an empty vector, not a failure. Levels the definition
    // leaves out are skipped, so an entry's index is its level only when none is missing; a size
    // of 9 shows that.
    const std::optional<docx::NumPr> own = num_pr_at(editor, block);
    std::vector<docx::NumLevel> levels;
    if (!own || !own->num_id) return levels;
    for (const docx::NumDef& def : docx::numbering(editor.document().package))
        if (def.num_id == *own->num_id)
            for (const auto& level : def.levels)
                if (level) levels.push_back(*level);
    return levels;
}

// The fixture adds ruler and combo helpers to PaneBody. Its height_ is also the lower end of the
// search in marker_point, and the click at y 890 further down needs a pane this tall.
class ListPanes : public PaneBody {
protected:
    ListPanes() { height_ = 900; }

    // Where the pointer is over ruler marker `marker`, searched down the column at `x`.
    std::optional<ImVec2> marker_point(LevelMarker marker, float x) {
        // The marker's enum value is part of its ImGui id, which tells the ruler's markers apart
        // although they share one label.
        const ImGuiID id = item_id("##marker", {static_cast<int>(marker)});
        // Each probe draws a whole frame, because ImGui works out the hovered item only while
        // items are drawn. The pointer moves 2 points at a time with the button up, so the search
        // itself drags nothing.
        for (float y = 2; y < height_; y += 2) {
            frame({x, y});
            if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{x, y};
        }
        return std::nullopt;
    }
    // The pointer x of a ruler position: the preview is 300 points wide at the pane's
    // left edge, and its ruler runs 0 to 12 cm from 10 points in on both sides.
    static float ruler_x(float centimetres) { return 10 + centimetres * 280 / 12; }

    // The order matters: the item is looked up in the popup, which is there only once the first
    // press has opened the combo.
    void choose(std::string_view combo, std::string_view item) {
        press(item_id(combo));
        press(popup_item_id(item));
    }
};

TEST_F(ListPanes, CustomiseListChangesLevelTwoByItsControlsAndRuler) {
    open(PaneKind::CustomiseList, numbered_editor());
    // Block 1 is "b" at level 2, so the pane should open with index 1 selected.
    select_blocks(*editor_, 1, 1);
    frame();
    ASSERT_TRUE(state<ListPanesState>().customise);
    EXPECT_EQ(state<ListPanesState>().customise->selected, 1u);
    EXPECT_EQ(markers_of(*editor_, 1, 2), (std::vector<std::string>{"a.", "b."}));

    choose("##number-style", "i, ii, iii");
    // The number of level 2 sits at 1080 twips, 1.9 cm.
    const std::optional<ImVec2> at = marker_point(LevelMarker::NumberPosition, ruler_x(1.9F));
    ASSERT_TRUE(at);
    // A drag takes three frames: button down on the marker, pointer moved with the button held,
    // then button up at the same place. The target is ruler_x(3) = 10 + 3 * 280 / 12 = 80.
    frame(*at, true);
    frame({ruler_x(3), at->y}, true);
    frame({ruler_x(3), at->y}, false);
    // A reference into the draft. OK discards the draft, so this must not be read after that
    // press.
    const docx::LevelSpec& edited = state<ListPanesState>().customise->levels[1];
    EXPECT_FALSE(state<ListPanesState>().customise->dragging);
    EXPECT_EQ(edited.num_fmt, "lowerRoman");
    // 3 cm is 3 / 2.54 * 1440 = 1700.8 twips, rounded to 1701. The number stands at left minus
    // hanging, so a hanging of 0 puts number and text both at 3 cm.
    EXPECT_EQ(edited.left, 1701);
    EXPECT_EQ(edited.hanging, 0);
    EXPECT_EQ(markers_of(*editor_, 1, 2), (std::vector<std::string>{"a.", "b."}));  // nothing written yet

    press(item_id("OK"));
    EXPECT_FALSE(state<ListPanesState>().customise);
    EXPECT_FALSE(shown_);
    EXPECT_EQ(markers_of(*editor_, 1, 2), (std::vector<std::string>{"i.", "ii."}));
    const std::vector<docx::NumLevel> levels = levels_of(*editor_, 1);
    ASSERT_EQ(levels.size(), 9u);
    EXPECT_EQ(levels[1].left, 1701);
    EXPECT_EQ(levels[1].hanging, 0);
    // Level 1 was not edited, so OK must write it back as it was.
    EXPECT_EQ(levels[0].num_fmt, "decimal");
}

TEST_F(ListPanes, CancelChangesNothingAndTheNextOpeningReadsTheListAgain) {
    open(PaneKind::CustomiseList, numbered_editor());
    select_blocks(*editor_, 1, 1);
    // Taken before the first frame, so that even a write made by merely opening the pane would
    // show as a difference.
    const std::string numbering = numbering_text(*editor_);
    frame();
    choose("##number-style", "I, II, III");
    press(item_id("##follow-number-with"));
    press(popup_item_id("Nothing"));
    press(item_id("Cancel"));
    EXPECT_FALSE(state<ListPanesState>().customise);
    EXPECT_FALSE(shown_);
    EXPECT_EQ(numbering_text(*editor_), numbering);
    EXPECT_TRUE(editor_->undo_stack().empty());

    // Shows the pane again on the same editor and state. A draft left over from before Cancel
    // would still hold "upperRoman"; "lowerLetter" is what the list itself says.
    shown_ = PaneKind::CustomiseList;
    frame();
    ASSERT_TRUE(state<ListPanesState>().customise);
    EXPECT_EQ(state<ListPanesState>().customise->levels[1].num_fmt, "lowerLetter");
}

// A working copy taken from another document is dropped, never written here.
TEST_F(ListPanes, CustomiseListTakesAFreshCopyForAnotherDocument) {
    open(PaneKind::CustomiseList, numbered_editor());
    select_blocks(*editor_, 0, 0);
    docx::LevelSpec roman;
    roman.num_fmt = "upperRoman";
    CustomiseListDraft other;
    // The foreign draft has a single level, so the nine levels expected below can only come from
    // reading this document's list.
    other.levels = other.loaded = {roman};
    // The same num_id as the list under the caret: a pane that compared list numbers alone would
    // keep the foreign draft. The document id is what differs.
    other.num_id = "1";
    other.document_id = editor_->document_id() + 1;
    state<ListPanesState>().customise = other;
    frame();
    EXPECT_EQ(state<ListPanesState>().customise->document_id, editor_->document_id());
    EXPECT_EQ(state<ListPanesState>().customise->levels.size(), 9u);
    EXPECT_EQ(state<ListPanesState>().customise->levels[0].num_fmt, "decimal");
}

TEST_F(ListPanes, LevelControlsEditTheSelectedLevel) {
    open(PaneKind::CustomiseList, numbered_editor());
    select_blocks(*editor_, 0, 0);
    frame();
    press(item_id("3"));
    ASSERT_EQ(state<ListPanesState>().customise->selected, 2u);
    // Stays valid only while the draft and its levels stay in place, so it is used up to the OK
    // press and not after it.
    docx::LevelSpec& third = state<ListPanesState>().customise->levels[2];
    EXPECT_EQ(third.lvl_text, "%3.");
    press(item_id("Include level number from"));
    press(popup_item_id("Level 2"));
    // The chosen level's placeholder goes at the end of the text: "%3." and "%2" give "%3.%2".
    EXPECT_EQ(third.lvl_text, "%3.%2");
    press(item_id("Include level number from"));
    press(popup_item_id("Level 4"));  // the third level offers levels 1 to 3 only
    EXPECT_EQ(third.lvl_text, "%3.%2");
    click({310, 890});  // closes the menu

    // Put into the draft directly, to show that picking from the combo replaces a format that did
    // not come from it.
    third.num_fmt = "chicago";
    choose("##number-style", "1, 2, 3");
    EXPECT_EQ(third.num_fmt, "decimal");

    third.left = 1440;
    // The button works as a switch: the first press sets the stop at the level's left indent, here
    // 1440, and the second removes it.
    press(item_id("Add tab stop at"));
    EXPECT_EQ(third.tab, 1440);
    press(item_id("Add tab stop at"));
    EXPECT_FALSE(third.tab);

    third.p_style = "Heading2";
    choose("##link-level-to-style", "(no style)");
    EXPECT_FALSE(third.p_style);
    press(item_id("OK"));
    const std::string numbering = numbering_text(*editor_);
    // The tab stop and the style link were both taken off again, so neither element may be left in
    // the saved levels.
    EXPECT_EQ(occurrences(numbering, "<w:tabs>"), 0u);
    EXPECT_EQ(occurrences(numbering, "<w:pStyle"), 0u);
    EXPECT_EQ(levels_of(*editor_, 0)[2].lvl_text, "%3.%2");
}

TEST_F(ListPanes, DefineListAppliesTheDefaultNumberFormat) {
    open(PaneKind::DefineList, editor_of(para("a")));
    select_blocks(*editor_, 0, 0);
    frame();
    // These defaults are what the button applies below, as nothing is changed in between.
    EXPECT_EQ(state<ListPanesState>().define.style, "decimal");
    EXPECT_EQ(state<ListPanesState>().define.format, "%1.");
    EXPECT_EQ(state<ListPanesState>().define.start, 1u);
    press(item_id("Apply number format"));
    const std::vector<docx::NumLevel> levels = levels_of(*editor_, 0);
    ASSERT_EQ(levels.size(), 9u);
    for (std::size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE(n);
        // The pane holds one format, "%1.", and every level gets it with its own number in place
        // of the 1: n = 2 gives "%3.".
        EXPECT_EQ(levels[n].lvl_text, "%" + std::to_string(n + 1) + ".");
        EXPECT_EQ(levels[n].num_fmt, "decimal");
        // The indent grows by 720 twips a level, from 720 at level 1 to 6480 at level 9, with the
        // number 360 before the text.
        EXPECT_EQ(levels[n].left, static_cast<std::int32_t>(720 * (n + 1)));
        EXPECT_EQ(levels[n].hanging, 360);
    }
    EXPECT_EQ(occurrences(numbering_text(*editor_), R"(<w:multiLevelType w:val="multilevel"/>)"), 1u);
}

TEST_F(ListPanes, DefineListFormatWithoutTheNumberLeavesTheButtonDisabled) {
    open(PaneKind::DefineList, editor_of(para("a")));
    select_blocks(*editor_, 0, 0);
    frame();
    // Without "%1" the format has no place for the number. The press then lands on a disabled
    // button, so the paragraph gets no numbering and no undo step is made.
    state<ListPanesState>().define.format = "Item";
    press(item_id("Apply number format"));
    EXPECT_FALSE(num_pr_at(*editor_, 0));
    EXPECT_TRUE(editor_->undo_stack().empty());
}

// A bullet and a number format defined in the pane, saved and opened again.
TEST_F(ListPanes, DefinedListsSurviveSavingAndReopening) {
    open(PaneKind::DefineList, editor_of(para("a") + para("b") + para("c") + para("d")));
    frame();
    select_blocks(*editor_, 0, 0);
    press(item_id("##bullet", {8}));  // the star
    select_blocks(*editor_, 1, 3);
    choose("##style", "a, b, c");
    state<ListPanesState>().define.format = "(%1)";
    state<ListPanesState>().define.start = 3;
    press(item_id("Apply number format"));
    const std::string numbering = numbering_text(*editor_);
    const std::size_t star = numbering.find("\u2605");
    ASSERT_NE(star, std::string::npos);
    // Searches back from the first star to the start of the definition around it, then cuts at the
    // closing tag, so the counts below cover the bullet list and not the number list.
    const std::size_t star_list = numbering.rfind("<w:abstractNum ", star);
    const std::string bullets = numbering.substr(star_list, numbering.find("</w:abstractNum>", star) - star_list);
    EXPECT_EQ(occurrences(bullets, "\u2605"), 9u);
    // The levels carry no run properties, so the star is not tied to a font.
    EXPECT_EQ(occurrences(bullets, "<w:rPr"), 0u);

    const auto saved = editor_->save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = Editor::open(**saved, std::nullopt, "saved");
    ASSERT_TRUE(reopened) << reopened.error();
    const docx::Numbering lists = docx::numbering(reopened->document().package);
    EXPECT_EQ(lists.size(), 2u);
    // A start of 3 in the "a, b, c" style begins at c, so blocks 1 to 3 read (c), (d) and (e).
    EXPECT_EQ(markers_of(*reopened, 0, 3), (std::vector<std::string>{"\u2605", "(c)", "(d)", "(e)"}));
    EXPECT_EQ(levels_of(*reopened, 1)[1].lvl_text, "(%2)");
    // The start value belongs to the first level only; the second still begins at 1.
    EXPECT_EQ(levels_of(*reopened, 1)[1].start, 1);
}

TEST_F(ListPanes, SetNumberingValueShowsOnlyInAListAndRestartsIt) {
    open(PaneKind::DefineList, list_editor(para("plain") + list_para("x", "1", 0) + list_para("y", "1", 0),
                                           default_list(0, 1, true)));
    select_blocks(*editor_, 0, 0);
    // A 0 the pane would replace if it drew the section. It is still 0 after the frame, which
    // shows that a plain paragraph gets no section.
    state<ListPanesState>().define.value = 0;
    frame();
    EXPECT_EQ(state<ListPanesState>().define.value, 0u);  // the section is not shown
    press(item_id("Set"));
    EXPECT_TRUE(editor_->undo_stack().empty());

    select_blocks(*editor_, 2, 2);
    frame();
    // The field offers 1, not the paragraph's present number: "y" is the second item of its list.
    EXPECT_EQ(state<ListPanesState>().define.value, 1u);
    state<ListPanesState>().define.value = 4;
    press(item_id("Set"));
    // Only the selected paragraph takes the new value; "x" above it keeps 1.
    EXPECT_EQ(markers_of(*editor_, 1, 2), (std::vector<std::string>{"1.", "4."}));
}

}  // namespace
}  // namespace voru::test
