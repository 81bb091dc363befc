// The menus of the Insert, Design, References, Mailings, Review, View and Outlining
// tabs, and the File tab's two menus.

#include "docx/sections/watermark.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/ribbon/menus/menu_facts.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::MenuBench;
using test::para;

// The tick is worked out from the zoom the view has when asked, not from the last item chosen.
// Markup is tested the same way, by choosing an item, reading the mode it set, then asking whether
// that item is ticked.
TEST(DocumentMenus, ZoomAndMarkupShowTheCurrentValue) {
    MenuBench bench(test::editor_of(para("text")));
    EXPECT_TRUE(bench.choose("View", "Zoom", "75%"));
    EXPECT_FLOAT_EQ(bench.view.zoom, 0.75F);
    EXPECT_TRUE(bench.checked("View", "Zoom", "75%"));
    // Setting the zoom behind the menu's back leaves 75% as the last item chosen but no longer the
    // current value. At 70% its tick must go, so the match has to be closer than five points.
    bench.view.zoom = 0.7F;
    EXPECT_FALSE(bench.checked("View", "Zoom", "75%"));
    EXPECT_TRUE(bench.choose("View", "Zoom", "200%"));
    EXPECT_FLOAT_EQ(bench.view.zoom, 2.0F);

    // From the second row on, the mode differs from the one the previous row left, so a choice
    // that did nothing would fail the comparison.
    const std::pair<std::string_view, MarkupMode> modes[] = {{"Simple markup", MarkupMode::SimpleMarkup},
                                                             {"No markup", MarkupMode::NoMarkup},
                                                             {"Original", MarkupMode::Original},
                                                             {"All markup", MarkupMode::AllMarkup}};
    for (const auto& [item, mode] : modes) {
        EXPECT_TRUE(bench.choose("Review", "Display for review", item));
        EXPECT_EQ(bench.view.markup_mode, mode);
        EXPECT_TRUE(bench.checked("Review", "Display for review", item));
    }
    // Two zooms and four markup modes have been chosen by now. They are view settings, so undo
    // must have no step for them.
    EXPECT_TRUE(bench.editor.undo_stack().empty());
}

// A paragraph's level counts from zero while the labels count from one: "Level 3" stores 2, "Level
// 9" stores 8, and 9 stands for body text. The level that the outline view shows is kept
// differently, as the number in its label.
TEST(DocumentMenus, OutlineLevelsAndShownLevels) {
    MenuBench bench(test::editor_of(para("heading") + para("body")));
    bench.editor.set_caret(body_place(0, 0), false);
    // Body text stands between two heading levels, so the paragraph is taken out of the outline
    // and then put back into it.
    const std::pair<std::string_view, std::uint8_t> levels[] = {{"Level 3", 2}, {"Body text", 9}, {"Level 9", 8}};
    for (const auto& [item, level] : levels) {
        EXPECT_TRUE(bench.choose("Outlining", "Outline level", item));
        EXPECT_EQ(outline_levels(bench.editor).at(0).level, level) << item;
    }
    // The Add text menu writes the same outline level as the Outlining menu, on the same scale.
    // The loop left the paragraph at 8, so both 1 and 9 below are real changes.
    EXPECT_TRUE(bench.choose("References", "Add text", "Level 2"));
    EXPECT_EQ(outline_levels(bench.editor).at(0).level, 1);
    EXPECT_TRUE(bench.choose("References", "Add text", "Do not show in table of contents"));
    EXPECT_EQ(outline_levels(bench.editor).at(0).level, 9);

    EXPECT_TRUE(bench.choose("Outlining", "Show level", "Level 4"));
    // No shift by one here: "Level 4" is stored as 4, unlike the paragraph levels above.
    EXPECT_EQ(bench.view.outline.level, 4U);
    EXPECT_TRUE(bench.choose("Outlining", "Show level", "All levels"));
    // "All levels" empties the optional instead of storing a highest level, so code reading it
    // must treat no value as no limit.
    EXPECT_FALSE(bench.view.outline.level);
}

