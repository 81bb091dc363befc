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

// Where each block, the head, the tail and the final w:sectPr lie in a text just
// written; not exact when some of them cannot be told without parsing it again.
struct WrittenLayout {
    ParsedSource record;
    bool exact = true;
};

// Writes the body's text; with `layout`, also where everything lies in it.
std::string write_body(const Body& body, std::span<const std::pair<std::size_t, std::string>> replacements,
                       WrittenLayout* layout) {
    const std::vector<BlockPtr>& blocks = body.blocks;
    expect_invariant(body.span_index.size() >= blocks.size(), "a body has fewer span entries than blocks");
    const SourceText& text = body.parsed->source;
    const std::vector<SourceSpan>& all_spans = body.spans();
    std::string out;
    out.reserve(text.size() + 256);
    text.append_to(out, 0, body.head_end());
    if (layout) {
        layout->record.head_end = out.size();
        layout->record.spans.reserve(blocks.size());
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SourceSpan* span = body.span_index[i] ? &all_spans.at(*body.span_index[i]) : nullptr;
        const std::size_t gap_start = out.size();
        std::size_t start = gap_start;
        auto append_gap = [&] {
            if (span) text.append_to(out, span->gap_start, span->start - span->gap_start);
            start = out.size();
        };
        auto append_source = [&] {
            text.append_to(out, span->gap_start, span->start - span->gap_start);
            start = out.size();
            text.append_to(out, span->start, span->end - span->start);
        };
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
        } else if (span && !body.block_changed(i)) {
            append_source();
        } else {
            const ElementBlock& element = *blocks[i]->element();
            if (element.raw) {
                // The edit that set the raw text put the block's gap into it.
                if (layout) {
                    const std::size_t at = element.raw->find("<" + element.name);
                    layout->exact = layout->exact && at != std::string::npos;
                    start = out.size() + (at == std::string::npos ? 0 : at);
                }
                out += *element.raw;
            } else {
                expect_invariant(element.table != nullptr, "an element block has nothing to write");
                append_gap();
                out += element.table->to_xml();
            }
        }
        if (layout) layout->record.spans.push_back({blocks[i], gap_start, start, out.size()});
    }
    const std::size_t tail_start = body.tail_start();
    const auto& final = body.final_sectpr();
    // A final w:sectPr that stands before the tail lies in some gap of the text written.
    if (layout) {
        layout->record.tail_start = out.size();
        layout->exact = layout->exact && !(final && final->start < tail_start);
    }
    std::optional<ElementSpan> written_final;
    if (!body.sectpr_override) {
        if (final)
            written_final = ElementSpan{out.size() + final->start - tail_start, out.size() + final->end - tail_start};
        text.append_to(out, tail_start);
    } else if (final && final->start >= tail_start) {
        text.append_to(out, tail_start, final->start - tail_start);
        written_final = ElementSpan{out.size(), out.size() + body.sectpr_override->size()};
        out += *body.sectpr_override;
        text.append_to(out, final->end);
    } else {
        written_final = ElementSpan{out.size(), out.size() + body.sectpr_override->size()};
        out += *body.sectpr_override;
        text.append_to(out, tail_start);
    }
    if (layout) layout->record.final_sectpr = written_final;
    return out;
}

}  // namespace

std::string Body::to_xml(std::span<const std::pair<std::size_t, std::string>> replacements) const {
    return write_body(*this, replacements, nullptr);
}

Body::Written Body::written() const {
    WrittenLayout layout;
    Written written{.text = write_body(*this, {}, &layout), .record = nullptr};
    if (layout.exact) written.record = std::make_shared<ParsedSource>(std::move(layout.record));
    return written;
}

void Body::rebase(std::shared_ptr<const ParsedSource> written) {
    expect_invariant(written && written->spans.size() == blocks.size(), "a body rebased on another body's text");
    parsed = std::move(written);
    span_index = SpanIndex::identity(blocks.size());
    sectpr_override.reset();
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
    if (sectpr_override || !span_index.is_identity(spans().size())) return true;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (block_changed(i)) return true;
    return false;
}

std::optional<std::string> SourceSpan::fresh_xml() const {
    if (const Paragraph* paragraph = block->paragraph()) return paragraph->to_xml();
    return std::nullopt;
}

}  // namespace docx
