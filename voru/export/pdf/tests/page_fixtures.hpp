#pragma once
// Small documents made for the faults a page can show: body lines over notes, table rows
// twice, headers and footers over the body, columns past the page's edge and what cells
// show. Each is a whole package written with the package writer.

#include "voru/layout/tests/body_layout_support.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace voru::test {

inline constexpr std::string_view kFixtureNamespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

inline std::string text_paragraph(const std::string& text, const std::string& ppr = "") {
    return "<w:p>" + ppr + "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// `count` words, each the word list's next, numbered so that every word of a document
// differs from the others: "alpha1 beta2 ...", from `first` on.
inline std::string numbered_words(const std::string& stem, std::size_t first, std::size_t count) {
    static const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? " " : "") + stem + kWords[(first + i) % 8] + std::to_string(first + i);
    return text;
}

inline std::string footnote_reference(std::int64_t id) {
    return "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"" +
           std::to_string(id) + "\"/></w:r>";
}

// A notes part with the two separators and the given notes' paragraphs, by id from 1.
inline std::string footnotes_part(const std::vector<std::string>& notes) {
    std::string text = "<w:footnotes " + std::string(kFixtureNamespaces) +
                       "><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p/></w:footnote>"
                       "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p/></w:footnote>";
    for (std::size_t i = 0; i < notes.size(); ++i)
        text += "<w:footnote w:id=\"" + std::to_string(i + 1) +
                "\"><w:p><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteRef/></w:r>"
                "<w:r><w:t xml:space=\"preserve\"> " +
                notes[i] + "</w:t></w:r></w:p></w:footnote>";
    return text + "</w:footnotes>";
}

inline std::string letter_page_sect_pr(const std::string& inside = "") {
    return "<w:sectPr>" + inside + "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
           "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
           "w:footer=\"720\"/></w:sectPr>";
}

// Ten paragraphs of about 90 words, each with two notes: one of a line, one of nine
// lines, and the fifth paragraph's second note so long (about 60 lines) that no page
// holds it below the paragraph's lines. 20 notes in all.
inline std::vector<std::uint8_t> notes_heavy_package() {
    std::string body;
    std::vector<std::string> notes;
    for (std::size_t p = 0; p < 10; ++p) {
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + numbered_words("b", p * 100, 45) + "</w:t></w:r>" +
                footnote_reference(static_cast<std::int64_t>(notes.size() + 1)) +
                "<w:r><w:t xml:space=\"preserve\"> " + numbered_words("c", p * 100 + 45, 45) + "</w:t></w:r>" +
                footnote_reference(static_cast<std::int64_t>(notes.size() + 2)) + "</w:p>";
        notes.push_back(numbered_words("n", p * 1000, 8));
        notes.push_back(numbered_words("m", p * 1000 + 100, p == 4 ? 700 : 100));
    }
    return package_of(body + letter_page_sect_pr(), {{"footnotes.xml", "footnotes", footnotes_part(notes)}});
}

// A table of 80 rows in three columns crossing pages, under a running header; its rows
// all say the same, so a row drawn twice shows as words counted twice.
inline std::vector<std::uint8_t> long_table_package() {
    const std::string cell = "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" +
                             text_paragraph("same words in every row") + "</w:tc>";
    std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid>"
                        "<w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>";
    for (int r = 0; r < 80; ++r) table += "<w:tr>" + cell + cell + cell + "</w:tr>";
    table += "</w:tbl>";
    const std::string header = "<w:hdr " + std::string(kFixtureNamespaces) + ">" +
                               text_paragraph("Running header of the long table") + "</w:hdr>";
    return package_of(text_paragraph("Before the table.") + table + text_paragraph("After the table.") +
                          letter_page_sect_pr(R"(<w:headerReference w:type="default" r:id="rId1"/>)"),
                      {{"header1.xml", "header", header}});
}

