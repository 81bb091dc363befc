// The Home tab's menus: the underline pair, text effects, sorting, line spacing, the
// style commands and the panes some items open.

#include "docx/body/block_text.hpp"
#include "docx/sections/sections.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/well_formed.hpp"
#include "voru/editor/format/paragraphs/block_sort.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using docx::RunToggle;
using test::body_place;
using test::MenuBench;
using test::para;

// Each case opens a fresh document of one run, chooses the item with "word" selected and reads
// back both the run's w:u and the two check marks. Choosing the kind already there takes the
// underline off; choosing the other kind replaces it. From double, "Underline" gives single and
// "Double underline" gives none.
TEST(HomeMenus, SingleAndDoubleUnderlineTakeEachOthersPlace) {
    struct Case {
        std::string_view rpr;  // of the selected run before
        std::string_view item;
        std::string_view after;  // its w:u afterwards, or "none"
    };
    const Case cases[] = {
        {R"(<w:u w:val="single"/>)", "Double underline", R"(<w:u w:val="double"/>)"},
        {R"(<w:u w:val="double"/>)", "Underline", R"(<w:u w:val="single"/>)"},
        {R"(<w:u w:val="double"/>)", "Double underline", "none"},
        {R"(<w:u w:val="single"/>)", "Underline", "none"},
        {"", "Underline", R"(<w:u w:val="single"/>)"},
    };
    for (const Case& c : cases) {
        MenuBench bench(test::editor_of(test::formatted_para(c.rpr, "word")));
        test::select_first(bench.editor, "word");
        EXPECT_TRUE(bench.choose("Home", "Underline", c.item));
        const std::string rpr = test::rpr_of(bench.editor, 0, "word");
        // The search is for the opening of the tag, so a w:u left behind with any value at all
        // fails a "none" case.
        if (c.after == "none")
            EXPECT_FALSE(rpr.contains("<w:u ")) << c.rpr << " " << c.item << ": " << rpr;
        else
            EXPECT_TRUE(rpr.contains(c.after)) << c.rpr << " " << c.item << ": " << rpr;
        // The marks have to agree with what was written, so at most one of the pair is on. After
        // "none" both comparisons are false and both marks must be off.
        EXPECT_EQ(bench.checked("Home", "Underline", "Underline"), c.after == R"(<w:u w:val="single"/>)") << c.item;
        EXPECT_EQ(bench.checked("Home", "Underline", "Double underline"), c.after == R"(<w:u w:val="double"/>)") << c.item;
    }
}

TEST(HomeMenus, TextEffectsAndCaseChanges) {
    struct Case {
        std::string_view control, item, expected;
    };
    // These items format the selected run and leave its text alone, so each is checked by the
    // element it adds to the run's properties.
    const Case cases[] = {
        {"Text effects", "Double strikethrough", "<w:dstrike/>"},
        {"Text effects", "All caps", "<w:caps/>"},
        {"Text effects", "Small caps", "<w:smallCaps/>"},
        {"Text effects", "Hidden text", "<w:vanish/>"},
        {"Text effects", "Character shading", R"(<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/>)"},
        {"Text effects", "Character border", R"(<w:bdr w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"},
    };
    for (const Case& c : cases) {
        MenuBench bench(test::editor_of(para("one word")));
        test::select_first(bench.editor, "word");
        EXPECT_TRUE(bench.choose("Home", c.control, c.item));
        EXPECT_TRUE(test::rpr_of(bench.editor, 0, "word").contains(c.expected)) << c.item;
    }
    // The case items rewrite the text itself, so these are checked on the paragraph's text. Only
    // the selected "word" may change and "one " must stay as it was. Toggling an all-lowercase
    // word gives the same text as UPPERCASE.
    const std::pair<std::string_view, std::string_view> cases_of_case[] = {
        {"UPPERCASE", "one WORD"}, {"Capitalise Each Word", "one Word"}, {"tOGGLE cASE", "one WORD"}};
    for (const auto& [item, text] : cases_of_case) {
        MenuBench bench(test::editor_of(para("one word")));
        test::select_first(bench.editor, "word");
        EXPECT_TRUE(bench.choose("Home", "Change case", item));
        EXPECT_EQ(test::texts(bench.editor).at(0), text) << item;
    }
    // At a collapsed caret the shading waits for the next text typed there.
    MenuBench pending(test::editor_of(para("ab")));
    pending.editor.set_caret(body_place(0, 1), false);
    EXPECT_TRUE(pending.choose("Home", "Text effects", "Character shading"));
    // The choice alone changes nothing in the document, so it leaves no undo step. The fill
    // appears only on the run that holds the "x" typed next.
    EXPECT_TRUE(pending.editor.undo_stack().empty());
    ASSERT_TRUE(pending.editor.insert_text("x"));
    EXPECT_TRUE(test::rpr_of(pending.editor, 0, "x").contains("D9D9D9"));
}

