/*
 * Finds the w:tblLook start tag in a w:tblPr and settles each switch on its own, so one tag may
 * mix named attributes with bits from w:val.
 */
#include "docx/tables/table_look.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/on_off.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

namespace docx {

namespace {

std::uint64_t look_bits(std::optional<std::string_view> val) {
    if (!val || val->empty()) return 0;
    std::uint64_t bits = 0;
    const auto [end, error] = std::from_chars(val->data(), val->data() + val->size(), bits, 16);
    // The whole value must parse: "04A0" gives 0x04A0, while "04G0" stops early and counts as 0,
    // as does a number beyond 64 bits.
    return error == std::errc() && end == val->data() + val->size() ? bits : 0;
}

}  // namespace

TableLook read_table_look(std::string_view tbl_pr) {
    const auto tag = tbl_pr.empty() ? std::nullopt : find_child_start_tag(tbl_pr, "w:tblLook");
    // A missing element gives the defaults, but one without attributes turns each switch off.
    if (!tag) return {};
    const std::uint64_t bits = look_bits(attribute_value(*tag, "w:val"));
    const auto flag = [&](std::string_view attribute, std::uint64_t bit) {
        if (const auto value = attribute_value(*tag, attribute)) return read_on_off(*value, false);
        return (bits & bit) != 0;
    };
    // The values go to the TableLook fields by position, so both orders must match.
    return {flag("w:firstRow", 0x0020),   flag("w:lastRow", 0x0040), flag("w:firstColumn", 0x0080),
            flag("w:lastColumn", 0x0100), flag("w:noHBand", 0x0200), flag("w:noVBand", 0x0400)};
}

}  // namespace docx