// The range in the item's label has to reach the field code: "levels 1 to 4" becomes the switch \o
// "1-4" in the saved main part.
TEST(DocumentMenus, TableOfContentsLevelsComeFromTheLabel) {
    MenuBench bench(test::fixture_editor("long.docx"));
    bench.editor.set_caret(body_place(0, 0), false);
    EXPECT_TRUE(bench.choose("References", "Table of contents", "Automatic table, levels 1 to 4"));
    EXPECT_TRUE(test::saved_main_part(bench.editor).contains(R"(TOC \o "1-4")"));
    EXPECT_TRUE(bench.choose("References", "Table of contents", "Remove table of contents"));
    // The text searched for is shorter than before, without the range, so a table of contents
    // field left behind with other levels would also be found.
    EXPECT_FALSE(test::saved_main_part(bench.editor).contains(R"(TOC \o)"));
}

TEST(DocumentMenus, WatermarksGoInAndComeOutAStepEach) {
    MenuBench bench(test::editor_of(para("text")));
    bench.editor.set_caret(body_place(0, 0), false);
    EXPECT_TRUE(bench.choose("Design", "Watermark", "DRAFT"));
    // Counted after the insertion, so the comparison below measures the removal alone: it must add
    // exactly one step and not take the insertion's step back.
    const std::size_t steps = bench.editor.undo_stack().size();
    const std::optional<docx::WatermarkSpec> watermark = docx::section_watermark(bench.editor.document(), 0);
    ASSERT_TRUE(watermark);
    EXPECT_EQ(*watermark, docx::WatermarkSpec::for_text("DRAFT"));
    const std::uint64_t revision = bench.editor.revision();
    EXPECT_TRUE(bench.choose("Design", "Watermark", "Remove watermark"));
    EXPECT_FALSE(docx::section_watermark(bench.editor.document(), 0));
    EXPECT_EQ(bench.editor.undo_stack().size(), steps + 1);
    EXPECT_GT(bench.editor.revision(), revision);
    // The custom item puts in no watermark itself. It asks the shell for the watermark pane.
    EXPECT_TRUE(bench.choose("Design", "Watermark", "Custom watermark"));
    EXPECT_EQ(bench.taken(), std::vector<UiRequest>{PaneKind::Watermark});
}

// A watermark chosen from the menu is one undo step: undo leaves the document as it
// was, the header made for the watermark gone with it, and redo brings it back; taking
// it out is undone the same way.
TEST(Watermark, InsertIsUndone) {
    MenuBench bench(test::editor_of(para("text")));
    bench.editor.set_caret(body_place(0, 0), false);
    // This reference shows the document as the edits leave it, while the body text and part names
    // below are copies taken before the watermark. That is what lets the state after undo be
    // compared with the start.
    const docx::Document& document = bench.editor.document();
    const std::string body = document.body.to_xml();
    const std::vector<std::string> parts = document.package.names();
    EXPECT_TRUE(bench.choose("Design", "Watermark", "DRAFT"));
    ASSERT_TRUE(docx::section_watermark(document, 0));
    EXPECT_NE(document.package.names(), parts) << "a header made for it";
    bench.editor.undo();
    EXPECT_FALSE(docx::section_watermark(document, 0));
    EXPECT_EQ(document.body.to_xml(), body);
    // The body's XML alone would not reveal a header part left in the package, so the list of part
    // names has to match as well.
    EXPECT_EQ(document.package.names(), parts);
    bench.editor.redo();
    EXPECT_EQ(docx::section_watermark(bench.editor.document(), 0), docx::WatermarkSpec::for_text("DRAFT"));

    // The redo above put the watermark back, so there is one to remove here. Undoing the removal
    // must restore an equal watermark, not just any.
    EXPECT_TRUE(bench.choose("Design", "Watermark", "Remove watermark"));
    EXPECT_FALSE(docx::section_watermark(bench.editor.document(), 0));
    bench.editor.undo();
    EXPECT_EQ(docx::section_watermark(bench.editor.document(), 0), docx::WatermarkSpec::for_text("DRAFT"));
}

