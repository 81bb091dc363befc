/*
 * Builds a new document by putting generated paragraphs into a blank one and saving it to bytes.
 * The template index selects a list of styled texts, which are turned into WordprocessingML one by
 * one and joined; the calendar also gets a table after its title. The joined XML replaces the
 * blank document's first block in a single step. An index without texts skips that step and yields
 * the blank document, and a failure at any stage comes back as a message.
 */
#include "voru/home/templates.hpp"

#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/xml/lexer.hpp"

#include <array>
#include <span>
#include <utility>

namespace voru {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};

// The style is a view and must point at lasting text, here string literals; the text is owned
// because some of it is put together from the date. An empty style means the document's default.
struct Paragraph {
    std::string_view style;
    std::string text;
};

// "5 March 2026"
std::string long_date(const std::tm& day) {
    // Months count from 0 and years from 1900 in std::tm; a month outside 0 to 11 makes at()
    // throw.
    return std::to_string(day.tm_mday) + " " + std::string(kMonths.at(day.tm_mon)) + " " + std::to_string(day.tm_year + 1900);
}

// "March 2026"
std::string month_and_year(const std::tm& day) {
    return std::string(kMonths.at(day.tm_mon)) + " " + std::to_string(day.tm_year + 1900);
}

// A calendar grid: the weekdays over six empty weeks, in a bordered table across the page.
std::string calendar_table_xml() {
    constexpr std::array<std::string_view, 7> days = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // A width of 5000 in "pct" is counted in fiftieths of a percent, so the table fills the full
    // text width.
    std::string xml =
        "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/>"
        "<w:left w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
        "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr>"
        "<w:tblGrid>";
    for (std::size_t i = 0; i < days.size(); ++i) xml += "<w:gridCol w:w=\"1290\"/>";
    xml += "</w:tblGrid>";
    // Row 0 holds the weekday names and rows 1 to 6 the empty weeks; six are enough for any month,
    // as 31 days starting on a Sunday reach into the sixth.
    for (int row = 0; row < 7; ++row) {
        xml += "<w:tr>";
        // Empty cells get a paragraph as well, because the format requires a cell to end with one.
        for (std::string_view day : days)
            xml += "<w:tc><w:tcPr><w:tcW w:w=\"1290\" w:type=\"dxa\"/></w:tcPr>" +
                   template_paragraph_xml("", row == 0 ? day : "") + "</w:tc>";
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

// The cases share their numbering with the gallery's sketches. An empty list, as for index 0,
// means that the document stays blank.
std::vector<Paragraph> template_paragraphs(std::size_t index, const std::tm& today) {
    const std::string date = long_date(today);
    switch (index) {
    case 1:
        return {{"Title", "Your company"}, {"", "123 Example Street, Sydney NSW 2000"}, {"", ""}, {"", date}, {"", ""},
                {"", "Jane Smith"}, {"", "123 Example Street"}, {"", "Sydney NSW 2000"}, {"", ""}, {"", "Dear Jane,"},
                {"", "Type the body of your letter here."}, {"", ""}, {"", "Yours sincerely,"}, {"", ""}, {"", "John Smith"}};
    case 2:
        return {{"Title", "Memo"}, {"", "To: Jane Smith"}, {"", "From: John Smith"}, {"", "Date: " + date},
                {"", "Subject: "}, {"", ""}, {"", "Type the memo here."}};
    case 3:
        return {{"Title", "Meeting notes"}, {"", "Date: " + date}, {"", "Attendees: "}, {"Heading1", "Agenda"},
                {"", "First item"}, {"Heading1", "Notes"}, {"", ""}, {"Heading1", "Actions"}, {"", "Who does what, by when"}};
    case 4:
        return {{"Title", month_and_year(today)}, {"", ""}};
    case 5:
        return {{"Title", "Report title"}, {"", "Your company"}, {"Heading1", "Summary"}, {"", "Type the summary here."},
                {"Heading1", "Background"}, {"", ""}, {"Heading1", "Findings"}, {"", ""}, {"Heading1", "Recommendations"},
                {"", ""}};
    default:
        return {};
    }
}

}  // namespace

// An empty style leaves out the paragraph properties and an empty text leaves out the run, so two
// empty arguments give a bare paragraph, used as a blank line. The text is escaped, while the
// style is inserted as given and must already suit an attribute.
std::string template_paragraph_xml(std::string_view style, std::string_view text) {
    std::string xml = "<w:p>";
    if (!style.empty()) xml.append("<w:pPr><w:pStyle w:val=\"").append(style).append("\"/></w:pPr>");
    // Without the preserve mark, the trailing space in texts such as "Subject: " could be dropped
    // on reading.
    if (!text.empty())
        xml.append("<w:r><w:t xml:space=\"preserve\">").append(docx::escape_xml_text(text)).append("</w:t></w:r>");
    return xml + "</w:p>";
}

std::expected<std::vector<std::uint8_t>, std::string> template_document(std::size_t index, const std::tm& today) {
    std::expected<docx::Document, docx::DocxError> document = docx::Document::open(docx::blank_docx());
    if (!document) return std::unexpected(document.error().fmt());
    const std::vector<Paragraph> paragraphs = template_paragraphs(index, today);
    if (!paragraphs.empty()) {
        std::string xml;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            // The calendar comes out as title, grid, the blank paragraph added below, and then the
            // blank one from its own list.
            xml += template_paragraph_xml(paragraphs[i].style, paragraphs[i].text);
            // The calendar's grid follows its title.
            if (index == 4 && i == 0) xml += calendar_table_xml() + template_paragraph_xml("", "");
        }
        // Block 0 of the blank document gives way to the whole joined XML, however many blocks
        // that holds. The pair is named because the span passed below only refers to it.
        const std::pair<std::size_t, std::string> replacement{0, std::move(xml)};
        if (!document->body.replace_blocks_xml(std::span(&replacement, 1)))
            return std::unexpected("The new document could not be made.");
    }
    std::expected<docx::SharedBytes, docx::DocxError> bytes = document->save_to_bytes();
    if (!bytes) return std::unexpected(bytes.error().fmt());
    // The first star opens the expected value and the second reaches the shared bytes, which are
    // copied so that the caller owns the result.
    return std::vector<std::uint8_t>(**bytes);
}

}  // namespace voru
