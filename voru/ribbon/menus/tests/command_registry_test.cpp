// The ribbon's controls and menu items run the commands of the registry: every one that
// takes a click acts, and the border split buttons and the Delete menu do what they say.

#include "docx/body/table.hpp"
#include "voru/commands/command_bindings.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"
#include "voru/editor/tables/table_editing.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace voru {
namespace {

using test::body_place;
using test::MenuBench;

constexpr std::size_t kFirstTable = 2;  // tables.docx's first table, three rows of three cells

const docx::Table& first_table(const MenuBench& bench) {
    const docx::Table* table = table_at(bench.editor.document().body, kFirstTable);
    if (!table) throw std::logic_error("tables.docx's first table is gone");
    return *table;
}

ControlState state_of(MenuBench& bench, std::string_view tab, std::string_view control) {
    return control_state(test::control_labelled(tab, control), bench.ribbon, bench.editor,
                         read_editor_facts(bench.editor, bench.view));
}

TEST(BorderButtons, RepeatTheLastChoice) {
    // Paragraphs: the bottom border until the menu chooses another, then that one.
    MenuBench paragraphs(test::fixture_editor("review.docx"));
    test::select_first(paragraphs.editor, "committee");
    EXPECT_TRUE(paragraphs.click("Home", "Borders"));
    EXPECT_TRUE(test::paragraph(paragraphs.editor, 1).ppr.contains("<w:bottom "));
    paragraphs.editor.set_caret(body_place(4, 0), false);
    EXPECT_TRUE(paragraphs.choose("Home", "Borders", "Top border"));
    paragraphs.editor.set_caret(body_place(5, 0), false);
    EXPECT_TRUE(paragraphs.click("Home", "Borders"));
    const std::string repeated = test::paragraph(paragraphs.editor, 5).ppr.str();
    EXPECT_TRUE(repeated.contains("<w:top ")) << repeated;
    EXPECT_FALSE(repeated.contains("<w:bottom ")) << repeated;
    EXPECT_EQ(state_of(paragraphs, "Home", "Borders").border_option, "Top border");

    // Tables: the menu chooses one side of the cells, the button repeats that side.
    MenuBench cells(test::fixture_editor("tables.docx"));
    cells.editor.put_caret_in_cell(kFirstTable, 0, 0);
    EXPECT_TRUE(cells.choose("Table design", "Borders", "Top border"));
    cells.editor.put_caret_in_cell(kFirstTable, 2, 2);
    const std::string before = first_table(cells).rows[2].cells[2].tcpr.str();
    const std::string table_before = first_table(cells).head;
    EXPECT_TRUE(cells.click("Table design", "Borders"));
    const std::string_view cell = first_table(cells).rows[2].cells[2].tcpr;
    EXPECT_FALSE(before.contains("<w:top ")) << before;
    EXPECT_TRUE(cell.contains("<w:top ")) << cell;
    EXPECT_EQ(first_table(cells).head, table_before) << "not all borders of the table";
    EXPECT_EQ(state_of(cells, "Table design", "Borders").border_option, "Top border");
}

TEST(DeleteCellsMenu, AsksWhichWayToShift) {
    MenuBench bench(test::fixture_editor("tables.docx"));
    bench.editor.put_caret_in_cell(kFirstTable, 1, 1);
    ASSERT_TRUE(bench.enabled("Table layout", "Delete", "Delete cells"));
    const std::uint64_t revision = bench.editor.revision();
    EXPECT_TRUE(bench.choose("Table layout", "Delete", "Delete cells"));
    EXPECT_EQ(bench.taken(), std::vector<UiRequest>{AskCellShift{}});
    EXPECT_EQ(bench.editor.revision(), revision) << "nothing goes before the answer";
    // The answer runs the same command with the way chosen.
    EXPECT_TRUE(run_command(command_target(bench.target()), "table.deleteCells", "left"));
    EXPECT_EQ(first_table(bench).rows[1].cells.size(), 2U);
    EXPECT_TRUE(bench.taken().empty());
}

// What each tab's controls act on: the table tabs in tables.docx's first table, the
// picture tabs on a picture of pictures.docx, the Reading Room opened and the outline
// view shown on review.docx, all others on "committee" selected in review.docx.
std::string_view fixture_for(std::string_view tab, std::string_view control) {
    if (tab.starts_with("Table")) return "tables.docx";
    if (tab == "Picture format" || tab == "Shape format" || control == "Position on page" || control == "Wrap text")
        return "pictures.docx";
    return "review.docx";
}

void place(MenuBench& bench, std::string_view fixture, std::string_view tab) {
    Editor& editor = bench.editor;
    if (fixture == "tables.docx") {
        editor.put_caret_in_cell(kFirstTable, 1, 1);
        set_row_height(editor, 700, false);  // rows of different heights to distribute
    } else if (fixture == "pictures.docx") {
        test::select_first_picture(editor);
    } else {
        test::select_first(editor, "committee");
    }
    if (tab == "Reading Room") bench.view.reading_room = ReadingRoom{};
    if (tab == "Outlining") {
        // A heading between the first and the last, at a level it can leave both ways,
        // with a heading of its level after it to move past.
        bench.view.view_mode = ViewMode::Outline;
        editor.set_caret(body_place(2, 0), false);
        set_outline_level(editor, 2);
        test::select_first(editor, "committee");
        set_outline_level(editor, 2);
    }
    editor.set_speech_program("/nonexistent/speech");
    ImGui::SetClipboardText("pasted");
}

// Everything a command may change: the document, the selection, how it is shown, what
// the ribbon remembers, the clipboard, the requests for the shell and the message.
auto observed(const MenuBench& bench) {
    const Editor& e = bench.editor;
    const ViewSettings& v = bench.view;
    const ReadingRoom room = v.reading_room.value_or(ReadingRoom{.column_width = -1});
    return std::tuple{e.revision(),
                      e.unsaved_parts(),
                      e.selection(),
                      e.cell_range(),
                      e.format_painter(),
                      e.tracking(),
                      e.read_aloud_child().has_value(),
                      e.status_message(),
                      static_cast<int>(e.mail_merge().document_type),
                      std::tuple{v.zoom, v.view_mode, v.markup_mode, v.pages_across, v.formatting_marks,
                                 v.merge_field_shading, v.ruler, v.table_gridlines, v.dark_mode, v.split_view,
                                 v.focus_mode, v.read_mode, v.fit_request},
                      std::tuple{v.reading_room.has_value(), room.column_width, room.first_setting,
                                 room.second_setting, room.wide_text_spacing},
                      std::tuple{v.outline.collapsed, v.outline.level, v.outline.first_line_only,
                                 v.outline.show_formatting},
                      std::tuple{bench.ribbon.current_tab, bench.ribbon.collapsed, bench.ribbon.border_choices,
                                 bench.ribbon.last_highlight, bench.ribbon.last_font_colour},
                      std::string(ImGui::GetClipboardText() ? ImGui::GetClipboardText() : ""),
                      !bench.requests.empty()};
}

// Benches placed for a tab as `place` does, under a restriction when there is one, on
// one GUI context. A bench that a click left as it was serves the next click on the
// same fixture and tab: making one is most of what a click costs.
class PlacedBenches {
public:
    explicit PlacedBenches(docx::DocumentProtection protection) : protection_(protection) {}