// The rows a menu shows for its items, in order.
std::vector<std::string> shown_rows(const Editor& editor, std::string_view tab, std::string_view control) {
    const RibbonControl& menu = test::control_labelled(tab, control);
    // The facts are read once for the whole menu and with default view settings, so the rows
    // depend on the editor alone.
    const MenuFacts facts = read_menu_facts(editor, ViewSettings{}, menu);
    std::vector<std::string> rows;
    // An item need not give exactly one row. One with a placeholder gives a row for each saved
    // part, and none when nothing is saved, so the rows cannot be matched to the items by index.
    for (const MenuItem& item : menu.items) std::ranges::copy(menu_item_rows(item, facts), std::back_inserter(rows));
    return rows;
}

// The Quick Parts menu lists the saved parts by name, then the AutoText entries; with
// none saved those rows go. No row shows a placeholder in braces.
TEST(DocumentMenus, QuickPartsListsTheSavedPartsByName) {
    Editor editor = test::editor_of(para("Yours sincerely"));
    // Nothing is saved yet, so the placeholder items ahead of "Field" give no rows and it comes
    // first.
    EXPECT_EQ(shown_rows(editor, "Insert", "Quick Parts").front(), "Field");
    editor.set_caret(body_place(0, 0), false);
    // The last argument decides the kind: true makes "Signature" an AutoText entry. It is saved
    // second but listed third, after both ordinary parts, and those keep the order they were saved
    // in, "Closing" before "Address & phone", not alphabetical order.
    ASSERT_TRUE(save_building_block(editor, "Closing", false));
    ASSERT_TRUE(save_building_block(editor, "Signature", true));
    ASSERT_TRUE(save_building_block(editor, "Address & phone", false));
    const std::vector<std::string> rows = shown_rows(editor, "Insert", "Quick Parts");
    // This must stop the test when rows are lacking, because the next check takes an iterator four
    // past the beginning.
    ASSERT_GE(rows.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"Closing", "Address & phone", "AutoText: Signature", "Field"}));
    for (const auto& [tab, control] : {std::pair{"Insert", "Quick Parts"}, std::pair{"Review", "Block authors"}})
        for (const std::string& row : shown_rows(editor, tab, control))
            EXPECT_EQ(row.find_first_of("{}"), std::string::npos) << row;
    EXPECT_EQ(shown_rows(editor, "Review", "Block authors").back(), "Unblock all my areas");

    // A saved part's row opens the Quick Parts pane, as the menu's other part rows do.
    MenuBench bench(std::move(editor));
    // An item is chosen by its label in the menu's definition, braces included, and not by the
    // text of a row such as "Closing". The editor has been moved into the bench, so the rows can
    // no longer be read through the old variable.
    EXPECT_TRUE(bench.choose("Insert", "Quick Parts", "{each saved Quick Part name, or 'Untitled part'}"));
    EXPECT_EQ(bench.taken(), std::vector<UiRequest>{PaneKind::QuickParts});
}

