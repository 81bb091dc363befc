/*
 * Shades cells by writing or removing the w:shd child of their properties. The fill is checked and
 * made into an element before the table is read, and set_cells_tcpr_child applies it to the
 * target. run_table_edit supplies the table and puts the result back.
 */
#include "voru/editor/tables/cells/cell_shading.hpp"

#include "docx/xml/lexer.hpp"
#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include <optional>
#include <utility>

namespace voru {

std::expected<TableEdit, std::string> cell_shading_edit(std::string_view table, const TableTarget& target,
                                                        std::string_view fill) {
    // Left unset, this makes set_cells_tcpr_child remove the w:shd.
    std::optional<std::string> element;
    if (!fill.empty()) {
        const std::optional<std::string> colour = docx::parse_hex_colour(fill);
        if (!colour) return std::unexpected(std::string("Choose a colour as six hexadecimal digits, such as 1F4E79."));
        element = R"(<w:shd w:val="clear" w:color="auto" w:fill=")" + *colour + R"("/>)";
    }
    auto edited = set_cells_tcpr_child(table, target, "w:shd", element);
    if (!edited) return std::unexpected(std::move(edited.error()));
    return TableEdit{std::move(*edited), target.start_row, target.start_cell};
}

void shade_table_cells(Editor& editor, std::string_view fill) {
    run_table_edit(editor, [&](std::string_view table, const TableTarget& target) {
        return cell_shading_edit(table, target, fill);
    });
}

}  // namespace voru
