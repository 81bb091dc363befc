/*
 * Turns a letter's document.xml text into merged output by splicing strings around the fields
 * found in it. A full merge splits the letter into head, content, final section and tail, runs the
 * content through merge_text_for_record for one recipient after another, and joins the copies with
 * section breaks. A preview sends the whole text through the same function once. The MergeCursor
 * carries state from field to field: evaluating one may take a further row or mark the copy as
 * skipped, so fields are evaluated in document order.
 */
#include "docx/merge/merged_documents.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/xml/element_ends.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>

namespace docx {

namespace {

constexpr std::string_view kBodyClose = "</w:body>";

// The letter's content (the body's children without a final w:sectPr) and the text
// around it.
struct LetterParts {
    // The four views point into the letter's text, which must outlive them; joined in this order
    // they give that text back.
    std::string_view head;
    std::string_view content;
    std::string_view final_section;  // empty when the body has none
    std::string_view tail;
};

LetterParts split_letter(std::string_view text) {
    const auto body = find_body_start_tag(text);
    // Text without a body start tag counts wholly as content, so the copies get no head or tail.
    if (!body) return {{}, text, {}, {}};
    const std::size_t head_end = body->start + start_tag_of(text.substr(body->start)).size();
    const std::vector<ChildElement> children = body_child_elements(text);
    // Only a w:sectPr that is the body's last child is held apart, because it must be written
    // once, after the last copy, and not inside each one.
    if (!children.empty() && children.back().name == "w:sectPr") {
        const ChildElement& section = children.back();
        return {text.substr(0, head_end), text.substr(head_end, section.start - head_end),
                text.substr(section.start, section.end - section.start), text.substr(section.end)};
    }
    // Looks backwards from the body's end so that the closing tag falls into the tail. Without a
    // closing tag after the head, the content runs to the body's end; a smaller content_end would
    // make the length below wrap around.
    std::size_t content_end = text.rfind(kBodyClose, body->end);
    if (content_end == npos || content_end < head_end) content_end = body->end;
    return {text.substr(0, head_end), text.substr(head_end, content_end - head_end), {}, text.substr(content_end)};
}

// Section properties for the breaks between copies: the letter's own without their
// type, so every copy starts on a new page with the letter's page setup.
std::string break_section_properties(std::string_view final_section) {
    if (trim_white_space(final_section).empty()) return "<w:sectPr></w:sectPr>";
    return remove_child_element(final_section, "w:type");
}

// WordprocessingML keeps a section break in the w:pPr of the section's last paragraph. The break
// therefore goes into the copy's own last paragraph where possible, which avoids an extra empty
// paragraph before each new page.
void append_with_section_break(std::string& out, std::string_view copy, std::string_view break_properties) {
    // The wrapper gives the copy a single root element for child_elements. Offsets into it run 8
    // characters ahead of those in the copy, the length of "<w:body>", so that is taken off before
    // indexing the copy.
    const std::string wrapped = "<w:body>" + std::string(copy) + "</w:body>";
    const std::vector<ChildElement> elements = child_elements(wrapped);
    const std::string properties_element = "<w:pPr>" + std::string(break_properties) + "</w:pPr>";
    if (!elements.empty() && elements.back().name == "w:p") {
        const ChildElement& last = elements.back();
        const std::size_t offset = std::string_view("<w:body>").size();
        const std::string_view paragraph = std::string_view(wrapped).substr(last.start, last.end - last.start);
        const auto properties = find_child_element(paragraph, "w:pPr");
        const std::string_view properties_text =
            properties ? paragraph.substr(properties->start, properties->end - properties->start) : std::string_view();
        // A last paragraph that already ends a section keeps its own w:sectPr; the break then goes
        // into the added paragraph below.
        if (properties_text.find("<w:sectPr") == npos) {
            out.append(copy.substr(0, last.start - offset));
            const std::string_view start_tag = start_tag_of(paragraph);
            if (start_tag.ends_with("/>")) {
                // A self-closed paragraph has no inside to hold properties: "<w:p/>" is rewritten
                // as "<w:p>", the properties and "</w:p>".
                out.append(start_tag.substr(0, start_tag.size() - 2)).append(">");
                out.append(properties_element).append("</w:p>");
            } else if (!properties) {
                // The schema wants w:pPr as the paragraph's first child, so it goes directly after
                // the start tag.
                out.append(start_tag).append(properties_element).append(paragraph.substr(start_tag.size()));
            } else {
                out.append(paragraph.substr(0, properties->start));
                // The children of w:pPr have a fixed order, so w:sectPr is placed by
                // PPR_CHILD_ORDER and not simply appended.
                out.append(set_property_child(properties_text, "w:pPr", "w:sectPr", break_properties, PPR_CHILD_ORDER));
                out.append(paragraph.substr(properties->end));
            }
            out.append(copy.substr(last.end - offset));
            return;
        }
    }
    // Reached when the copy is empty, ends in something other than a paragraph, such as a table,
    // or ends in a paragraph with its own section break.
    out.append(copy).append("<w:p>").append(properties_element).append("</w:p>");
}

std::string_view field_text(std::string_view text, const FieldNode& node) {
    return text.substr(node.start, node.end - node.start);
}

// Checks that the node's offsets are ordered and within the text, since substr throws on a start
// past the end and a reversed pair would wrap to a huge length.
bool fits(std::string_view text, const FieldNode& node) {
    return node.start <= node.end && node.end <= text.size() &&
           (!node.has_result ||
            (node.start <= node.result_start && node.result_start <= node.result_end && node.result_end <= node.end));
}

}  // namespace

std::optional<std::string> first_run_props(std::string_view text) {
    // Two searches, because a plain "<w:r" would also match "<w:rPr>" and other longer names.
    const std::size_t plain = text.find("<w:r>");
    const std::size_t with_attributes = text.find("<w:r ");
    // A failed search gives npos, the largest value, so the minimum is the earlier match, or npos
    // when neither form occurs.
    const std::size_t start = std::min(plain, with_attributes);
    if (start == npos) return std::nullopt;
    const std::size_t close = text.find("</w:r>", start);
    const std::string rpr = run_properties_of(text.substr(start, close == npos ? npos : close - start));
    if (rpr.empty()) return std::nullopt;
    return rpr;
}

std::optional<std::string> field_value_run_props(std::string_view text, const FieldNode& node) {
    if (node.has_result) {
        const std::string_view result = text.substr(node.result_start, node.result_end - node.result_start);
        // Returns even when that run has no properties: a plain result stays plain and does not
        // pick up the formatting of the field code's runs.
        if (result.find("<w:r>") != npos || result.find("<w:r ") != npos) return first_run_props(result);
    }
    return first_run_props(field_text(text, node));
}

// "a\nb" gives a run for a, a break run and a run for b. An empty value gives no runs, and
// neighbouring breaks give break runs with no empty text run between them.
std::string value_runs_xml(std::string_view value, const std::optional<std::string>& rpr) {
    const std::string_view properties = rpr ? std::string_view(*rpr) : std::string_view();
    std::string runs;
    std::size_t from = 0;
    while (from < value.size()) {
        // A vertical tab is a line break inside a spreadsheet cell.
        const std::size_t end = std::min(value.find_first_of("\n\v", from), value.size());
        if (end > from) runs.append(text_run_xml(value.substr(from, end - from), properties));
        if (end == value.size()) break;
        runs.append("<w:r>").append(properties).append("<w:br/></w:r>");
        from = end + 1;
    }
    return runs;
}

// Copies the text from field to field; `copied` is the end of what has been dealt with so far.
std::string merge_text_for_record(std::string_view text, const FieldTree& tree, MergeCursor& cursor, MergeMode mode) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (const std::size_t index : tree.top_level) {
        const FieldNode& node = tree.nodes[index];
        // A field that is out of range or starts inside text already written is not evaluated; its
        // characters go out with the next plain stretch.
        if (!fits(text, node) || node.start < copied) continue;
        // Evaluated before deciding whether to replace it, because evaluation also updates the
        // cursor: a field whose markup stays may still affect the fields after it.
        const FieldOutcome outcome = evaluate_merge_field(cursor, text, tree, index);
        out.append(text.substr(copied, node.start - copied));
        copied = node.end;
        const std::string_view whole = field_text(text, node);
        const bool replaced_in_merge = mode == MergeMode::Merge && outcome.kind != FieldOutcome::Kind::Keep;
        // A preview can only replace an existing result made of whole elements; cutting through an
        // element would leave broken XML.
        const bool replaced_in_preview =
            mode == MergeMode::Preview && outcome.kind != FieldOutcome::Kind::Keep && node.has_result &&
            is_whole_elements(text.substr(node.result_start, node.result_end - node.result_start));
        if (!(replaced_in_merge || replaced_in_preview) || !is_whole_elements(whole)) {
            out.append(whole);
            continue;
        }
        const std::string runs = value_runs_xml(outcome.text, field_value_run_props(text, node));
        if (mode == MergeMode::Merge) {
            out.append(runs);
        } else {
            // The field's markup before and after its result is written back, so the field can be
            // evaluated again for another row.
            out.append(text.substr(node.start, node.result_start - node.start));
            out.append(runs);
            out.append(text.substr(node.result_end, node.end - node.result_end));
        }
    }
    out.append(text.substr(copied));
    return out;
}

