/*
 * Translates between the table style options a user switches and the flags, attributes and mask of
 * a w:tblLook element. One constant table drives reading, flipping and writing, so the three
 * cannot disagree about an option. The look is a plain value: a caller flips an option in a copy
 * and passes the result to table_look_edit, which writes it into the table's properties and leaves
 * the target's start row and cell as they were.
 */
#include "voru/editor/tables/appearance/table_style_options.hpp"

#include "docx/tables/table_grid.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace voru {

namespace {

// One option: its switch, the w:tblLook attribute and mask bit that record it, and
// whether they record it turned off (the bands are written as "no band").
struct LookOption {
    bool docx::TableLook::* flag;
    std::string_view attribute;
    unsigned bit;
    bool inverted;
};

// In the order of TableLookOption, which is the order the attributes are written.
constexpr std::array<LookOption, 6> kOptions{{
    {&docx::TableLook::first_row, "w:firstRow", 0x0020, false},
    {&docx::TableLook::last_row, "w:lastRow", 0x0040, false},
    {&docx::TableLook::first_column, "w:firstColumn", 0x0080, false},
    {&docx::TableLook::last_column, "w:lastColumn", 0x0100, false},
    {&docx::TableLook::no_horizontal_bands, "w:noHBand", 0x0200, true},
    {&docx::TableLook::no_vertical_bands, "w:noVBand", 0x0400, true},
}};

}  // namespace

// The two band flags mean "no band", so their sense is turned round here. With no_horizontal_bands
// false and inverted true the comparison gives true, and banded rows are on.
bool look_option_on(const docx::TableLook& look, TableLookOption option) {
    const LookOption& known = kOptions[static_cast<std::size_t>(option)];
    return look.*(known.flag) != known.inverted;
}

docx::TableLook with_option_flipped(docx::TableLook look, TableLookOption option) {
    // Toggling the stored flag switches the option in either sense, so `inverted` plays no part
    // here.
    bool& flag = look.*(kOptions[static_cast<std::size_t>(option)].flag);
    flag = !flag;
    return look;
}

std::string table_look_element(const docx::TableLook& look) {
    unsigned mask = 0;
    std::string attributes;
    for (const LookOption& option : kOptions) {
        // The flag is recorded as stored, not as the user sees it: banded rows switched off give
        // w:noHBand="1" and set bit 0x0200.
        const bool written = look.*(option.flag);
        if (written) mask |= option.bit;
        attributes.append(" ").append(option.attribute).append(written ? "=\"1\"" : "=\"0\"");
    }
    std::array<char, 16> hex{};
    // Four digits are always written, with leading zeros. First row, first column and no vertical
    // bands give 0x0020 + 0x0080 + 0x0400 = 0x04A0, written as "04A0".
    std::snprintf(hex.data(), hex.size(), "%04X", mask);
    return R"(<w:tblLook w:val=")" + std::string(hex.data()) + "\"" + attributes + "/>";
}

std::expected<TableEdit, std::string> table_look_edit(std::string_view table, const TableTarget& target,
                                                      const docx::TableLook& look) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    return TableEdit{docx::apply_xml_edits(table, {grid->tblpr_child_edit("w:tblLook", table_look_element(look))}),
                     target.start_row, target.start_cell};
}

}  // namespace voru
