/*
 * Builds a cover page as one w:sdt block and puts it before the first body block, or takes it out.
 * Insertion works on the whole main text as a string: it picks an id, fills the design from the
 * document's properties, cuts the old cover, inserts the new one, and commits only once the body
 * has adopted the result. Removal works on the block index instead. Both find an existing cover
 * through docx::cover_page_index.
 */
#include "voru/editor/objects/cover_page_commands.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/building_blocks.hpp"
#include "docx/document/w_ids.hpp"
#include "docx/xml/utf8.hpp"

#include <array>

namespace voru {

namespace {

// Shared by the two coloured bars of the Banded design. The children stand in the order the schema
// sets for w:pPr: w:shd, w:spacing, w:jc.
constexpr std::string_view kBand =
    R"(<w:shd w:val="clear" w:color="auto" w:fill="4472C4"/><w:spacing w:before="240" w:after="240"/><w:jc w:val="center"/>)";
constexpr std::string_view kRightAligned = R"(<w:jc w:val="right"/>)";

struct CoverTexts {
    std::string title, subject, author, company, date;
};

// Trimming serves only the test: " Report " is returned with its spaces, while "  " gives the
// placeholder. With the placeholders used here the result is never blank.
std::string value_or(std::string_view value, std::string_view placeholder) {
    return std::string(docx::trim_white_space(value).empty() ? placeholder : value);
}

// The values are matched to CoverTexts by position, so their order must follow the order of its
// fields; the creator property fills author.
CoverTexts cover_texts(const docx::DocumentProperties& properties, std::string_view date) {
    return {value_or(properties.title, "[Document title]"), value_or(properties.subject, "[Document subtitle]"),
            value_or(properties.creator, "[Author name]"), value_or(properties.company, "[Company name]"),
            value_or(date, "[Date]")};
}

// Each paragraph_xml call takes paragraph properties, run properties and text. Spacing counts
// twentieths of a point and w:sz half points: 2400 is 120 pt of space and 72 is a 36 pt font.
std::string design_xml(CoverDesign design, const CoverTexts& t) {
    using docx::paragraph_xml;
    switch (design) {
        case CoverDesign::Simple:
            return paragraph_xml(R"(<w:spacing w:before="2400" w:after="240"/>)", R"(<w:sz w:val="72"/><w:szCs w:val="72"/>)",
                                 t.title) +
                   paragraph_xml(R"(<w:spacing w:after="2400"/>)",
                                 R"(<w:color w:val="595959"/><w:sz w:val="32"/><w:szCs w:val="32"/>)", t.subject) +
                   paragraph_xml("", R"(<w:sz w:val="28"/><w:szCs w:val="28"/>)", t.author) +
                   paragraph_xml("", "", t.company) + paragraph_xml("", "", t.date);
        // The empty first paragraph pushes the upper bar down by 180 pt. The lower bar joins three
        // values on one line; since blanks were already replaced by placeholders, no separator is
        // left beside a gap.
        case CoverDesign::Banded:
            return std::string(R"(<w:p><w:pPr><w:spacing w:before="3600"/></w:pPr></w:p>)") +
                   paragraph_xml(kBand, R"(<w:caps/><w:color w:val="FFFFFF"/><w:sz w:val="64"/><w:szCs w:val="64"/>)",
                                 t.title) +
                   paragraph_xml(R"(<w:spacing w:before="240" w:after="3600"/><w:jc w:val="center"/>)",
                                 R"(<w:color w:val="595959"/><w:sz w:val="28"/><w:szCs w:val="28"/>)", t.subject) +
                   paragraph_xml(kBand, R"(<w:color w:val="FFFFFF"/>)",
                                 t.author + " \u00B7 " + t.company + " \u00B7 " + t.date);
        // The two adjoining literals form one argument, the border ahead of the spacing as the
        // schema orders them. Border widths count eighths of a point, so 24 draws a 3 pt line.
        case CoverDesign::Facet:
            return paragraph_xml(R"(<w:pBdr><w:bottom w:val="single" w:sz="24" w:space="4" w:color="4472C4"/></w:pBdr>)"
                                 R"(<w:spacing w:before="4800" w:after="240"/>)",
                                 R"(<w:caps/><w:color w:val="4472C4"/><w:sz w:val="64"/><w:szCs w:val="64"/>)", t.title) +
                   paragraph_xml(R"(<w:spacing w:after="4800"/>)",
                                 R"(<w:i/><w:color w:val="404040"/><w:sz w:val="36"/><w:szCs w:val="36"/>)", t.subject) +
                   paragraph_xml(kRightAligned, R"(<w:smallCaps/><w:sz w:val="28"/><w:szCs w:val="28"/>)", t.author) +
                   paragraph_xml(kRightAligned, "<w:smallCaps/>", t.company) + paragraph_xml(kRightAligned, "", t.date);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

}  // namespace

std::string cover_page_paragraphs(CoverDesign design, const docx::DocumentProperties& properties,
                                  std::string_view date) {
    return design_xml(design, cover_texts(properties, date));
}

void insert_cover_page(Editor& editor, CoverDesign design, std::string_view date) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::Body& body = edit->body();
    const std::string before = body.to_xml();
    // Content controls name their w:id in an element, which the free-id search does
    // not read: step past those too.
    std::uint32_t id = docx::next_free_w_id(editor.document().package, before);
    while (before.find("<w:id w:val=\"" + std::to_string(id) + "\"/>") != std::string::npos) ++id;
    // Both property parts are needed: title, subject and creator are core properties, the company
    // is an app property.
    const docx::DocumentProperties properties = docx::parse_document_properties(
        docx::core_properties_xml(editor.document().package), docx::app_properties_xml(editor.document().package));
    // The paragraph with the page break stands inside w:sdtContent, so taking out the control
    // takes the break with it and leaves no blank page behind.
    const std::string cover =
        "<w:sdt><w:sdtPr><w:id w:val=\"" + std::to_string(id) +
        R"("/><w:docPartObj><w:docPartGallery w:val="Cover Pages"/><w:docPartUnique/></w:docPartObj></w:sdtPr><w:sdtContent>)" +
        cover_page_paragraphs(design, properties, date) +
        R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p></w:sdtContent></w:sdt>)";
    std::string text = before;
    // The index comes from the body and the spans from that body's own text, so they count the
    // same blocks. The old cover must be cut before the new one goes in, or the index would point
    // at the wrong block.
    if (const std::optional<std::size_t> old = docx::cover_page_index(body)) {
        const std::vector<docx::ElementSpan> spans = docx::body_block_spans(text);
        if (*old < spans.size()) text.erase(spans[*old].start, spans[*old].end - spans[*old].start);
    }
    // Read again because the cut has shifted the offsets. The insertion point is the start of the
    // first block, which keeps the root's opening tags ahead of the cover.
    const std::vector<docx::ElementSpan> spans = docx::body_block_spans(text);
    if (!spans.empty()) text.insert(spans.front().start, cover);
    if (!body.adopt_xml(text)) return;
    // No cell, block 0, offset 0: the cover is now the first thing in the body, so the old caret
    // position would no longer point at the same text.
    const Place start{std::nullopt, {0, 0}};
    edit->parts_changed();
    edit->commit(Selection{start, start});
}

void remove_cover_page(Editor& editor) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::optional<std::size_t> cover = docx::cover_page_index(editor.document().body);
    // A missing cover and one that could not be removed give the same message, and neither is
    // committed.
    if (!cover || !docx::remove_body_child(edit->body(), *cover)) {
        editor.set_status(kNoCoverPage);
        return;
    }
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
