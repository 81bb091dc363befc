/*
 * Builds WordprocessingML strings for an envelope page or a sheet of labels, returning body and
 * section properties separately. Both take an address as typed lines or as ready field markup,
 * which is inserted unescaped. For labels, one list of column widths drives the table grid, the
 * spacer rows and the total width, and the page margins are then worked out from the table's size.
 */
#include "docx/merge/envelopes_and_labels.hpp"

#include "docx/merge/merge_markup.hpp"

namespace docx {

namespace {

constexpr std::string_view kLineSpacing = R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)";

std::string twips(std::uint32_t value) { return std::to_string(value); }

// Lengths are unsigned, so a plain subtraction would wrap to a huge value when b exceeds a.
std::uint32_t less_or_zero(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0; }

// Fills gap cells, since a table cell must contain at least one paragraph.
std::string empty_paragraph() { return "<w:p><w:pPr>" + std::string(kLineSpacing) + "</w:pPr></w:p>"; }

std::string cell_xml(std::uint32_t width, std::string_view content) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + twips(width) + "\" w:type=\"dxa\"/></w:tcPr>" + std::string(content) +
           "</w:tc>";
}

// The exact height keeps a long address from stretching its row and pushing later rows off their
// labels.
std::string row_xml(std::uint32_t height, std::string_view cells) {
    return "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"" + twips(height) + "\" w:hRule=\"exact\"/></w:trPr>" +
           std::string(cells) + "</w:tr>";
}

// The orientation goes in raw straight after a closing quote, so a non-empty value must start with
// a space.
std::string section_xml(std::uint32_t width, std::uint32_t height, std::string_view orientation,
                        std::uint32_t top, std::uint32_t right, std::uint32_t bottom, std::uint32_t left) {
    return "<w:sectPr><w:pgSz w:w=\"" + twips(width) + "\" w:h=\"" + twips(height) + "\"" + std::string(orientation) +
           "/><w:pgMar w:top=\"" + twips(top) + "\" w:right=\"" + twips(right) + "\" w:bottom=\"" + twips(bottom) +
           "\" w:left=\"" + twips(left) + "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
}

// Label k's content: the typed address, or the address field, after a NEXT field on
// every label but the first.
std::string label_content(const AddressSource& address, std::uint32_t k) {
    if (!address.field) return lines_to_paragraphs_xml(address.typed, "");
    std::string content = "<w:p><w:pPr>" + std::string(kLineSpacing) + "</w:pPr>";
    // NEXT comes before the address so the record advances first; on label 0 it would skip the
    // first recipient.
    if (k > 0) content.append(merge_rule_field_xml(merge_rule::Next{}));
    return content.append(*address.field).append("</w:p>");
}

}  // namespace

std::string label_product_text(const LabelProduct& product) {
    return std::string(product.name) + " (" + std::to_string(product.labels_a_page()) + " a page)";
}

GeneratedBody envelope_body(const EnvelopeSize& size, AddressSource delivery, std::string_view return_address) {
    // Multiplying before dividing limits rounding loss. For DL, 12472 by 6236, x is 4988 and y is
    // 2806, and the frame is 12472 - 5708 = 6764 wide, ending 720 short of the right edge.
    const std::uint32_t x = 2 * size.width / 5;
    const std::uint32_t y = 9 * size.height / 20;
    const std::string frame = "<w:framePr w:w=\"" + twips(less_or_zero(size.width, x + 720)) +
                              "\" w:hSpace=\"180\" w:wrap=\"auto\" w:hAnchor=\"page\" w:vAnchor=\"page\" w:x=\"" +
                              twips(x) + "\" w:y=\"" + twips(y) + "\"/>";
    std::string body = lines_to_paragraphs_xml(return_address, "");
    if (delivery.field)
        body.append("<w:p><w:pPr>" + frame + std::string(kLineSpacing) + "</w:pPr>")
            .append(*delivery.field)
            .append("</w:p>");
    else
        body.append(lines_to_paragraphs_xml(delivery.typed, frame));
    return {std::move(body), section_xml(size.width, size.height, " w:orient=\"landscape\"", 360, 360, 360, 360)};
}

GeneratedBody labels_body(const LabelProduct& product, AddressSource address) {
    const std::uint32_t gap_across = less_or_zero(product.horizontal_pitch, product.label_width);
    const std::uint32_t gap_down = less_or_zero(product.vertical_pitch, product.label_height);
    const bool gap_columns = product.label_width < product.horizontal_pitch;
    // Label widths with gaps only between them: Avery L7160 gives 3600, 144, 3600, 144, 3600,
    // which totals 11088.
    std::vector<std::uint32_t> grid;
    for (std::uint32_t column = 0; column < product.columns; ++column) {
        if (column > 0 && gap_columns) grid.push_back(gap_across);
        grid.push_back(product.label_width);
    }
    std::uint32_t table_width = 0;
    std::string grid_xml;
    for (const std::uint32_t width : grid) {
        table_width += width;
        grid_xml.append("<w:gridCol w:w=\"" + twips(width) + "\"/>");
    }
    // Without the check, rows - 1 would wrap when there are no rows.
    const std::uint32_t table_height =
        product.rows * product.label_height + (product.rows > 0 ? product.rows - 1 : 0) * gap_down;

    std::string rows;
    for (std::uint32_t row = 0; row < product.rows; ++row) {
        std::string cells;
        for (std::uint32_t column = 0; column < product.columns; ++column) {
            // Labels are numbered across, then down: with three columns, row 1 starts at label 3.
            cells.append(cell_xml(product.label_width, label_content(address, row * product.columns + column)));
            // This must follow the same condition as the grid, or the cells would no longer line
            // up with its columns.
            if (column + 1 < product.columns && gap_columns) cells.append(cell_xml(gap_across, empty_paragraph()));
        }
        rows.append(row_xml(product.label_height, cells));
        // No spacer row follows the last labels, and none is made when pitch equals height, as in
        // every product listed in kLabelProducts.
        if (row + 1 < product.rows && product.label_height < product.vertical_pitch) {
            std::string spacers;
            for (const std::uint32_t width : grid) spacers.append(cell_xml(width, empty_paragraph()));
            rows.append(row_xml(gap_down, spacers));
        }
    }
    std::string body = "<w:tbl><w:tblPr><w:tblW w:w=\"" + twips(table_width) +
                       "\" w:type=\"dxa\"/><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
                       "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"85\" w:type=\"dxa\"/>"
                       "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"85\" w:type=\"dxa\"/></w:tblCellMar>"
                       "</w:tblPr><w:tblGrid>" +
                       grid_xml + "</w:tblGrid>" + rows + "</w:tbl>";
    // A body ends with a paragraph; this one takes no room.
    body.append(R"(<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="20" w:lineRule="exact"/>)"
                R"(<w:rPr><w:vanish/><w:sz w:val="2"/></w:rPr></w:pPr></w:p>)");
    // What the table leaves over becomes the margin: for Avery L7160, 11906 - (411 + 11088) = 407
    // on the right. A table too large for the page gives zero.
    const std::uint32_t right = less_or_zero(product.page_width, product.left_margin + table_width);
    const std::uint32_t bottom = less_or_zero(product.page_height, product.top_margin + table_height);
    return {std::move(body), section_xml(product.page_width, product.page_height, "", product.top_margin, right,
                                         bottom, product.left_margin)};
}

}  // namespace docx
