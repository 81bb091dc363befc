#include "docx/merge/envelopes_and_labels.hpp"

#include "docx/document/document.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/merge/merge_markup.hpp"
#include "docx/package/blank.hpp"
#include "docx/xml/invariant.hpp"

namespace docx {

namespace {

std::string twips(std::uint32_t value) { return std::to_string(value); }

std::string address_block_xml() {
    return complex_field_xml(address_block_field_code(AddressBlockOptions{}), kAddressBlockDisplay, "", false);
}

std::string section_xml(std::uint32_t width, std::uint32_t height, std::uint32_t top, std::uint32_t right,
                        std::uint32_t bottom, std::uint32_t left, bool landscape) {
    return "<w:sectPr><w:pgSz w:w=\"" + twips(width) + "\" w:h=\"" + twips(height) + "\"" +
           (landscape ? " w:orient=\"landscape\"" : "") + "/><w:pgMar w:top=\"" + twips(top) + "\" w:right=\"" +
           twips(right) + "\" w:bottom=\"" + twips(bottom) + "\" w:left=\"" + twips(left) +
           "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
}

// A blank package whose body holds `content`.
std::vector<std::uint8_t> package_with_body(std::string_view content) {
    auto document = Document::open(blank_docx());
    expect_invariant(document.has_value(), "open the blank document");
    const std::string blank = document->body.to_xml();
    constexpr std::string_view kBodyStart = "<w:body>";
    const std::size_t start = blank.find(kBodyStart);
    const std::size_t end = blank.rfind("</w:body>");
    expect_invariant(start != std::string::npos && end != std::string::npos, "find the blank body");
    std::string text = blank.substr(0, start + kBodyStart.size());
    text.append(content).append(blank.substr(end));
    expect_invariant(document->body.adopt_xml(text), "take the new body");
    auto saved = document->save_to_bytes();
    expect_invariant(saved.has_value(), "save the new document");
    return **saved;
}

// One label: its cell, with a NEXT field first on every label after the first, so that
// each label takes the next recipient.
std::string label_cell_xml(const LabelProduct& product, bool first) {
    std::string cell = "<w:tc><w:tcPr><w:tcW w:w=\"" + twips(product.label_width) +
                       "\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr>";
    if (!first) cell.append(merge_rule_field_xml(merge_rule::Next{}));
    cell.append(address_block_xml()).append("</w:p></w:tc>");
    return cell;
}

// The gap between two labels of a row, when the pitch leaves one.
std::string gap_cell_xml(std::uint32_t width) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + twips(width) + "\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc>";
}

}  // namespace

std::string label_product_text(const LabelProduct& product) {
    return std::string(product.name) + " (" + std::to_string(product.labels_a_page()) + " a page)";
}

std::vector<std::uint8_t> envelope_document(const EnvelopeSize& size) {
    // The delivery address starts a little left of the middle, a little above it.
    const std::uint32_t indent = size.width / 2 - 1440;
    const std::uint32_t before = size.height / 2 - 1440;
    const std::string address = "<w:p><w:pPr><w:spacing w:before=\"" + twips(before) +
                                "\" w:after=\"0\"/><w:ind w:left=\"" + twips(indent) + "\"/></w:pPr>" +
                                address_block_xml() + "</w:p>";
    return package_with_body(address + section_xml(size.width, size.height, 720, 720, 720, 720, true));
}

std::vector<std::uint8_t> labels_document(const LabelProduct& product) {
    const std::uint32_t gap = product.horizontal_pitch - product.label_width;
    std::string grid = "<w:tblGrid>";
    for (std::uint32_t column = 0; column < product.columns; ++column) {
        if (column > 0 && gap > 0) grid.append("<w:gridCol w:w=\"" + twips(gap) + "\"/>");
        grid.append("<w:gridCol w:w=\"" + twips(product.label_width) + "\"/>");
    }
    grid.append("</w:tblGrid>");
    std::string table =
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblLayout w:type=\"fixed\"/>"
        "<w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" w:type=\"dxa\"/>"
        "</w:tblCellMar></w:tblPr>" +
        grid;
    for (std::uint32_t row = 0; row < product.rows; ++row) {
        table.append("<w:tr><w:trPr><w:trHeight w:val=\"" + twips(product.vertical_pitch) +
                     "\" w:hRule=\"exact\"/></w:trPr>");
        for (std::uint32_t column = 0; column < product.columns; ++column) {
            if (column > 0 && gap > 0) table.append(gap_cell_xml(gap));
            table.append(label_cell_xml(product, row == 0 && column == 0));
        }
        table.append("</w:tr>");
    }
    table.append("</w:tbl>");
    const std::uint32_t used =
        product.side_margin + (product.columns - 1) * product.horizontal_pitch + product.label_width;
    const std::uint32_t right = product.page_width > used ? product.page_width - used : 0;
    // A tiny paragraph after the table, which a body must end with.
    const std::string end =
        "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr></w:p>";
    return package_with_body(
        table + end +
        section_xml(product.page_width, product.page_height, product.top_margin, right, 0, product.side_margin, false));
}

}  // namespace docx