// Both ends sit at offset 0, so the last block counts as spanned although none of its text is
// selected. The sorting tests rely on a sort taking every block the range touches, whole.
void select_blocks(Editor& editor, std::size_t first, std::size_t last) {
    test::select(editor, body_place(first, 0), body_place(last, 0));
}

TEST(HomeMenus, SortingOrdersTheSpannedParagraphsAsOneStep) {
    struct Case {
        std::string_view item;
        std::vector<std::string> before, after;
    };
    // Letters are compared without regard to case: "B" and "b" are equal keys and stay in the
    // order they had, while plain byte order would put "B" ahead of "a". Beyond that the bytes
    // decide: "é" starts with a byte above 0x7F in UTF-8, so it lands after "f" and not beside
    // "e".
    const Case cases[] = {
        {"Sort A to Z", {"b", "A", "c"}, {"A", "b", "c"}},
        {"Sort Z to A", {"b", "A", "c"}, {"c", "b", "A"}},
        // Equal keys keep their order; a prefix goes first; bytes decide, not letters.
        {"Sort A to Z", {"ab", "B", "a", "b"}, {"a", "ab", "B", "b"}},
        {"Sort A to Z", {"é", "f", "e"}, {"e", "f", "é"}},
    };
    for (const Case& c : cases) {
        std::string content;
        for (const std::string& text : c.before) content += para(text);
        MenuBench bench(test::editor_of(content));
        // The last index is size() - 1, so a case needs at least one paragraph; an empty list
        // would wrap round to a huge index.
        select_blocks(bench.editor, 0, c.before.size() - 1);
        EXPECT_TRUE(bench.choose("Home", "Sort", c.item));
        EXPECT_EQ(test::texts(bench.editor), c.after) << c.item;
        // However many paragraphs move, the sort is one undo step, and that single undo must bring
        // back the whole former order.
        EXPECT_EQ(bench.editor.undo_stack().size(), 1U);
        bench.editor.undo();
        EXPECT_EQ(test::texts(bench.editor), c.before);
    }
}

TEST(HomeMenus, SortingRefusesWithReasons) {
    // The two paragraphs are blocks 0 and 1 and the table is block 2, which is the index used to
    // put the caret in a cell below.
    MenuBench bench(test::editor_of(para("b") + para("a") + test::table(test::row(test::cell(para("x")) + test::cell(para("y"))))));
    bench.editor.clear_selection();
    // With no selection at all the item still counts as carried out, but it leaves no message. A
    // lone caret in the text and a caret in a cell each get a reason of their own.
    EXPECT_TRUE(bench.choose("Home", "Sort", "Sort A to Z"));
    EXPECT_EQ(bench.editor.status_message(), "");
    bench.editor.set_caret(body_place(0, 0), false);
    bench.choose("Home", "Sort", "Sort A to Z");
    EXPECT_EQ(bench.editor.status_message(), kSelectParagraphsToSort);
    bench.editor.put_caret_in_cell(2, 0, 0);
    bench.choose("Home", "Sort", "Sort A to Z");
    EXPECT_EQ(bench.editor.status_message(), "This works in the document's own text, not in a table cell.");
    // Already in order: nothing moves, no step.
    MenuBench sorted(test::editor_of(para("a") + para("b")));
    select_blocks(sorted.editor, 0, 1);
    sorted.choose("Home", "Sort", "Sort A to Z");
    EXPECT_TRUE(sorted.editor.undo_stack().empty());
}

