/*
 * Builds the XML of a complex field whose result is whole paragraphs, and swaps it in for the
 * paragraphs an existing field occupies. insert_generated_block works on offsets into one document
 * text: it widens the field's range to paragraph bounds, refuses ranges it cannot replace whole,
 * and gathers what must survive into a FieldBlockContext. field_block_xml then writes the new
 * paragraphs around that context. The text itself is not modified; the returned TextEdit holds
 * offsets that fit only the text passed in.
 */
#include "docx/references/field_blocks.hpp"

#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"

#include <array>

namespace docx {
namespace {

constexpr std::string_view kParagraphEnd = "</w:p>";
constexpr std::string_view kEndMarkup = R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";

// The start of the nearest w:p start tag at or before `at`.
std::optional<std::size_t> paragraph_start_before(std::string_view xml, std::size_t at) {
    // The search text is also the start of names such as w:pPr, so each hit is checked as a tag
    // and the search steps back past false ones. A hit at 0 ends the loop because hit - 1 would
    // wrap around.
    for (std::size_t hit = xml.rfind("<w:p", at); hit != npos; hit = hit == 0 ? npos : xml.rfind("<w:p", hit - 1)) {
        if (starts_with_tag(xml.substr(hit), "w:p")) return hit;
    }
    return std::nullopt;
}

// Where the content of the paragraph at `start` begins: past its first child when
// that is w:pPr, else past its start tag.
std::optional<std::size_t> paragraph_content_start(std::string_view paragraph, std::size_t start) {
    // Child offsets count from the paragraph, so `start` is added to get back to the document
    // text: a w:pPr ending at 40 in a paragraph at 1000 gives 1040.
    const std::vector<ChildElement> children = child_elements(paragraph);
    if (!children.empty() && children.front().name == "w:pPr") return start + children.front().end;
    const std::size_t gt = paragraph.find('>');
    if (gt == npos) return std::nullopt;
    return start + gt + 1;
}

// The w:sectPr inside the first w:pPr child of a paragraph, or empty.
std::string paragraph_sect_pr(std::string_view paragraph) {
    const auto ppr = find_child_element(paragraph, "w:pPr");
    if (!ppr) return {};
    const std::string_view ppr_xml = paragraph.substr(ppr->start, ppr->end - ppr->start);
    const auto sect_pr = find_child_element(ppr_xml, "w:sectPr");
    if (!sect_pr) return {};
    return std::string(ppr_xml.substr(sect_pr->start, sect_pr->end - sect_pr->start));
}

}  // namespace

std::string field_block_xml(std::string_view instruction, std::span<const FieldBlockParagraph> paragraphs,
                            const FieldBlockParagraph& fallback, bool dirty, const FieldBlockContext& context) {
    // The fallback becomes a list of one, so the loop runs at least once and the begin run is
    // written in every case.
    const std::span<const FieldBlockParagraph> list = paragraphs.empty() ? std::span(&fallback, 1) : paragraphs;
    // The tag stays open here so that the dirty attribute can still be added before it is closed.
    std::string begin = R"(<w:r><w:fldChar w:fldCharType="begin")";
    begin.append(dirty ? R"( w:dirty="true")" : "").append(R"(/></w:r><w:r><w:instrText xml:space="preserve"> )");
    begin.append(escape_xml_text(trim_white_space(instruction)));
    begin.append(R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)");
    const bool end_inline = !context.end_in_own_paragraph;
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const FieldBlockParagraph& paragraph = list[i];
        const bool last = i + 1 == list.size();
        out.append("<w:p>");
        // The section break must sit in the block's last paragraph, so it goes here only when no
        // separate end paragraph follows. An existing w:pPr takes it at the place the schema order
        // gives.
        if (last && end_inline && !context.sect_pr.empty()) {
            if (paragraph.ppr.empty())
                out.append("<w:pPr>").append(context.sect_pr).append("</w:pPr>");
            else
                out.append(set_property_child(paragraph.ppr, "w:pPr", "w:sectPr", context.sect_pr, PPR_CHILD_ORDER));
        } else {
            out.append(paragraph.ppr);
        }
        // A single paragraph is both first and last, and then holds lead, begin, runs, end and
        // tail in that order.
        if (i == 0) out.append(context.lead).append(begin);
        out.append(paragraph.runs);
        if (last && end_inline) out.append(kEndMarkup).append(context.tail);
        out.append(kParagraphEnd);
    }
    if (context.end_in_own_paragraph) {
        out.append("<w:p>");
        if (!context.sect_pr.empty()) out.append("<w:pPr>").append(context.sect_pr).append("</w:pPr>");
        out.append(kEndMarkup).append(context.tail).append(kParagraphEnd);
    }
    return out;
}

std::optional<TextEdit> insert_generated_block(std::string_view xml, const Field& field,
                                               std::span<const FieldBlockParagraph> paragraphs,
                                               const FieldBlockParagraph& fallback, bool dirty) {
    if (field.locked || field.simple) return std::nullopt;
    // Checked before any slicing, since the unsigned differences below would wrap around on
    // reversed offsets.
    if (field.start > field.end || field.end > xml.size() || field.result_insert_at > field.end) return std::nullopt;
    const auto first = paragraph_start_before(xml, field.start);
    if (!first) return std::nullopt;
    const std::size_t close = xml.find(kParagraphEnd, field.end);
    if (close == npos) return std::nullopt;
    const std::size_t block_end = close + kParagraphEnd.size();
    const std::string_view replaced = xml.substr(*first, block_end - *first);
    static constexpr std::array<std::string_view, 5> kCrossed = {"<w:tbl", "</w:tc>", "<w:sdtContent",
                                                                 "</w:sdtContent>", "<w:txbxContent"};
    for (const std::string_view marker : kCrossed) {
        if (replaced.find(marker) != npos) return std::nullopt;
    }

    const std::string_view first_paragraph = xml.substr(*first, element_end(xml, *first, "w:p") - *first);
    const auto first_content = paragraph_content_start(first_paragraph, *first);
    // A field that starts ahead of the paragraph's content has no valid lead, and its length would
    // wrap around.
    if (!first_content || field.start < *first_content) return std::nullopt;

    const auto last = paragraph_start_before(xml, field.result_insert_at);
    // The paragraph around the insert point must be the one that closes at block_end; otherwise
    // its section break and the tail would come from different paragraphs.
    if (!last || element_end(xml, *last, "w:p") != block_end) return std::nullopt;
    const std::string_view last_paragraph = xml.substr(*last, block_end - *last);
    const auto last_content = paragraph_content_start(last_paragraph, *last);
    if (!last_content || field.result_insert_at < *last_content) return std::nullopt;

    FieldBlockContext context;
    context.sect_pr = paragraph_sect_pr(last_paragraph);
    context.lead = xml.substr(*first_content, field.start - *first_content);
    context.tail = xml.substr(field.end, close - field.end);
    const std::string_view before_end = xml.substr(*last_content, field.result_insert_at - *last_content);
    // A run without text, such as one holding a picture, is enough to count the end as inline.
    context.end_in_own_paragraph =
        *last != *first && xml_fragment_text(before_end).empty() && before_end.find("<w:r") == npos;
    return TextEdit{*first, block_end, field_block_xml(field.instruction, paragraphs, fallback, dirty, context)};
}

}  // namespace docx
