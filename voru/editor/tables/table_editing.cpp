/*
 * Connects the table commands to the edits that do their work. Most commands wrap their arguments
 * in a lambda and hand it to run_table_edit, which finds the target, runs the edit and puts the
 * result in place; at_cell adds the caret's cell to edits that return XML alone. Splitting a table
 * turns one block into three, so it opens its own transaction instead. Commands that cycle or flip
 * a setting read its present value first and then call the plain setter. Lambdas that capture
 * references or views rely on being run before the command returns.
 */
#include "voru/editor/tables/table_editing.hpp"

#include "docx/tables/table_edit.hpp"
#include "docx/tables/table_rows.hpp"
#include "voru/editor/tables/caret_table.hpp"
#include "voru/editor/tables/cells/cell_split.hpp"
#include "voru/editor/tables/rows_columns/column_distribution.hpp"
#include "voru/editor/tables/rows_columns/row_column_deletes.hpp"
#include "voru/editor/tables/frame/table_cell_ranges.hpp"
#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace voru {

namespace {

using TableOutcome = std::expected<TableEdit, std::string>;

// A table edit of the document model that gives the new XML only; the caret goes to
// (row, cell).
TableOutcome at_cell(std::expected<std::string, std::string> xml, std::size_t row, std::size_t cell) {
    // The error text passes through unchanged, to become the status message.
    if (!xml) return std::unexpected(std::move(xml.error()));
    return TableEdit{std::move(*xml), row, cell};
}

}  // namespace

void insert_table_row_above(Editor& editor) {
    run_table_edit(editor, [](std::string_view xml, const TableTarget& t) {
        // The new row takes over the start row's index, so the unchanged position now names a cell
        // in the new row.
        return at_cell(docx::insert_table_row(xml, t.start_row, false), t.start_row, t.start_cell);
    });
}

void insert_table_row_below(Editor& editor) {
    run_table_edit(editor, [](std::string_view xml, const TableTarget& t) {
        // The new row comes one after the start row: from row 2 the caret goes to row 3.
        return at_cell(docx::insert_table_row(xml, t.start_row, true), t.start_row + 1, t.start_cell);
    });
}

void insert_table_column(Editor& editor, ColumnSide side) {
    const bool after = side == ColumnSide::Right;
    run_table_edit(editor, [after](std::string_view xml, const TableTarget& t) {
        // On the right the new cell follows the start cell, so the caret moves one cell on; on the
        // left it takes the start cell's index.
        return at_cell(docx::insert_table_column(xml, t.start_row, t.start_cell, after), t.start_row,
                       t.start_cell + (after ? 1 : 0));
    });
}

void distribute_table_rows(Editor& editor) {
    run_table_edit(editor, [](std::string_view xml, const TableTarget& t) {
        // The edit is given no rows, so it works on the whole table; the target only places the
        // caret.
        return at_cell(docx::distribute_row_heights(xml), t.start_row, t.start_cell);
    });
}

// The edit already has the parameters the frame passes, so it needs no lambda. The same holds for
// the row and column deletes and the cell split.
void distribute_table_columns(Editor& editor) { run_table_edit(editor, distribute_columns_edit); }

void delete_table_row(Editor& editor) { run_table_edit(editor, delete_rows_edit); }

void delete_table_column(Editor& editor) { run_table_edit(editor, delete_columns_edit); }

void delete_table_cells(Editor& editor, CellShift shift) {
    run_table_edit(editor, [shift](std::string_view xml, const TableTarget& t) { return delete_cells_edit(xml, t, shift); });
}

void autofit_table(Editor& editor, TableFit fit) {
    run_table_edit(editor, [fit](std::string_view xml, const TableTarget& t) { return autofit_edit(xml, t, fit); });
}

void set_row_height(Editor& editor, std::uint32_t height, bool exact) {
    run_table_edit(editor, [height, exact](std::string_view xml, const TableTarget& t) {
        return row_height_edit(xml, t, height, exact);
    });
}

void set_column_width(Editor& editor, std::uint32_t width) {
    // Without a target this command ends silently, whereas run_table_edit would set the status
    // message.
    if (!table_target(editor)) return;
    run_table_edit(editor, [width](std::string_view xml, const TableTarget& t) { return column_width_edit(xml, t, width); });
}

void set_table_cell_margins(Editor& editor, const std::array<float, 4>& centimetres) {
    run_table_edit(editor, [&centimetres](std::string_view xml, const TableTarget& t) {
        return cell_margins_edit(xml, t, centimetres);
    });
}

// `column` is a grid column counted from 0, not a cell index; sort_rows_edit refuses one past the
// grid.
void sort_table_rows(Editor& editor, std::uint64_t column, bool descending, bool header_row) {
    run_table_edit(editor, [=](std::string_view xml, const TableTarget& t) {
        return sort_rows_edit(xml, t, column, descending, header_row);
    });
}

void merge_table_cells(Editor& editor) {
    run_table_edit(editor, [](std::string_view xml, const TableTarget& t) {
        // The corners arrive in (row, cell) order, so the caret goes to the earlier one whichever
        // way the range was drawn.
        return at_cell(docx::merge_table_cells(xml, {t.start_row, t.start_cell}, {t.end_row, t.end_cell}),
                       t.start_row, t.start_cell);
    });
}

