// Writes a body back as the text of its part, copying everything that did not change.

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/invariant.hpp"

namespace docx {

namespace {

const std::string* replacement_for(std::span<const std::pair<std::size_t, std::string>> replacements,
                                   std::size_t block) {
    for (const auto& [index, text] : replacements)
        if (index == block) return &text;
    return nullptr;
}

}  // namespace

std::string Body::to_xml(std::span<const std::pair<std::size_t, std::string>> replacements) const {
    expect_invariant(span_index.size() >= blocks.size(), "a body has fewer span entries than blocks");
    const std::string& text = source();
    const std::vector<SourceSpan>& all_spans = spans();
    std::string out;
    out.reserve(text.size() + 256);
    out.append(text, 0, head_end());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SourceSpan* span = span_index[i] ? &all_spans.at(*span_index[i]) : nullptr;
        auto append_gap = [&] {
            if (span) out.append(text, span->gap_start, span->start - span->gap_start);
        };
        if (const std::string* replacement = replacement_for(replacements, i)) {
            append_gap();
            out += *replacement;
        } else if (span && !block_changed(i)) {
            out.append(text, span->gap_start, span->end - span->gap_start);
        } else if (const Paragraph* paragraph = blocks[i]->paragraph()) {
            append_gap();
            out += paragraph->to_xml();
        } else {
            const ElementBlock& element = *blocks[i]->element();
            if (element.raw) {
                // The edit that set the raw text put the block's gap into it.
                out += *element.raw;
            } else {
                expect_invariant(element.table != nullptr, "an element block has nothing to write");
                append_gap();
                out += element.table->to_xml();
            }
        }
    }
    if (!sectpr_override) {
        out.append(text, tail_start());
    } else if (const auto& final = final_sectpr(); final && final->start >= tail_start()) {
        out.append(text, tail_start(), final->start - tail_start());
        out += *sectpr_override;
        out.append(text, final->end);
    } else {
        out += *sectpr_override;
        out.append(text, tail_start());
    }
    return out;
}

bool Body::block_changed(std::size_t i) const {
    expect_invariant(i < blocks.size() && i < span_index.size(), "a block index past the end of the body");
    if (const Paragraph* paragraph = blocks[i]->paragraph()) {
        if (!span_index[i]) return true;
        const std::optional<std::string>& fresh = spans().at(*span_index[i]).fresh_xml;
        if (!fresh) return true;
        const std::string now = paragraph->to_xml();
        return now.size() != fresh->size() || now != *fresh;
    }
    const ElementBlock& element = *blocks[i]->element();
    if (element.raw) return true;
    return element.table && element.table->is_changed();
}

bool Body::is_changed() const {
    if (sectpr_override || span_index.size() != spans().size()) return true;
    for (std::size_t i = 0; i < span_index.size(); ++i)
        if (span_index[i] != i) return true;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (block_changed(i)) return true;
    return false;
}

}  // namespace docx
