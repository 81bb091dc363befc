// Table commands: rows, columns and cells, their sizes, borders, alignment and style
// options, and the table panes. Each acts on the table at the caret, or says why not.

#include "docx/xml/units.hpp"
#include "voru/commands/borders/border_choice.hpp"
#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/tables/cells/cell_shading.hpp"
#include "voru/editor/tables/quick_tables.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/appearance/table_style_choice.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace voru {

namespace {

// The style option a toggle names: "header-row", "first-column", "banded-rows",
// "total-row", "last-column" or "banded-columns".
std::optional<TableLookOption> look_option_named(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TableLookOption>, 6> kNames{{
        {"header-row", TableLookOption::HeaderRow},
        {"total-row", TableLookOption::TotalRow},
        {"first-column", TableLookOption::FirstColumn},
        {"last-column", TableLookOption::LastColumn},
        {"banded-rows", TableLookOption::BandedRows},
        {"banded-columns", TableLookOption::BandedColumns},
    }};
    for (const auto& [known, option] : kNames)
        if (known == name) return option;
    return std::nullopt;
}

void flip_look_option(const CommandTarget& target, std::string_view name) {
    if (const std::optional<TableLookOption> option = look_option_named(name))
        flip_table_look_option(target.editor, *option);
}

bool look_option_shown_on(const Editor&, const EditorFacts& facts, std::string_view name) {
    const std::optional<TableLookOption> option = look_option_named(name);
    return facts.table_look && option && look_option_on(*facts.table_look, *option);
}

// The border menu's choice, remembered for the button; the last one without.
void table_borders(const CommandTarget& target, std::string_view argument) {
    apply_table_border_option(target.editor,
                              border_choice(target.memory, "table.borders", argument, BorderOption::All));
}

// "left" or "up" deletes the cells closing the gap that way; without a way the shell
// asks which.
void delete_cells(const CommandTarget& target, std::string_view shift) {
    if (shift == "left")
        delete_table_cells(target.editor, CellShift::Left);
    else if (shift == "up")
        delete_table_cells(target.editor, CellShift::Up);
    else
        target.requests.push(AskCellShift{});
}

// "top", "center" or "bottom".
void align_cells(const CommandTarget& target, std::string_view value) {
    set_cell_vertical_alignment(target.editor, value.empty() ? "top" : value);
}

bool cells_aligned(const Editor&, const EditorFacts& facts, std::string_view value) {
    return facts.cell_alignment && *facts.cell_alignment == (value.empty() ? "top" : value);
}

// A length in centimetres ("0.5") in twips, rounded half away from zero and kept
// within what the file can hold; none for anything else.
std::optional<std::uint32_t> twips_from_cm(std::string_view text) {
    double centimetres = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), centimetres);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const double twips = std::round(centimetres * docx::kTwipsPerCentimetre);
    return static_cast<std::uint32_t>(std::clamp(twips, 0.0, 4294967295.0));
}

// A height in centimetres; anything else takes the rows' height off.
void row_height(const CommandTarget& target, std::string_view centimetres) {
    set_row_height(target.editor, twips_from_cm(centimetres).value_or(0), false);
}

void column_width(const CommandTarget& target, std::string_view centimetres) {
    if (const std::optional<std::uint32_t> twips = twips_from_cm(centimetres)) set_column_width(target.editor, *twips);
}

// "window" or "fixed"; anything else fits the contents.
void autofit(const CommandTarget& target, std::string_view fit) {
    autofit_table(target.editor, fit == "window" ? TableFit::Window : fit == "fixed" ? TableFit::Fixed
                                                                                       : TableFit::Contents);
}

// A swatch's fill ("none" takes the shading away); nothing without one.
void shade_cells(const CommandTarget& target, std::string_view fill) {
    if (!fill.empty()) shade_table_cells(target.editor, fill == kNoColour ? std::string_view() : fill);
}

// A table style's id; nothing without one.
void table_style(const CommandTarget& target, std::string_view id) {
    if (!id.empty()) choose_table_style(target.editor, id);
}

template <void (*Operation)(Editor&)>
void on_table(const CommandTarget& target, std::string_view) {
    Operation(target.editor);
}

template <ColumnSide Side>
void insert_column(const CommandTarget& target, std::string_view) {
    insert_table_column(target.editor, Side);
}

template <TablePart Part>
void select_part(const CommandTarget& target, std::string_view) {
    target.editor.select_table_part(Part);
}

constexpr CommandGate kEdits = CommandGate::Edits;

constexpr CommandRecord kRecords[] = {
    {"table.insertRowAbove", on_table<insert_table_row_above>},
    {"table.insertRowBelow", on_table<insert_table_row_below>},
    {"table.insertColumnLeft", insert_column<ColumnSide::Left>},
    {"table.insertColumnRight", insert_column<ColumnSide::Right>},
    {"table.deleteRow", on_table<delete_table_row>},
    {"table.deleteColumn", on_table<delete_table_column>},
    {"table.deleteCells", delete_cells},
    {"table.deleteTable", [](const CommandTarget& t, std::string_view) { t.editor.delete_table(); }},
    {"table.selectCell", select_part<TablePart::Cell>},
    {"table.selectRow", select_part<TablePart::Row>},
    {"table.selectColumn", select_part<TablePart::Column>},
    {"table.selectTable", select_part<TablePart::Table>},
    {"table.merge", on_table<merge_table_cells>},
    {"table.split", on_table<split_table_cells>},
    {"table.splitTable", on_table<split_table>},
    {"table.distributeRows", on_table<distribute_table_rows>},
    {"table.distributeColumns", on_table<distribute_table_columns>},
    {"table.cellAlign", align_cells, kEdits, cells_aligned},
    {"table.textDirection", on_table<cycle_cell_text_direction>},
    {"table.repeatHeader", on_table<toggle_repeat_header_row>, kEdits,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.row_is_header; }},
    {"table.look", flip_look_option, kEdits, look_option_shown_on},
    {"table.borders", table_borders},
    {"table.autofit", autofit},
    {"table.rowHeight", row_height},
    {"table.columnWidth", column_width},
    {"table.quick", [](const CommandTarget& t, std::string_view name) { insert_quick_table(t.editor, name); }},
    {"table.properties", open_pane<PaneKind::TableProperties>},
    {"table.cellMargins", open_pane<PaneKind::TableProperties>},
    {"table.sort", open_pane<PaneKind::Sort>},
    {"table.formula", open_pane<PaneKind::Formula>},
    {"table.toText", open_pane<PaneKind::ConvertTableAndText>},
    {"table.fromText", open_pane<PaneKind::ConvertTableAndText>},
    {"table.altText", open_pane<PaneKind::AltTextAndCrop>},
    {"table.shading", shade_cells, kEdits, nullptr, nullptr, true},
    {"table.style", table_style, kEdits, nullptr, nullptr, true},
};

}  // namespace

std::span<const CommandRecord> table_commands() { return kRecords; }

}  // namespace voru