TEST(DocumentMenus, ItemsThatAskTheShellForAPaneOrAFile) {
    // A request holds either a pane or a file action, so one table covers both kinds.
    const std::tuple<std::string_view, std::string_view, std::string_view, UiRequest> cases[] = {
        {"Insert", "Quick Parts", "Organise Quick Parts", PaneKind::QuickParts},
        {"Insert", "Quick Parts", "AutoText: {name}", PaneKind::QuickParts},
        {"Insert", "Drop cap", "Drop cap options", PaneKind::DropCap},
        {"Mailings", "Start mail merge", "Letters", PaneKind::MailMerge},
        {"Mailings", "Start mail merge", "Envelopes", PaneKind::Envelopes},
        {"Mailings", "Start mail merge", "Labels", PaneKind::Labels},
        {"Mailings", "Start mail merge", "Directory", PaneKind::MailMerge},
        {"Mailings", "Select recipients", "Type or paste a new list", PaneKind::MailMerge},
        {"Mailings", "Select recipients", "Use an existing list", FileAction::RecipientList},
        {"Review", "Compare", "Compare two versions", FileAction::Compare},
        {"File", "Protect document", "Restrict editing", PaneKind::RestrictEditing},
    };
    for (const auto& [tab, control, item, request] : cases) {
        // A new bench for each case keeps requests and merge settings from carrying over into the
        // next.
        MenuBench bench(test::editor_of(para("text")));
        EXPECT_TRUE(bench.enabled(tab, control, item)) << item;
        EXPECT_TRUE(bench.choose(tab, control, item)) << item;
        // The whole list is compared, so a second request beside the expected one would fail too.
        EXPECT_EQ(bench.taken(), std::vector<UiRequest>{request}) << item;
    }
    MenuBench directory(test::editor_of(para("text")));
    // Letters and Directory ask for the same pane, so the request cannot tell them apart; the
    // document type can. Going on to the normal document from Directory makes that choice a real
    // change.
    directory.choose("Mailings", "Start mail merge", "Directory");
    EXPECT_EQ(directory.editor.mail_merge().document_type, docx::MergeDocumentType::Directory);
    directory.choose("Mailings", "Start mail merge", "Normal Voru document");
    EXPECT_EQ(directory.editor.mail_merge().document_type, docx::MergeDocumentType::Normal);
}

TEST(DocumentMenus, InactiveItems) {
    // The items are only asked about and never chosen, so one bench serves the whole list.
    MenuBench bench(test::editor_of(para("text")));
    const std::tuple<std::string_view, std::string_view, std::string_view> inactive[] = {
        {"File", "Protect document", "Encrypt with password"},
        {"File", "Print or save as PDF", "Print with markup (changes and comments)"},
        {"Insert", "Quick Parts", "Field"},
        {"References", "Field options", "Toggle field code (Shift+F9)"},
        {"Review", "Translate", "Translate document"},
        {"Review", "Compare", "Combine changes from another version"},
        {"Review", "Block authors", "Unblock this area"},
    };
    // Inactive does not mean hidden: "Field" is among the rows that the Quick Parts menu shows,
    // yet it takes no click.
    for (const auto& [tab, control, item] : inactive) EXPECT_FALSE(bench.enabled(tab, control, item)) << item;
}

TEST(DocumentMenus, DocumentPropertiesGoInAsFields) {
    // The label is not always the property's name: "Document subject" must give the field
    // DOCPROPERTY Subject.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Document property: Author", "DOCPROPERTY Author"},
        {"Document property: Document subject", "DOCPROPERTY Subject"},
        {"Document property: Keywords", "DOCPROPERTY Keywords"},
        {"Document property: Category", "DOCPROPERTY Category"},
    };
    for (const auto& [item, instruction] : cases) {
        MenuBench bench(test::editor_of(para("text")));
        bench.editor.set_caret(body_place(0, 4), false);
        EXPECT_TRUE(bench.choose("Insert", "Quick Parts", item));
        EXPECT_TRUE(test::saved_main_part(bench.editor).contains(instruction)) << item;
    }
}

TEST(DocumentMenus, AcceptAllInADocumentWithoutChangesSaysSo) {
    MenuBench bench(test::editor_of(para("text")));
    bench.editor.set_caret(body_place(0, 0), false);
    // With nothing to accept, the item still counts as carried out, and the message is the visible
    // result.
    EXPECT_TRUE(bench.choose("Review", "Accept", "Accept all changes"));
    EXPECT_TRUE(bench.editor.status_message());
    MenuBench review(test::fixture_editor("review.docx"));
    review.editor.set_caret(body_place(0, 0), false);
    EXPECT_TRUE(review.choose("Review", "Reject", "Reject all changes"));
    // The space after the element's name matters: without it the search would also match the start
    // of w:instrText, which holds field codes.
    EXPECT_FALSE(test::saved_main_part(review.editor).contains("<w:ins "));
}

