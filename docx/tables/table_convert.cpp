/*
 * Moves data between plain text and table markup. Lines are split into rows of strings, which one
 * builder pads to a full grid, passing each text through the paragraph writer; the way back parses
 * a table and flattens each cell to one string. The remaining two functions change existing
 * markup: the style edit goes through the parsed grid, while the width edit patches a single tag
 * as text without parsing it.
 */
#include "docx/tables/table_convert.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/body.hpp"
#include "docx/body/run.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/table.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace docx {

namespace {

constexpr std::array<std::string_view, 6> kConvertedBorderSides = {"top", "left", "bottom", "right", "insideH", "insideV"};

// Splits at every separator; empty pieces stay, a trailing one included.
std::vector<std::string> split_line(std::string_view line, char separator) {
    // "a,,b," split at the comma gives "a", "", "b" and "". A line without a separator, even an
    // empty one, gives one piece, so a row made here has at least one cell.
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = line.find(separator); at != std::string_view::npos; at = line.find(separator, from)) {
        pieces.emplace_back(line.substr(from, at - from));
        from = at + 1;
    }
    pieces.emplace_back(line.substr(from));
    return pieces;
}

// The text without page breaks, column breaks and object characters.
std::string without_breaks_and_objects(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // The object mark is matched and skipped as a whole string, while the two break marks are
        // single characters.
        if (text.substr(at).starts_with(kObjectReplacement)) {
            at += kObjectReplacement.size();
            continue;
        }
        if (text[at] != kPageBreak && text[at] != kColumnBreak) out.push_back(text[at]);
        ++at;
    }
    return out;
}

}  // namespace

std::string text_to_paragraph_xml(std::string_view line) {
    // The run writer turns tabs and breaks into elements and keeps characters XML
    // cannot hold out of the file.
    std::string run = text_run_xml(line, "");
    // Comparing the written run, not `line`, also catches a line whose characters were all left
    // out by the run writer.
    if (run == "<w:r></w:r>") return "<w:p/>";
    std::string xml = "<w:p>";
    xml.append(run).append("</w:p>");
    return xml;
}

std::expected<std::string, std::string> new_table_xml(const CellTexts& rows, std::size_t header_rows) {
    // Starting at 1 gives a table to input with no rows or only empty rows, and keeps the
    // divisions by `columns` below from dividing by zero.
    std::size_t columns = 1;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    const std::size_t row_count = std::max<std::size_t>(rows.size(), 1);
    // Dividing the cell limit avoids a product that could overflow. At 300 columns, 100000 / 300
    // is 333, so 333 rows pass and 334 are refused.
    if (columns > kMaxNewTableColumns || row_count > kMaxNewTableCells / columns)
        return std::unexpected(std::string(kTableTooLarge));

    static_assert(kMaxNewTableColumns <= kNewTableWidth, "every column of a new table gets some width");
    // The division rounds down: 4 columns get 2256 twips each, and the 2 left over are dropped.
    const std::string width = std::to_string(kNewTableWidth / columns);
    std::string xml = R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/><w:tblBorders>)";
    for (const std::string_view side : kConvertedBorderSides)
        xml.append("<w:").append(side).append(R"( w:val="single" w:sz="4" w:space="0" w:color="auto"/>)");
    xml.append(R"(</w:tblBorders><w:tblLook w:val="04A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" )"
               R"(w:lastColumn="0" w:noHBand="0" w:noVBand="1"/></w:tblPr><w:tblGrid>)");
    for (std::size_t j = 0; j < columns; ++j) xml.append(R"(<w:gridCol w:w=")").append(width).append(R"("/>)");
    xml.append("</w:tblGrid>");

    for (std::size_t k = 0; k < row_count; ++k) {
        xml.append("<w:tr>");
        if (k < header_rows) xml.append("<w:trPr><w:tblHeader/></w:trPr>");
        for (std::size_t j = 0; j < columns; ++j) {
            // Rows shorter than the longest are filled up with empty cells, so each row matches
            // the grid. The bounds test on `k` covers the one row written when `rows` is empty.
            const std::string_view text = k < rows.size() && j < rows[k].size() ? rows[k][j] : std::string_view();
            xml.append(R"(<w:tc><w:tcPr><w:tcW w:w=")").append(width).append(R"(" w:type="dxa"/></w:tcPr>)");
            xml.append(text_to_paragraph_xml(text)).append("</w:tc>");
        }
        xml.append("</w:tr>");
    }
    xml.append("</w:tbl>");
    return xml;
}

std::expected<std::string, std::string> text_to_table_xml(std::span<const std::string> lines, char separator) {
    CellTexts rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) rows.push_back(split_line(line, separator));
    // The size limits are applied here, after the lines have been split, and no row is marked as a
    // header.
    return new_table_xml(rows, 0);
}

std::expected<CellTexts, std::string> table_cell_texts(std::string_view table) {
    const std::optional<Table> parsed = Table::parse(table);
    if (!parsed) return std::unexpected(std::string(kNotAChangeableTable));
    CellTexts texts;
    texts.reserve(parsed->rows.size());
    for (const TableRow& row : parsed->rows) {
        auto& out = texts.emplace_back();
        out.reserve(row.cells.size());
        for (const TableCell& cell : row.cells) {
            std::string text;
            for (std::size_t i = 0; i < cell.body.blocks.size(); ++i) {
                // The blank depends on the block's position, not its text: blocks "a", "" and "b"
                // give "a", two blanks and "b".
                if (i > 0) text.push_back(' ');
                text.append(shown_text(*cell.body.blocks[i]));
            }
            out.push_back(without_breaks_and_objects(text));
        }
    }
    return texts;
}

std::expected<std::string, std::string> set_table_style(std::string_view table, std::string_view style_id) {
    auto grid = TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    const std::string_view id = trim_white_space(style_id);
    std::optional<std::string> child;
    if (!id.empty()) {
        child = R"(<w:tblStyle w:val=")";
        child->append(escape_xml_attribute(id)).append(R"("/>)");
    }
    // No value asks for the element to be removed. The change only views the bytes of `child`, so
    // that string must live until the edit is built.
    const TblPrChange change{"w:tblStyle", child ? std::optional<std::string_view>(*child) : std::nullopt};
    return apply_xml_edits(table, {grid->tblpr_edit(std::span(&change, 1))});
}

std::string replace_attr_value(std::string_view tag, std::string_view value) {
    // The leading blank keeps a longer attribute name that ends in w:w from matching, and
    // separates the attribute from what precedes it when it is added.
    constexpr std::string_view kAttribute = R"( w:w=")";
    const std::string escaped = escape_xml_attribute(value);
    std::string out;
    if (const std::size_t at = tag.find(kAttribute); at != std::string_view::npos) {
        const std::size_t value_start = at + kAttribute.size();
        if (const std::size_t quote = tag.find('"', value_start); quote != std::string_view::npos) {
            // The text from the closing quote on is kept, so a w:type after the width survives:
            // w:w="100" w:type="dxa" with 250 becomes w:w="250" w:type="dxa".
            out.append(tag.substr(0, value_start)).append(escaped).append(tag.substr(quote));
            return out;
        }
    }
    // The attribute goes before the slash of a self-closing tag, or else before the last
    // character. An empty tag is handled apart because size() - 1 would wrap around.
    const std::size_t p = tag.ends_with("/>") ? tag.size() - 2 : tag.empty() ? 0 : tag.size() - 1;
    out.append(tag.substr(0, p)).append(kAttribute).append(escaped).append("\"").append(tag.substr(p));
    return out;
}

}  // namespace docx