std::expected<std::string, std::string> merge_body_for_recipients(std::string_view document_xml,
                                                                  const Recipients& recipients,
                                                                  const FieldMatches& matches) {
    const LetterParts letter = split_letter(document_xml);
    // Gives the first ticked row at or after `row`. The double bound keeps the lookup valid if the
    // two lists differ in length.
    const auto ticked_from = [&](std::size_t row) -> std::optional<std::size_t> {
        for (; row < recipients.rows.size() && row < recipients.ticks.size(); ++row)
            if (recipients.ticks[row]) return row;
        return std::nullopt;
    };
    std::optional<std::size_t> row = ticked_from(0);
    if (!row) return std::unexpected("No recipients are ticked in the list.");

    // The letter is the same for every copy: its fields are found once.
    const FieldTree tree = scan_fields(letter.content);
    const std::string break_properties = break_section_properties(letter.final_section);
    MergeCursor cursor(recipients, matches);
    const auto ticked = static_cast<std::size_t>(std::count(recipients.ticks.begin(), recipients.ticks.end(), true));
    std::string out;
    // About one letter per ticked row: grown once, not copied at each doubling.
    out.reserve(document_xml.size() + (letter.content.size() + break_properties.size()) * ticked);
    out.append(letter.head);
    std::optional<std::string> previous;  // the last copy kept, waiting for its break
    std::size_t kept = 0;
    while (row) {
        cursor.current_row = row;
        cursor.last_row = row;
        // Numbers the copies kept, not the rows: if the second recipient is skipped, the third
        // still gets 2.
        cursor.sequence = kept + 1;
        cursor.skip = false;
        std::string copy = merge_text_for_record(letter.content, tree, cursor, MergeMode::Merge);
        if (!cursor.skip) {
            // Each kept copy waits until another one follows, so the last gets no break and ends
            // with the letter's final section instead.
            if (previous) append_with_section_break(out, *previous, break_properties);
            previous = std::move(copy);
            ++kept;
        }
        // Continues after the last row the copy used. If a copy begun at row 0 also took row 1,
        // the search goes on from row 2, even when the copy was skipped.
        row = ticked_from(*cursor.last_row + 1);
    }
    if (!previous) return std::unexpected("Every recipient was skipped by a rule.");
    out.append(*previous).append(letter.final_section).append(letter.tail);
    return out;
}

