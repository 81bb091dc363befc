/*
 * Maps a command and the label of a chosen menu item to a table operation, reading lengths out of
 * the label's text. The result says only whether the command belongs to one of these menus, not
 * whether the table changed.
 */
#include "voru/ribbon/executor/table_menu_items.hpp"

#include "voru/tools/tables/quick_tables.hpp"
#include "voru/tools/tables/table_commands.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace voru {

namespace {

// "0.5 cm" and the like in twips; none for any other label.
std::optional<std::uint32_t> centimetres_in_twips(std::string_view label) {
    if (!label.ends_with(" cm")) return std::nullopt;
    label.remove_suffix(3);
    double centimetres = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), centimetres);
    // Zero and negative lengths count as no measure, just like trailing characters after the
    // number.
    if (error != std::errc() || end != label.data() + label.size() || centimetres <= 0) return std::nullopt;
    // An inch is 1440 twips or 2.54 cm, so "2 cm" gives 1133.86, rounded to 1134.
    return static_cast<std::uint32_t>(std::lround(centimetres * 1440 / 2.54));
}

}  // namespace

bool run_table_menu_item(const ButtonTarget& target, std::string_view command, std::string_view label) {
    Editor& editor = target.editor;
    if (command == "table.autofit") {
        autofit_table(editor, table_fit_for_label(label));
        return true;
    }
    if (command == "table.quick") {
        insert_quick_table(editor, label == "Calendar"       ? "calendar"
                                   : label == "Tabular list" ? "tabular"
                                   : label == "Matrix"       ? "double"
                                                             : label);
        return true;
    }
    // Stands before the "More " test, so that such a label from a foreign menu cannot open the
    // table pane.
    if (command != "table.rowHeight" && command != "table.columnWidth") return false;
    if (label.starts_with("More ")) {
        target.requests.push(PaneKind::TableProperties);
        return true;
    }
    const std::optional<std::uint32_t> twips = centimetres_in_twips(label);
    if (command == "table.rowHeight") {
        // With no measure a row gets 0, but a column keeps its width.
        set_row_height(editor, twips.value_or(0), false);
    } else if (twips) {
        set_column_width(editor, *twips);
    }
    return true;
}

}  // namespace voru
