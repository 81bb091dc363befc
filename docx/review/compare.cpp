// Document comparison: the revised body, block by block, with blocks and words that
// differ from the original written as tracked insertions and deletions.

#include "docx/review/compare.hpp"

#include "docx/body/body.hpp"
#include "docx/body/unused_w_id.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <array>
#include <memory>

namespace docx {

namespace {

enum class Kind { Insert, Delete };

struct State {
    std::string author;  // escaped for an attribute
    std::string date;
    std::uint32_t next_id = 1;
    std::size_t changes = 0;

    std::string attributes(Kind kind) {
        std::string text = kind == Kind::Insert ? "<w:ins" : "<w:del";
        text += " w:id=\"" + std::to_string(next_id++) + "\" w:author=\"" + author + "\" w:date=\"" + date + "\"";
        return text;
    }
    // A w:ins or w:del start tag with the next id, as a run wrapper.
    std::shared_ptr<const std::string> wrapper(Kind kind) {
        return std::make_shared<const std::string>(attributes(kind) + ">");
    }
    // The empty element that marks a paragraph mark or a table row as inserted or deleted.
    std::string mark(Kind kind) { return attributes(kind) + "/>"; }
};

std::string paragraph_key(const Paragraph& paragraph) {
    std::string key;
    for (const Run& run : paragraph.runs) key += run.text;
    return key;
}

// The text two blocks are compared by: a paragraph's run texts (deleted ones too), or
// an element's display text.
std::string block_key(const Block& block) {
    if (const ElementBlock* element = block.element()) return element->text;
    return paragraph_key(*block.paragraph());
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Raw XML of the original shown as deleted: its text and field instructions become
// their deleted forms.
std::string as_deleted_xml(std::string xml) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> renames = {{
        {"<w:t>", "<w:delText>"},
        {"<w:t ", "<w:delText "},
        {"</w:t>", "</w:delText>"},
        {"<w:instrText>", "<w:delInstrText>"},
        {"<w:instrText ", "<w:delInstrText "},
        {"</w:instrText>", "</w:delInstrText>"},
    }};
    for (const auto& [from, to] : renames) xml = replace_all(std::move(xml), from, to);
    return xml;
}

// Whether raw XML of the original points into the original package (a relationship
// id) or at its comments: such objects would resolve against the revised package.
bool refers_to_package(std::string_view xml) {
    return xml.find(" r:") != std::string_view::npos || xml.find("<w:comment") != std::string_view::npos;
}

// A run of the original, or bytes [from, to) of its text, shown as deleted. Objects
// that point into the original package keep only their text.
void append_deleted(std::vector<Run>& out, const Run& run, std::size_t from, std::size_t to,
                    const std::shared_ptr<const std::string>& wrapper) {
    if (run.wrapper && is_deletion_wrapper(*run.wrapper)) return;  // already deleted in the original
    Run piece;
    piece.wrapper = wrapper;
    if (run.raw && !refers_to_package(*run.raw)) {
        piece.text = run.text;
        piece.raw = as_deleted_xml(std::string(*run.raw));
    } else if (run.raw) {
        piece.text = replace_all(run.text, kObjectReplacement, "");
        piece.rpr = run.rpr;
        if (piece.text.empty()) return;
    } else {
        piece.start_tag = run.start_tag;
        piece.rpr = run.rpr;
        piece.text = run.text.substr(from, to - from);
    }
    out.push_back(std::move(piece));
}

// A run of the revised paragraph, or bytes [from, to) of its text; `wrapper` is given to
// a run that is not in a tracked change already.
void append_kept(std::vector<Run>& out, const Run& run, std::size_t from, std::size_t to,
                 const std::shared_ptr<const std::string>& wrapper) {
    Run piece = run;
    if (!run.raw) piece.text = run.text.substr(from, to - from);
    if (!piece.wrapper) piece.wrapper = wrapper;
    out.push_back(std::move(piece));
}

// Walks a paragraph's runs by byte offsets of its key.
struct RunCursor {
    const std::vector<Run>& runs;
    std::size_t run = 0;
    std::size_t offset = 0;  // within the current run's text
    std::size_t pos = 0;  // within the key