// Sorting moves whole blocks, a section's last paragraph and a table included: the
// saved document still opens, every part reads as XML and no text is lost.
TEST(HomeMenus, SortingARangeWithASectionBreakAndATableSavesAValidDocument) {
    MenuBench bench(test::fixture_editor("sections.docx"));
    Editor& editor = bench.editor;
    const std::vector<docx::SectionEntry> sections = docx::section_entries(editor.document().body);
    // A second section is needed so that the first one's break falls inside the sorted range
    // rather than at the end of the document.
    ASSERT_GE(sections.size(), 2U);
    // A table just after the first section's end, inside the range to sort.
    const std::size_t end = sections[0].block;
    editor.set_caret(body_place(end + 1, 0), false);
    // In a Z to A sort a text that starts with "zz" belongs near the front, which gives the sort a
    // reason to carry this block across the section break.
    ASSERT_TRUE(editor.insert_text("zz "));
    // One block is replaced by two: the table takes index end + 1 and the paragraph's own XML, put
    // back behind it, becomes end + 2. The body is changed directly here, not through an editor
    // command.
    ASSERT_TRUE(test::EditorInternals::document(editor).body.replace_blocks_xml(
        std::array{std::pair{end + 1, test::table(test::row(test::cell(para("cell text")) + test::cell(para("more")))) +
                                          editor.document().body.block_xml(end + 1)}}));
    std::vector<std::string> before = test::texts(editor);
    // After the insertion, end + 3 is the block that follows the "zz" paragraph, so the range
    // holds the section's last paragraph, the table and text on both sides of them.
    select_blocks(editor, 0, end + 3);
    EXPECT_TRUE(bench.choose("Home", "Sort", "Sort Z to A"));
    std::vector<std::string> after = test::texts(editor);
    EXPECT_NE(after, before);
    // The order was compared just above. Sorting both lists now compares them as bags of texts, so
    // a lost, added or doubled paragraph shows up wherever it ended up.
    std::ranges::sort(before);
    std::ranges::sort(after);
    EXPECT_EQ(after, before);

    const auto saved = editor.save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = Editor::open(**saved, std::nullopt, "sorted");
    ASSERT_TRUE(reopened) << reopened.error();
    std::vector<std::string> read_back = test::texts(*reopened);
    std::ranges::sort(read_back);
    // By now "before" is sorted, so the reopened texts are compared the same way: same contents,
    // in whatever order.
    EXPECT_EQ(read_back, before);
    const std::string main = docx::test::part_text(reopened->document().package, test::kMainPart);
    EXPECT_EQ(docx::well_formed_root_name(main), "w:document");
    // The count from before the sort must hold: the paragraph that ends a section has to take its
    // w:sectPr along when it moves, neither dropping nor doubling it.
    EXPECT_EQ(docx::section_entries(reopened->document().body).size(), sections.size());
}

TEST(HomeMenus, LineSpacingWritesTheMultipleAndShowsTheCurrentOne) {
    MenuBench bench(test::editor_of(para("one") + para("two")));
    select_blocks(bench.editor, 0, 1);
    // With automatic line spacing w:line counts 240ths of a line, so 1.15 is written as 1.15 x 240
    // = 276.
    EXPECT_TRUE(bench.choose("Home", "Line spacing", "1.15"));
    for (std::size_t block : {0U, 1U})
        EXPECT_TRUE(test::paragraph(bench.editor, block).ppr.contains(R"(w:line="276")")) << test::paragraph(bench.editor, block).ppr;
    EXPECT_TRUE(bench.checked("Home", "Line spacing", "1.15"));
    EXPECT_FALSE(bench.checked("Home", "Line spacing", "1.0"));
    EXPECT_EQ(bench.editor.undo_stack().size(), 1U);
    // Here 264 / 240 = 1.1, which is 12 units short of 276. The mark must not go to the nearest
    // multiple on offer.
    MenuBench near(test::editor_of(R"(<w:p><w:pPr><w:spacing w:line="264" w:lineRule="auto"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)"));
    near.editor.set_caret(body_place(0, 0), false);
    EXPECT_FALSE(near.checked("Home", "Line spacing", "1.15")) << "1.1 is not 1.15";
}

TEST(HomeMenus, StyleCommands) {
    MenuBench bench(test::fixture_editor("plain.docx"));
    bench.editor.set_caret(body_place(0, 0), false);
    // Counted before the choice, because creating the style adds one to it. With n paragraph
    // styles the new one is expected to be named "Style" followed by n + 1.
    const std::size_t styles = bench.editor.document().styles.of_type("paragraph").size();
    EXPECT_TRUE(bench.choose("Home", "Style commands", "Create a style"));
    const std::string name = "Style" + std::to_string(styles + 1);
    EXPECT_TRUE(docx::test::part_text(bench.editor.document().package, "word/styles.xml").contains(name)) << name;

    // The paragraph's style takes the selection's formatting, as one step; a document
    // without that style is left alone, with no step.
    MenuBench update(test::fixture_editor("plain.docx"));
    test::select_first(update.editor, "ordinary");
    update.editor.toggle_run_flag(docx::RunToggle::Italic);
    EXPECT_TRUE(update.choose("Home", "Style commands", "Update style to match selection"));
    // One step is the italic toggle and the other is the style update, so the update itself adds
    // exactly one.
    EXPECT_EQ(update.editor.undo_stack().size(), 2U);
    // When the paragraph gives no style of its own, the style to look up is Normal.
    const std::string style = update.editor.start_block_properties().value_or("Normal");
    const auto index = update.editor.document().styles.find(style);
    ASSERT_TRUE(index) << style;
    EXPECT_TRUE(update.editor.document().styles.styles[*index].rpr.contains("<w:i/>"))
        << update.editor.document().styles.styles[*index].rpr;
    MenuBench without_style(test::editor_of(test::formatted_para("<w:b/>", "bold")));
    test::select_first(without_style.editor, "bold");
    // The item still reports that it was carried out, although no style was there to change.
    EXPECT_TRUE(without_style.choose("Home", "Style commands", "Update style to match selection"));
    EXPECT_TRUE(without_style.editor.undo_stack().empty());
}