// A letterhead: a header of six lines and a footer holding a four-row address table,
// both far taller than the half-inch margins they sit in, over two pages of body.
inline std::vector<std::uint8_t> letterhead_package() {
    std::string header = "<w:hdr " + std::string(kFixtureNamespaces) + ">";
    for (std::size_t i = 0; i < 6; ++i) header += text_paragraph(numbered_words("head", i * 5, 5));
    header += "</w:hdr>";
    std::string rows;
    for (std::size_t r = 0; r < 4; ++r)
        rows += "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr>" +
                text_paragraph(numbered_words("street", r * 3, 3)) +
                "</w:tc><w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr>" +
                text_paragraph(numbered_words("phone", r * 3, 3)) + "</w:tc></w:tr>";
    const std::string footer = "<w:ftr " + std::string(kFixtureNamespaces) +
                               "><w:tbl><w:tblGrid><w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid>" +
                               rows + "</w:tbl><w:p/></w:ftr>";
    std::string body;
    for (std::size_t p = 0; p < 14; ++p) body += text_paragraph(numbered_words("body", p * 60, 60));
    const std::string sect_pr =
        R"(<w:sectPr><w:headerReference w:type="default" r:id="rId1"/><w:footerReference w:type="default" r:id="rId2"/>)"
        R"(<w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="720" w:right="1440" w:bottom="720" w:left="1440" )"
        R"(w:header="360" w:footer="360"/></w:sectPr>)";
    return package_of(body + sect_pr, {{"header1.xml", "header", header}, {"footer1.xml", "footer", footer}});
}

// A page of one column, then on the same page a continuous section of two columns.
inline std::vector<std::uint8_t> continuous_columns_package() {
    std::string body;
    for (std::size_t p = 0; p < 3; ++p) body += text_paragraph(numbered_words("one", p * 40, 40));
    body += "<w:p><w:pPr>" + letter_page_sect_pr() + "</w:pPr><w:r><w:t>End of one column.</w:t></w:r></w:p>";
    for (std::size_t p = 0; p < 12; ++p) body += text_paragraph(numbered_words("two", p * 50, 50));
    return package_of(body + letter_page_sect_pr(R"(<w:type w:val="continuous"/><w:cols w:num="2" w:space="720"/>)"));
}

// A numbering part of one decimal list ("1.", "2.", ...) and the paragraph properties
// that put a paragraph in it.
inline std::string decimal_list_numbering() {
    return "<w:numbering " + std::string(kFixtureNamespaces) +
           "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
           "w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>"
           "</w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
}
inline const std::string kNumberedPpr =
    "<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>";

// A table whose cells hold a note reference and a numbered list, between body
// paragraphs with notes of their own before and after it.
inline std::vector<std::uint8_t> cell_notes_and_lists_package() {
    const std::string cell_with_note = "<w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>"
                                       "Cell with a note</w:t></w:r>" +
                                       footnote_reference(2) + "</w:p></w:tc>";
    const std::string cell_with_list = "<w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr>" +
                                       text_paragraph("first listed item", kNumberedPpr) +
                                       text_paragraph("second listed item", kNumberedPpr) + "</w:tc>";
    const std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid><w:tr>" +
                              cell_with_note + cell_with_list + "</w:tr></w:tbl>";
    const std::string body = "<w:p><w:r><w:t>Body before</w:t></w:r>" + footnote_reference(1) + "</w:p>" + table +
                             "<w:p><w:r><w:t>Body after</w:t></w:r>" + footnote_reference(3) + "</w:p>" +
                             text_paragraph("third listed item", kNumberedPpr) + letter_page_sect_pr();
    return package_of(body, {{"footnotes.xml", "footnotes",
                              footnotes_part({"Note of the body before.", "Note of the cell.", "Note of the body after."})},
                             {"numbering.xml", "numbering", decimal_list_numbering()}});
}

// A block-level content control holding a numbered list that continues one in the
// body before it, and paragraphs long enough to cross page feet; without `wrapped` the
// same blocks stand in the body.
inline std::vector<std::uint8_t> content_control_package(bool wrapped = true) {
    std::string inside =
        text_paragraph("second listed item", kNumberedPpr) + text_paragraph("third listed item", kNumberedPpr);
    for (std::size_t p = 0; p < 6; ++p) inside += text_paragraph(numbered_words("control", p * 300, 300));
    const std::string control =
        "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
        "<w:sdtContent>" + inside + "</w:sdtContent></w:sdt>";
    return package_of(text_paragraph("first listed item", kNumberedPpr) + (wrapped ? control : inside) +
                          text_paragraph("After the control.") +
                          letter_page_sect_pr(),
                      {{"numbering.xml", "numbering", decimal_list_numbering()}});
}