    // Hands the runs and run pieces before key offset `upto` (all remaining ones with
    // `to_end`) to `take`. A run with raw content goes whole.
    template <class Take>
    void advance(std::size_t upto, bool to_end, Take&& take) {
        while (run < runs.size() && (to_end || pos < upto)) {
            const Run& current = runs[run];
            const std::size_t rest = current.text.size() - offset;
            const std::size_t length = current.raw || to_end ? rest : std::min(rest, upto - pos);
            take(current, offset, offset + length);
            pos += length;
            offset += length;
            if (offset == current.text.size()) {
                offset = 0;
                ++run;
            }
        }
        // Empty runs (bookmarks, empty text) at this point go with what came before.
        while (!to_end && run < runs.size() && offset == 0 && runs[run].text.empty() && pos <= upto && pos > 0) {
            take(runs[run], 0, 0);
            ++run;
        }
    }
};

// The paragraph-mark properties with `mark` first in their w:rPr.
std::string with_mark(std::string_view ppr, std::string_view mark) {
    const std::string element = std::string("<w:rPr>") + std::string(mark) + "</w:rPr>";
    if (ppr.empty()) return "<w:pPr>" + element + "</w:pPr>";
    std::string out = expand_empty_element(ppr, "w:pPr");
    if (const auto rpr = find_element_span(out, "w:rPr")) {
        std::string rpr_text = expand_empty_element(out.substr(rpr->start, rpr->end - rpr->start), "w:rPr");
        rpr_text.insert(start_tag_of(rpr_text).size(), mark);
        out.replace(rpr->start, rpr->end - rpr->start, rpr_text);
        return out;
    }
    // The w:rPr goes before a section break and a property change, which end a w:pPr.
    std::size_t at = out.rfind("</w:pPr>");
    for (std::string_view later : {"w:sectPr", "w:pPrChange"})
        if (const auto span = find_element_span(out, later)) at = std::min(at, span->start);
    out.insert(at, element);
    return out;
}

std::string open_start_tag(std::string tag) {
    if (tag.ends_with("/>")) tag.replace(tag.size() - 2, 2, ">");
    return tag;
}

// A whole paragraph shown as inserted (from the revised text) or deleted (from the original).
std::string mark_paragraph(State& state, const Paragraph& paragraph, Kind kind) {
    Paragraph marked;
    marked.start_tag = open_start_tag(paragraph.start_tag.str());
    marked.ppr = with_mark(paragraph.ppr, state.mark(kind));
    const auto wrapper = state.wrapper(kind);
    for (const Run& run : paragraph.runs) {
        if (kind == Kind::Delete)
            append_deleted(marked.runs, run, 0, run.text.size(), wrapper);
        else
            append_kept(marked.runs, run, 0, run.text.size(), wrapper);
    }
    return marked.to_xml();
}

// A w:p element's text shown as wholly inserted or deleted.
std::string mark_paragraph_xml(State& state, std::string_view xml, Kind kind) {
    auto body = Body::parse(fragment_document(xml));
    if (body && body->blocks.size() == 1) {
        if (const Paragraph* paragraph = body->blocks[0]->paragraph()) return mark_paragraph(state, *paragraph, kind);
        const ElementBlock& element = *body->blocks[0]->element();
        if (kind == Kind::Delete) {
            // What the original shows, as plain runs: nothing of it can point into
            // the original package.
            Paragraph shown;
            shown.ppr = element.ppr;
            shown.runs = element.runs;
            return mark_paragraph(state, shown, kind);
        }
    }
    // A paragraph of the revised text that is kept as written: its content goes into
    // one insertion after its properties.
    const std::string_view start_tag = start_tag_of(xml);
    if (start_tag.size() == xml.size() || start_tag.ends_with("/>"))
        return open_start_tag(std::string(start_tag)) + with_mark({}, state.mark(kind)) + "</w:p>";
    std::string_view content = xml.substr(start_tag.size());
    const std::size_t close = content.rfind("</w:p>");
    if (close != std::string_view::npos) content = content.substr(0, close);
    std::string_view ppr;
    if (content.starts_with("<w:pPr")) {
        ppr = content.substr(0, element_end(content, 0, "w:pPr"));
        content.remove_prefix(ppr.size());
    }
    std::string out(start_tag);
    out += with_mark(ppr, state.mark(kind));
    out += *state.wrapper(kind);
    out += content;
    out += kind == Kind::Insert ? "</w:ins>" : "</w:del>";
    return out + "</w:p>";
}

bool starts_element(std::string_view text, std::size_t at, std::string_view name) {
    if (text.substr(at, name.size() + 1) != "<" + std::string(name)) return false;
    const std::size_t after = at + name.size() + 1;
    return after < text.size() && (is_xml_space(text[after]) || text[after] == '>' || text[after] == '/');
}

std::size_t skip_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_xml_space(text[at])) ++at;
    return at;
}