TEST(HomeMenus, ItemsThatOpenPanesAndTheirEnabledRules) {
    MenuBench bench(test::editor_of(para("text")));
    bench.editor.set_caret(body_place(0, 0), false);
    const std::tuple<std::string_view, std::string_view, PaneKind> panes[] = {
        {"Bullets", "Define new bullet", PaneKind::DefineList},
        {"Numbering", "Define new number format", PaneKind::CustomiseList},
        {"Borders", "Borders and shading", PaneKind::BordersAndShading},
        {"Style commands", "Modify this style", PaneKind::ModifyStyle},
        {"Style commands", "Manage styles", PaneKind::ModifyStyle},
        {"Find", "Find", PaneKind::Find},
        {"Find", "Advanced find", PaneKind::Find},
        {"Find", "Go to (Ctrl+G)", PaneKind::GoTo},
    };
    for (const auto& [control, item, pane] : panes) {
        EXPECT_TRUE(bench.choose("Home", control, item)) << item;
        // taken() empties the request queue, so each item must have asked for exactly one pane,
        // and the next item starts with nothing left over.
        EXPECT_EQ(bench.taken(), std::vector<UiRequest>{pane}) << item;
    }
    // These answers hold for a caret in a plain paragraph that is in neither a list nor a table.
    // Starting a list or setting a border is open there, while restarting or continuing a
    // numbering is not.
    const std::tuple<std::string_view, std::string_view, bool> enabled[] = {
        {"Paste text", "Paste special", false},
        {"Numbering", "Restart numbering", false},  // not in a list
        {"Numbering", "Continue numbering", false},
        {"Numbering", "Define new number format", true},
        {"Multilevel list", "1) a) i)", true},
        {"Multilevel list", "Define new multilevel list", false},
        {"Borders", "Horizontal line", false},
        {"Borders", "Inside borders", true},
        {"Select", "Select all", true},
        {"Select", "Select objects", false},
    };
    for (const auto& [control, item, on] : enabled) EXPECT_EQ(bench.enabled("Home", control, item), on) << item;
    MenuBench listed(test::fixture_editor("lists.docx"));
    const std::vector<std::string> texts = test::texts(listed.editor);
    // Finds the first numbered paragraph of the body. The paragraph() test comes first so that
    // other blocks, such as tables, are passed over before their paragraph properties are asked
    // for.
    for (std::size_t block = 0; block < texts.size(); ++block)
        if (listed.editor.document().body.blocks[block]->paragraph() &&
            test::paragraph(listed.editor, block).ppr.contains("<w:numPr>")) {
            listed.editor.set_caret(body_place(block, 0), false);
            break;
        }
    // The same two items were off for the paragraph outside a list, so being in a list is what
    // turns them on.
    EXPECT_TRUE(listed.enabled("Home", "Numbering", "Restart numbering"));
    EXPECT_TRUE(listed.enabled("Home", "Numbering", "Continue numbering"));
}

TEST(HomeMenus, ParagraphBordersAreRememberedForTheButton) {
    MenuBench bench(test::editor_of(para("text")));
    bench.editor.set_caret(body_place(0, 0), false);
    EXPECT_TRUE(bench.choose("Home", "Borders", "Top border"));
    // The label of the last choice is kept in the ribbon's state under the control's key, apart
    // from the border written into the paragraph, so both are checked.
    EXPECT_EQ(bench.ribbon.border_choices.at("para.borders"), "Top border");
    EXPECT_TRUE(test::paragraph(bench.editor, 0).ppr.contains("<w:top ")) << test::paragraph(bench.editor, 0).ppr;
}

}  // namespace
}  // namespace voru
