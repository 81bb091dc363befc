/*
 * Switches single table style options and writes the whole set back as one w:tblLook element. The
 * kOptions table drives both directions: a label finds the flag to flip, and the same rows supply
 * the attribute names and mask bits when the element is built. table_look_edit then puts that
 * element into the table's properties as a text edit.
 */
#include "voru/tools/tables/table_style_options.hpp"

#include "docx/tables/table_grid.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace voru {

namespace {

// One option: its label, its switch, the w:tblLook attribute and mask bit that record
// it, and whether they record it turned off (the bands are written as "no band").
struct LookOption {
    std::string_view label;
    // Points to a member of TableLook, so one loop can read or flip whichever flag a row names.
    bool docx::TableLook::* flag;
    std::string_view attribute;
    unsigned bit;
    bool inverted;
};

// In the order the attributes are written.
constexpr std::array<LookOption, 6> kOptions{{
    {"Header row", &docx::TableLook::first_row, "w:firstRow", 0x0020, false},
    {"Total row", &docx::TableLook::last_row, "w:lastRow", 0x0040, false},
    {"First column", &docx::TableLook::first_column, "w:firstColumn", 0x0080, false},
    {"Last column", &docx::TableLook::last_column, "w:lastColumn", 0x0100, false},
    {"Banded rows", &docx::TableLook::no_horizontal_bands, "w:noHBand", 0x0200, true},
    {"Banded columns", &docx::TableLook::no_vertical_bands, "w:noVBand", 0x0400, true},
}};

}  // namespace

docx::TableLook with_option_flipped(docx::TableLook look, std::string_view label) {
    const auto option = std::ranges::find(kOptions, label, &LookOption::label);
    // For the banded options the flag means "no bands", but flipping it still switches the option,
    // so no special case is needed.
    if (option != kOptions.end()) look.*(option->flag) = !(look.*(option->flag));
    return look;
}

std::string table_look_element(const docx::TableLook& look) {
    unsigned mask = 0;
    std::string attributes;
    // The mask and the attributes come from the same flags, so they cannot disagree. With the
    // first row, first column and no vertical bands set, the mask is 0x0020 + 0x0080 + 0x0400 =
    // 0x04A0, written as "04A0".
    for (const LookOption& option : kOptions) {
        const bool written = look.*(option.flag);
        if (written) mask |= option.bit;
        attributes.append(" ").append(option.attribute).append(written ? "=\"1\"" : "=\"0\"");
    }
    std::array<char, 16> hex{};
    std::snprintf(hex.data(), hex.size(), "%04X", mask);
    return R"(<w:tblLook w:val=")" + std::string(hex.data()) + "\"" + attributes + "/>";
}

std::expected<TableEdit, std::string> table_look_edit(std::string_view table, const TableTarget& target,
                                                      const docx::TableLook& look) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // The start row and cell pass through unchanged, since this edit adds and removes no cells.
    return TableEdit{docx::apply_xml_edits(table, {grid->tblpr_child_edit("w:tblLook", table_look_element(look))}),
                     target.start_row, target.start_cell};
}

}  // namespace voru