// The place for a row's change mark: in its w:trPr before a property change (a
// w:trPr made for it when there is none), returned as (offset, text to insert,
// length replaced).
struct Insertion {
    std::size_t at = 0;
    std::size_t replaced = 0;
    std::string text;
};
Insertion row_mark(std::string_view xml, std::size_t after_tag, std::string mark) {
    std::size_t at = skip_space(xml, after_tag);
    if (starts_element(xml, at, "w:tblPrEx")) at = skip_space(xml, element_end(xml, at, "w:tblPrEx"));
    if (!starts_element(xml, at, "w:trPr")) return {at, 0, "<w:trPr>" + mark + "</w:trPr>"};
    const std::size_t end = element_end(xml, at, "w:trPr");
    const std::string_view trpr = xml.substr(at, end - at);
    if (trpr.ends_with("/>") && start_tag_of(trpr).size() == trpr.size())
        return {at, trpr.size(), std::string(trpr.substr(0, trpr.size() - 2)) + ">" + mark + "</w:trPr>"};
    std::size_t place = trpr.rfind("</w:trPr>");
    if (const auto change = find_element_span(trpr, "w:trPrChange")) place = std::min(place, change->start);
    return {at + place, 0, std::move(mark)};
}

// Any other block (a table, a content control) shown as wholly inserted or deleted:
// each table row gets a row mark and each paragraph is marked whole. Empty when a
// deleted block has nothing to show.
std::string mark_element(State& state, std::string_view xml, Kind kind) {
    std::string out;
    std::size_t copied = 0;
    bool marked = false;
    for (const XmlToken& token : xml_tokens(xml)) {
        if (token.start < copied) continue;
        if ((token.kind == XmlTokenKind::StartTag || token.kind == XmlTokenKind::EmptyTag) && token.name == "w:p") {
            const std::size_t end = element_end(xml, token.start, "w:p");
            out.append(xml, copied, token.start - copied);
            out += mark_paragraph_xml(state, xml.substr(token.start, end - token.start), kind);
            copied = end;
            marked = true;
        } else if (token.kind == XmlTokenKind::StartTag && token.name == "w:tr") {
            const Insertion insertion = row_mark(xml, token.end, state.mark(kind));
            out.append(xml, copied, insertion.at - copied);
            out += insertion.text;
            copied = insertion.at + insertion.replaced;
            marked = true;
        }
    }
    if (!marked && kind == Kind::Delete) return {};
    out.append(xml, copied);
    return out;
}

std::string mark_block(State& state, const Body& body, std::size_t i, Kind kind) {
    const Block& block = *body.blocks[i];
    if (const Paragraph* paragraph = block.paragraph()) return mark_paragraph(state, *paragraph, kind);
    const std::string xml = body.block_xml(i);
    if (block.element()->name == "w:p") return mark_paragraph_xml(state, xml, kind);
    return mark_element(state, xml, kind);
}

// Byte offset of token `k` in its key (the key's length past the last).
std::size_t token_offset(std::span<const std::string_view> tokens, std::string_view key, std::size_t k) {
    return k < tokens.size() ? static_cast<std::size_t>(tokens[k].data() - key.data()) : key.size();
}

