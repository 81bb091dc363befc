// Writes a body back as the text of its part, copying everything that did not change.

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/invariant.hpp"

namespace docx {

namespace {

// What a paragraph that no longer is its parsed block writes: none when it still
// serializes as the parsed paragraph did, so that its source text is kept; else its
// new XML. Only such a paragraph, and the one it replaced, are serialized.
std::optional<std::string> changed_paragraph_xml(const Paragraph& paragraph, const SourceSpan* span) {
    std::string now = paragraph.to_xml();
    if (span) {
        if (const Paragraph* parsed = span->block->paragraph()) {
            const std::string fresh = parsed->to_xml();
            if (now.size() == fresh.size() && now == fresh) return std::nullopt;
        }
    }
    return now;
}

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
        auto append_source = [&] { out.append(text, span->gap_start, span->end - span->gap_start); };
        if (const std::string* replacement = replacement_for(replacements, i)) {
            append_gap();
            out += *replacement;
        } else if (span && blocks[i] == span->block) {
            append_source();
        } else if (const Paragraph* paragraph = blocks[i]->paragraph()) {
            if (auto xml = changed_paragraph_xml(*paragraph, span)) {
                append_gap();
                out += *xml;
            } else {
                append_source();
            }
        } else if (span && !block_changed(i)) {
            append_source();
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
    const SourceSpan* span = span_index[i] ? &spans().at(*span_index[i]) : nullptr;
    if (span && blocks[i] == span->block) return false;
    if (const Paragraph* paragraph = blocks[i]->paragraph()) return changed_paragraph_xml(*paragraph, span).has_value();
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

std::optional<std::string> SourceSpan::fresh_xml() const {
    if (const Paragraph* paragraph = block->paragraph()) return paragraph->to_xml();
    return std::nullopt;
}

}  // namespace docx