// Notes referenced from a content control's paragraph and from a cell of a table inside
// it, between notes of the body: numbered in document order and placed like the body's.
inline std::vector<std::uint8_t> content_control_notes_package() {
    const std::string inside =
        "<w:p><w:r><w:t>Control paragraph</w:t></w:r>" + footnote_reference(2) + "</w:p>" +
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"9000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Control cell</w:t></w:r>" +
        footnote_reference(3) + "</w:p></w:tc></w:tr></w:tbl>";
    const std::string control = "<w:sdt><w:sdtPr><w:id w:val=\"7\"/></w:sdtPr><w:sdtContent>" + inside +
                                "</w:sdtContent></w:sdt>";
    const std::string body = "<w:p><w:r><w:t>Body before</w:t></w:r>" + footnote_reference(1) + "</w:p>" + control +
                             "<w:p><w:r><w:t>Body after</w:t></w:r>" + footnote_reference(4) + "</w:p>" +
                             letter_page_sect_pr();
    return package_of(body, {{"footnotes.xml", "footnotes",
                              footnotes_part({"Note of the body before.", "Note of the control.",
                                              "Note of the control's cell.", "Note of the body after."})}});
}

// A table of one row taller than a page: `columns` cells side by side, cell k holding
// `lines` paragraphs of one line each at an exact pitch of 24 + 12k points (so that the
// cells' lines meet only every so often), or, with `lines` 0, one paragraph of 3,000
// words. No cell margins above or below and no spacing between paragraphs, on letter
// pages with inch margins: 648 points of body.
inline std::vector<std::uint8_t> tall_row_package(std::size_t columns, std::size_t lines, bool cant_split) {
    const std::string width = std::to_string(9000 / columns);
    std::string grid;
    std::string row = "<w:tr>";
    if (cant_split) row += "<w:trPr><w:cantSplit/></w:trPr>";
    for (std::size_t k = 0; k < columns; ++k) {
        grid += "<w:gridCol w:w=\"" + width + "\"/>";
        row += "<w:tc><w:tcPr><w:tcW w:w=\"" + width + "\" w:type=\"dxa\"/></w:tcPr>";
        const std::string ppr = "<w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" +
                                std::to_string((24 + 12 * k) * 20) + "\" w:lineRule=\"exact\"/></w:pPr>";
        if (lines == 0) row += text_paragraph(numbered_words("w", k * 10000, 3000), ppr);
        for (std::size_t l = 0; l < lines; ++l) row += text_paragraph(numbered_words("l", k * 10000 + l, 1), ppr);
        row += "</w:tc>";
    }
    row += "</w:tr>";
    const std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/><w:tblBorders>"
                              "<w:top w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/>"
                              "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid>" +
                              grid + "</w:tblGrid>" + row + "</w:tbl>";
    return package_of(table + "<w:p/>" + letter_page_sect_pr());
}

// Chinese, Japanese and Korean paragraphs, and a table with a cell of Chinese text:
// short phrases between spaces, each paragraph one line.
inline std::vector<std::uint8_t> cjk_package() {
    const auto cell = [](const std::string& text) {
        return "<w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr>" + text_paragraph(text) + "</w:tc>";
    };
    const std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid><w:tr>" +
                              cell("表格单元 季度销售") + cell("Latin words beside") + "</w:tr></w:tbl>";
    return package_of(text_paragraph("Chinese: 中文段落 季度报告") + text_paragraph("Japanese: 日本語の文章 四半期報告書") +
                      text_paragraph("Korean: 한국어 문단 분기 보고서") + table + "<w:p/>" + letter_page_sect_pr());
}

// A table of `rows` rows of two cells on letter pages, every row one line: two header
// rows ("headone" and "headtwo" words), marked as header rows when `marked`, then
// numbered rows.
inline std::vector<std::uint8_t> header_rows_package(std::size_t rows, bool marked) {
    std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid>"
                        "<w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid>";
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string stem = r == 0 ? "headone" : r == 1 ? "headtwo" : "row" + std::to_string(r) + "x";
        table += "<w:tr>";
        if (marked && r < 2) table += "<w:trPr><w:tblHeader/></w:trPr>";
        for (std::size_t c = 0; c < 2; ++c)
            table += "<w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr>" +
                     text_paragraph(stem + "a" + std::to_string(c) + " " + stem + "b" + std::to_string(c)) + "</w:tc>";
        table += "</w:tr>";
    }
    return package_of(text_paragraph("Before the table.") + table + "</w:tbl>" + text_paragraph("After the table.") +
                      letter_page_sect_pr());
}

}  // namespace voru::test