    std::unique_ptr<MenuBench> take(std::string_view fixture, std::string_view tab) {
        if (kept_ && kept_for_ == std::pair{fixture, tab}) return std::move(kept_);
        auto bench = std::make_unique<MenuBench>(test::fixture_editor(fixture), gui_);
        place(*bench, fixture, tab);
        if (protection_ != docx::DocumentProtection::None) set_document_protection(bench->editor, protection_);
        bench->editor.clear_status();
        return bench;
    }
    // `bench` is as `take` gave it for that fixture and tab.
    void keep(std::unique_ptr<MenuBench> bench, std::string_view fixture, std::string_view tab) {
        kept_ = std::move(bench);
        kept_for_ = {fixture, tab};
    }

private:
    docx::DocumentProtection protection_;
    platform::GuiContext gui_;
    std::unique_ptr<MenuBench> kept_;
    std::pair<std::string_view, std::string_view> kept_for_;
};

// A click of an enabled control or item. Refused, when the gate of the command it is
// bound to refuses it, with the gate's sentence and nothing else changed; otherwise it
// acts (or showed as on already) without the protection sentence. True when it acted.
bool acts_or_is_refused(MenuBench& bench, CommandId bound, bool shown_on, const std::function<bool()>& click) {
    const std::optional<std::string_view> refusal = command_refusal(bench.editor, bound);
    const auto before = observed(bench);
    const bool handled = click();
    if (refusal) {
        EXPECT_FALSE(handled);
        EXPECT_EQ(bench.editor.status_message(), std::optional<std::string>(*refusal)) << "refused without saying why";
        bench.editor.clear_status();
        EXPECT_TRUE(observed(bench) == before) << "refused and changed";
        return false;
    }
    EXPECT_TRUE(handled);
    EXPECT_NE(bench.editor.status_message(), std::optional<std::string>(kDocumentProtected)) << "enabled and refused";
    EXPECT_TRUE(observed(bench) != before || shown_on) << "enabled and silent";
    return true;
}

// Over every control of every tab and every item of every menu, on the document as it
// is and under each restriction: whatever takes a click changes the document, the view,
// the side pane or asks the shell for something, or says why it cannot; what the gate of
// its command refuses says the protection's sentence and changes nothing. A control or
// item shown as already on may change nothing.
TEST(CommandRegistry, EveryEnabledControlAndMenuItemActs) {
    using enum docx::DocumentProtection;
    std::optional<std::size_t> enabled_unrestricted;
    for (const docx::DocumentProtection protection : {None, ReadOnly, Comments, TrackedChanges, Forms}) {
        SCOPED_TRACE("restriction " + std::to_string(static_cast<int>(protection)));
        PlacedBenches benches(protection);
        std::size_t acted = 0;
        std::size_t refused = 0;
        for (const RibbonTab& tab : ribbon_tabs())
            for (const RibbonGroup& group : tab.groups)
                for (const RibbonControl& control : group.controls) {
                    const std::string_view fixture = fixture_for(tab.name, control.label);
                    // Counts the click; a bench that it left as it was serves the next one.
                    const auto clicked = [&](std::unique_ptr<MenuBench> bench, std::optional<bool> acts) {
                        if (acts) ++(*acts ? acted : refused);
                        if (acts != true) benches.keep(std::move(bench), fixture, tab.name);
                    };
                    const ControlClick click{&control, false};
                    if (click_runs_command(click) && !click_opens_menu(click)) {
                        SCOPED_TRACE(std::string(tab.name) + " / " + std::string(control.label));
                        std::unique_ptr<MenuBench> bench = benches.take(fixture, tab.name);
                        ASSERT_FALSE(HasFatalFailure());
                        const ControlState state = control_state(control, bench->ribbon, bench->editor,
                                                                 read_editor_facts(bench->editor, bench->view));
                        std::optional<bool> acts;
                        if (state.enabled) {
                            const std::optional<BoundCommand> bound = control_binding(control.command, control.label);
                            acts = acts_or_is_refused(*bench, bound ? bound->id : control.command, state.checked,
                                                      [&] { return bench->click(control); });
                        }
                        clicked(std::move(bench), acts);
                    }
                    if (control.kind == ControlKind::Gallery) continue;
                    for (const MenuItem& item : control.items) {
                        SCOPED_TRACE(std::string(tab.name) + " / " + std::string(control.label) + " / " +
                                     std::string(item.label));
                        std::unique_ptr<MenuBench> bench = benches.take(fixture, tab.name);
                        ASSERT_FALSE(HasFatalFailure());
                        std::optional<bool> acts;
                        if (bench->enabled(tab.name, control.label, item.label)) {
                            const std::optional<BoundCommand> bound = menu_item_binding(
                                control_key(control.command, control.label), item.label, item.command);
                            ASSERT_TRUE(bound) << "an enabled item runs a command";
                            acts = acts_or_is_refused(*bench, bound->id,
                                                      bench->checked(tab.name, control.label, item.label),
                                                      [&] { return bench->choose(tab.name, control.label, item.label); });
                        }
                        clicked(std::move(bench), acts);
                    }
                }
        // A restriction enables and disables nothing; it only decides what a click does.
        if (!enabled_unrestricted) enabled_unrestricted = acted + refused;
        EXPECT_EQ(acted + refused, *enabled_unrestricted);
        if (protection == None || protection == TrackedChanges) {
            EXPECT_GT(acted, 300U);
            EXPECT_EQ(refused, 0U);
        } else {
            EXPECT_GT(acted, 100U) << "the view, pane and file commands";
            EXPECT_GT(refused, 100U) << "the editing commands";
        }
    }
}

}  // namespace
}  // namespace voru