// A pair of differing paragraphs as one: the revised paragraph's runs, with the words
// only in the original deleted and the words only in the revised one inserted.
std::string diff_paragraph(State& state, const Paragraph& original, const Paragraph& revised) {
    const std::string old_key = paragraph_key(original);
    const std::string new_key = paragraph_key(revised);
    const std::vector<std::string_view> a = word_tokens(old_key);
    const std::vector<std::string_view> b = word_tokens(new_key);
    Paragraph out;
    out.start_tag = open_start_tag(revised.start_tag.str());
    out.ppr = revised.ppr;
    RunCursor old_runs{original.runs};
    RunCursor new_runs{revised.runs};
    const std::shared_ptr<const std::string> unchanged;
    auto keep = [&](const std::shared_ptr<const std::string>& wrapper) {
        return [&out, wrapper](const Run& run, std::size_t from, std::size_t to) {
            append_kept(out.runs, run, from, to, wrapper);
        };
    };
    auto skip = [](const Run&, std::size_t, std::size_t) {};
    std::size_t ai = 0;
    std::size_t bi = 0;
    // The unmatched tokens up to (x, y), after the matched ones before them.
    auto gap = [&](std::size_t x, std::size_t y) {
        if (ai == x && bi == y) return;
        new_runs.advance(token_offset(b, new_key, bi), false, keep(unchanged));
        old_runs.advance(token_offset(a, old_key, ai), false, skip);
        if (ai < x) {
            const auto wrapper = state.wrapper(Kind::Delete);
            old_runs.advance(token_offset(a, old_key, x), false, [&](const Run& run, std::size_t from, std::size_t to) {
                append_deleted(out.runs, run, from, to, wrapper);
            });
        }
        if (bi < y) new_runs.advance(token_offset(b, new_key, y), false, keep(state.wrapper(Kind::Insert)));
        ai = x;
        bi = y;
    };
    for (const auto& [x, y] : lcs_pairs(a, b)) {
        gap(x, y);
        ai = x + 1;
        bi = y + 1;
    }
    gap(a.size(), b.size());
    new_runs.advance(new_key.size(), true, keep(unchanged));
    return out.to_xml();
}

// The blocks between two matched pairs: paired paragraphs diffed word by word, every
// other block marked whole.
void diff_block_gap(State& state, std::string& out, const Body& original, const Body& revised, std::size_t& i,
                    std::size_t end_i, std::size_t& j, std::size_t end_j) {
    for (; i < end_i && j < end_j; ++i, ++j) {
        const Paragraph* old_paragraph = original.blocks[i]->paragraph();
        const Paragraph* new_paragraph = revised.blocks[j]->paragraph();
        if (old_paragraph && new_paragraph) {
            out += diff_paragraph(state, *old_paragraph, *new_paragraph);
            state.changes += 1;
        } else {
            out += mark_block(state, original, i, Kind::Delete);
            out += mark_block(state, revised, j, Kind::Insert);
            state.changes += 2;
        }
    }
    for (; i < end_i; ++i, ++state.changes) out += mark_block(state, original, i, Kind::Delete);
    for (; j < end_j; ++j, ++state.changes) out += mark_block(state, revised, j, Kind::Insert);
}

}  // namespace

std::expected<Comparison, std::string> compare_documents(std::string_view original_xml, std::string_view revised_xml,
                                                         std::string_view author, std::string_view date) {
    auto original = Body::parse(original_xml);
    if (!original) return std::unexpected("The original could not be read.");
    auto revised = Body::parse(revised_xml);
    if (!revised) return std::unexpected("The revised document could not be read.");

    std::vector<std::string> old_keys;
    std::vector<std::string> new_keys;
    for (const BlockPtr& block : original->blocks) old_keys.push_back(block_key(*block));
    for (const BlockPtr& block : revised->blocks) new_keys.push_back(block_key(*block));
    const std::vector<std::string_view> old_views(old_keys.begin(), old_keys.end());
    const std::vector<std::string_view> new_views(new_keys.begin(), new_keys.end());

    // Ids go above those of both texts: deleted content of the original keeps its own.
    const std::array<std::string_view, 2> texts{original_xml, revised_xml};
    State state{escape_xml_attribute(author), escape_xml_attribute(date), next_unused_w_id(texts, 1)};
    std::string body;
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [x, y] : lcs_pairs(old_views, new_views)) {
        diff_block_gap(state, body, *original, *revised, i, x, j, y);
        body += revised->block_xml(y);
        i = x + 1;
        j = y + 1;
    }
    diff_block_gap(state, body, *original, *revised, i, original->blocks.size(), j, revised->blocks.size());

    // The revised text around its blocks stays as it was: the root, the body start
    // tag, and the final section properties with the closing tags.
    const SourceText& source = revised->parsed->source;
    Comparison result;
    result.xml.reserve(revised->head_end() + body.size() + source.size() - revised->tail_start());
    source.append_to(result.xml, 0, revised->head_end());
    result.xml += body;
    source.append_to(result.xml, revised->tail_start());
    result.changes = state.changes;
    return result;
}

}  // namespace docx
