// Taking over a new text of the whole part while keeping the blocks that did not
// change, so that their pointers (shared with undo snapshots) and their source spans
// survive edits that are made on the serialized text.

#include "docx/body/body.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

bool is_blank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!is_white_space(next_char(text, at))) return false;
    return true;
}

// A paragraph whose gap holds more than white space (a comment, say) is kept as
// written, gap included, so that the gap is saved with it.
BlockPtr kept_paragraph(const Paragraph& paragraph, std::string_view piece) {
    ElementBlock element;
    element.name = "w:p";
    for (const Run& run : paragraph.runs) element.text += run.text;
    element.runs = clone_runs(paragraph.runs);
    element.ppr = paragraph.ppr;
    element.style = paragraph.style;
    if (auto span = find_child_element(paragraph.ppr, "w:sectPr"))
        element.sectpr = paragraph.ppr.substr(span->start, span->end - span->start);
    element.raw = std::make_shared<const std::string>(piece);
    return std::make_shared<Block>(Block{std::move(element)});
}

}  // namespace

bool Body::adopt_xml(std::string_view text) {
    auto parsed = Body::parse(text);
    if (!parsed) return false;
    // The parse took the text over as it is.
    const std::string_view new_source = text;
    const bool same_frame = !sectpr_override &&
                            new_source.substr(0, parsed->head_end()) == source_between(0, head_end()) &&
                            new_source.substr(parsed->tail_start()) == source_between(tail_start(), source_size());
    if (!same_frame) {
        *this = std::move(*parsed);
        return true;
    }

    const std::size_t old_count = blocks.size();
    const std::size_t new_count = parsed->blocks.size();
    const auto new_piece = [&](std::size_t j) {
        const SourceSpan& span = parsed->spans()[j];
        return new_source.substr(span.gap_start, span.end - span.gap_start);
    };
    const auto new_gap = [&](std::size_t j) {
        const SourceSpan& span = parsed->spans()[j];
        return new_source.substr(span.gap_start, span.start - span.gap_start);
    };
    std::size_t prefix = 0;
    while (prefix < std::min(old_count, new_count) && block_xml_with_gap(prefix) == new_piece(prefix)) ++prefix;
    std::size_t suffix = 0;
    while (suffix < old_count - prefix && suffix < new_count - prefix &&
           block_xml_with_gap(old_count - 1 - suffix) == new_piece(new_count - 1 - suffix))
        ++suffix;

    std::vector<BlockPtr> middle;
    middle.reserve(new_count - suffix - prefix);
    for (std::size_t j = prefix; j < new_count - suffix; ++j) {
        const BlockPtr& block = parsed->blocks[j];
        const bool blank_gap = is_blank(new_gap(j));
        if (const Paragraph* paragraph = block->paragraph()) {
            middle.push_back(blank_gap ? block : kept_paragraph(*paragraph, new_piece(j)));
            continue;
        }
        if (block->element()->table) {
            // A table stays editable: it is written from its cells, so its raw text
            // must not stand in for it. Without a span its gap cannot be written, which
            // loses nothing when the gap is white space; otherwise the new text is
            // taken over whole.
            if (!blank_gap) {
                *this = std::move(*parsed);
                return true;
            }
            middle.push_back(block);
            continue;
        }
        Block copy = block->clone_block();
        std::get<ElementBox>(copy.content)->raw = std::make_shared<const std::string>(new_piece(j));
        middle.push_back(std::make_shared<Block>(std::move(copy)));
    }

    const auto first = static_cast<std::ptrdiff_t>(prefix);
    const auto last = static_cast<std::ptrdiff_t>(old_count - suffix);
    blocks.erase(blocks.begin() + first, blocks.begin() + last);
    blocks.insert(blocks.begin() + first, std::make_move_iterator(middle.begin()),
                  std::make_move_iterator(middle.end()));
    span_index.erase(prefix, old_count - suffix);
    span_index.insert_none(prefix, middle.size());
    // New markup in the text may carry w:ids beyond the counter; never hand them out again.
    next_id = std::max(next_id, parsed->next_id);
    return true;
}

bool Body::replace_blocks_xml(std::span<const std::pair<std::size_t, std::string>> replacements) {
    if (replacements.empty()) return false;
    return adopt_xml(to_xml(replacements));
}

}  // namespace docx
