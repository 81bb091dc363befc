/*
 * Carries out an item of a table menu: the command tells which menu it came from and the label
 * which choice was made. Lengths are read out of the label itself, so its wording is part of the
 * contract.
 */
#include "voru/ribbon/executor/table_choices.hpp"

#include "voru/tools/tables/quick_tables.hpp"
#include "voru/tools/tables/table_commands.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace voru {

namespace {

// "0.5 cm" and the like in twips, rounded half away from zero and kept within what the
// file can hold; none for any other label.
std::optional<std::uint32_t> twips_from_cm_label(std::string_view label) {
    if (!label.ends_with(" cm")) return std::nullopt;
    label.remove_suffix(3);
    double centimetres = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), centimetres);
    // The number has to fill the whole rest of the label: "1.5x cm" gives none.
    if (error != std::errc() || end != label.data() + label.size()) return std::nullopt;
    // Half a centimetre is 0.5 * 566.93 = 283.465, so 283 twips.
    const double twips = std::round(centimetres * 566.93);
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined;
    // "-1 cm" becomes 0.
    return static_cast<std::uint32_t>(std::clamp(twips, 0.0, 4294967295.0));
}

}  // namespace

bool run_table_choice(const ButtonTarget& target, std::string_view command, std::string_view label) {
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
    if (command != "table.rowHeight" && command != "table.columnWidth") return false;
    if (label.starts_with("More ")) {
        target.requests.push(PaneKind::TableProperties);
        return true;
    }
    const std::optional<std::uint32_t> twips = twips_from_cm_label(label);
    if (command == "table.rowHeight") {
        // A label without a measure passes 0 for a row, while a column is then left alone.
        set_row_height(editor, twips.value_or(0), false);
    } else if (twips) {
        set_column_width(editor, *twips);
    }
    return true;
}

}  // namespace voru