// Menu items go through the same gate as the ribbon's buttons: a read-only document
// or a running merge preview is not changed from a menu, while showing it differently
// still works.
TEST(DocumentMenus, ARestrictedDocumentRefusesEditingItemsOnly) {
    // The paragraphs stand in the order b, a, and the selection covers both, so a sort that got
    // past the protection would change the saved text.
    MenuBench bench(test::editor_of(para("b") + para("a"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)"));
    test::select(bench.editor, body_place(0, 0), body_place(1, 1));
    const std::tuple<std::string_view, std::string_view, std::string_view> edits[] = {
        {"Home", "Sort", "Sort A to Z"},
        {"Layout", "Orientation", "Landscape"},
        {"Layout", "Hyphenation", "Automatic"},
        {"Design", "Watermark", "Remove watermark"},
        {"Home", "Line spacing", "2.0"},
    };
    const std::string before = test::saved_main_part(bench.editor);
    for (const auto& [tab, control, item] : edits) {
        // Cleared before each choice, so that a message left by the previous refusal cannot pass
        // for this one's.
        bench.editor.clear_status();
        EXPECT_FALSE(bench.choose(tab, control, item)) << item;
        EXPECT_TRUE(bench.editor.status_message()) << item;
    }
    EXPECT_EQ(test::saved_main_part(bench.editor), before);
    // Equal main parts would miss an edit to another part, such as a header or the settings, so no
    // part may be waiting to be saved either.
    EXPECT_FALSE(bench.editor.unsaved_parts());
    EXPECT_TRUE(bench.choose("View", "Zoom", "150%"));
    EXPECT_FLOAT_EQ(bench.view.zoom, 1.5F);
    EXPECT_TRUE(bench.choose("Review", "Display for review", "No markup"));
}

// A zoom or a line spacing that none of the items names shows, ticked, above them.
TEST(DocumentMenus, AValueNoItemNamesShowsAboveTheItems) {
    const RibbonControl& zoom = test::control_labelled("View", "Zoom");
    // No value means that an item already names the zoom, as with 100% and 75%. Otherwise the row
    // is the zoom as a whole percentage: 0.93 gives "93%".
    const std::pair<float, std::optional<std::string>> zooms[] = {
        {1.0F, std::nullopt}, {0.75F, std::nullopt}, {0.93F, "93%"}, {1.1F, "110%"}, {3.0F, "300%"}};
    for (const auto& [value, shown] : zooms) {
        MenuBench bench(test::editor_of(para("text")));
        bench.view.zoom = value;
        EXPECT_EQ(unlisted_menu_value(bench.editor, read_menu_facts(bench.editor, bench.view, zoom), zoom), shown)
            << value;
    }
    const RibbonControl& spacing = test::control_labelled("Home", "Line spacing");
    // With the "auto" rule the line value counts 240ths of a line: 259 / 240 is 1.079, shown as
    // "1.08", and 288 / 240 is shown as "1.2" without a trailing zero. 240, 360 and 600 are 1.0,
    // 1.5 and 2.5 lines, for which no extra row appears.
    const std::pair<std::string_view, std::optional<std::string>> spacings[] = {
        {"240", std::nullopt}, {"360", std::nullopt}, {"259", "1.08"}, {"288", "1.2"}, {"600", std::nullopt}};
    for (const auto& [line, shown] : spacings) {
        // The spacing is written straight into the paragraph's XML, since the values of interest
        // are ones that no menu item sets.
        MenuBench bench(test::editor_of("<w:p><w:pPr><w:spacing w:line=\"" + std::string(line) +
                                        "\" w:lineRule=\"auto\"/></w:pPr><w:r><w:t>text</w:t></w:r></w:p>"));
        bench.editor.set_caret(body_place(0, 1), false);
        EXPECT_EQ(unlisted_menu_value(bench.editor, read_menu_facts(bench.editor, bench.view, spacing), spacing), shown)
            << line;
    }
}

}  // namespace
}  // namespace voru