// For a row past the end the cursor is left without a current row. The cursor's skip flag is not
// read here, so a skip rule does not blank the preview.
std::string preview_merge_row(std::string_view document_xml, const Recipients& recipients, const FieldMatches& matches,
                              std::size_t row) {
    MergeCursor cursor(recipients, matches);
    if (row < recipients.rows.size()) {
        cursor.current_row = row;
        cursor.last_row = row;
    }
    return merge_text_for_record(document_xml, scan_fields(document_xml), cursor, MergeMode::Preview);
}

std::expected<SharedBytes, std::string> merged_letters_package(SharedBytes letter_package, std::string_view letter_xml,
                                                               const Recipients& recipients,
                                                               const FieldMatches& matches) {
    // Merging comes first, so a problem with the recipients is reported in its own words before
    // the package is opened.
    auto merged = merge_body_for_recipients(letter_xml, recipients, matches);
    if (!merged) return std::unexpected(std::move(merged.error()));
    constexpr std::string_view kNotMade = "The merged letters could not be made.";
    auto document = Document::open(std::move(letter_package));
    // Only the body is replaced in the opened document, and saving it then carries the other parts
    // along.
    if (!document || !document->body.adopt_xml(*merged)) return std::unexpected(std::string(kNotMade));
    auto saved = document->save_to_bytes();
    if (!saved) return std::unexpected(std::string(kNotMade));
    return *saved;
}

}  // namespace docx