void split_table_cells(Editor& editor) { run_table_edit(editor, split_cell_edit); }

void split_table(Editor& editor) {
    // run_table_edit puts back a single table, which does not fit two halves, but the frame's
    // first step is still shared, including its message when there is no target.
    const std::optional<TableEditSource> source = table_edit_source(editor);
    if (!source) return;
    auto halves = docx::split_table(source->xml, source->target.start_row);
    if (!halves) {
        editor.set_status(std::move(halves.error()));
        return;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::size_t block = source->target.block;
    // With the table in block 4, the first half stays in block 4, the paragraph becomes block 5
    // and the second half block 6. The paragraph is needed because word processors show two tables
    // in direct succession as one.
    const std::array replacement{std::pair{block, std::move(halves->first).append("<w:p/>").append(halves->second)}};
    if (!edit->body().replace_blocks_xml(replacement)) return;
    // The caret goes to the start of the paragraph between the halves, outside both tables.
    const Place between{std::nullopt, {block + 1, 0}};
    edit->commit(Selection{between, between});
}

void set_cell_vertical_alignment(Editor& editor, std::string_view value) {
    // Any value other than center and bottom, top included, gives no element. The edit then
    // removes w:vAlign from the cells, and the format's default, top, applies.
    const std::optional<std::string_view> element =
        value == "center"   ? std::optional<std::string_view>(R"(<w:vAlign w:val="center"/>)")
        : value == "bottom" ? std::optional<std::string_view>(R"(<w:vAlign w:val="bottom"/>)")
                            : std::nullopt;
    run_table_edit(editor, [element](std::string_view xml, const TableTarget& t) -> TableOutcome {
        auto grid = docx::TableGrid::parse(xml);
        if (!grid) return std::unexpected(std::move(grid.error()));
        // The cells' properties are distinct elements, so their edits go in one pass.
        std::vector<docx::XmlEdit> edits;
        // A position outside the parsed grid refuses the whole edit before anything is applied, so
        // a range is never aligned in part.
        for (const docx::CellPos pos : table_cells_in_range(xml, t)) {
            if (pos.row >= grid->rows.size() || pos.cell >= grid->rows[pos.row].cells.size())
                return std::unexpected(std::string(docx::kNoCellThere));
            const docx::GridCell& cell = grid->rows[pos.row].cells[pos.cell];
            if (auto edit = docx::tcpr_edit(xml, cell, docx::set_tcpr_child(cell_tcpr(xml, cell), "w:vAlign", element)))
                edits.push_back(std::move(*edit));
        }
        return TableEdit{docx::apply_xml_edits(xml, std::move(edits)), t.start_row, t.start_cell};
    });
}

void toggle_repeat_header_row(Editor& editor) {
    run_table_edit(editor, [](std::string_view xml, const TableTarget& t) {
        // Only the target's start row is passed on, even when a range covers several rows.
        return at_cell(docx::toggle_header_row(xml, t.start_row), t.start_row, t.start_cell);
    });
}

void set_table_borders(Editor& editor, BorderOption preset) {
    run_table_edit(editor, [preset](std::string_view xml, const TableTarget& t) { return table_borders_edit(xml, t, preset); });
}

void set_cell_border_side(Editor& editor, TableBorderSide side, const CellBorderLine& line) {
    run_table_edit(editor, [side, &line](std::string_view xml, const TableTarget& t) {
        return cell_border_side_edit(xml, t, side, line);
    });
}

void apply_table_border_option(Editor& editor, BorderOption option) {
    // An option that names one side goes to the cells' own borders with a default line; the rest
    // are handled as presets. The temporary line lives until the call ends, long enough for the
    // reference the lambda holds.
    if (const std::optional<TableBorderSide> side = border_option_side(option))
        set_cell_border_side(editor, *side, CellBorderLine{});
    else
        set_table_borders(editor, option);
}

void set_cell_text_direction(Editor& editor, std::string_view value) {
    run_table_edit(editor, [value](std::string_view xml, const TableTarget& t) {
        return cell_text_direction_edit(xml, t, value);
    });
}

void cycle_cell_text_direction(Editor& editor) {
    // Without a table the edit refuses.
    const std::optional<TableEditSource> source = table_edit_source(editor);
    // The next direction is worked out from the present XML and then set by a second pass through
    // the frame. With no source the value tbRl goes unused, as run_table_edit meets the same
    // missing table.
    set_cell_text_direction(editor, source ? next_text_direction(source->xml, source->target) : "tbRl");
}

void set_table_look(Editor& editor, const docx::TableLook& look) {
    run_table_edit(editor, [&look](std::string_view xml, const TableTarget& t) { return table_look_edit(xml, t, look); });
}

void flip_table_look_option(Editor& editor, TableLookOption option) {
    // The whole look is written back with one option changed, so the others keep their values.
    // Without a look at the caret nothing happens.
    if (const std::optional<docx::TableLook> look = table_look_at_caret(editor))
        set_table_look(editor, with_option_flipped(*look, option));
}

}  // namespace voru
