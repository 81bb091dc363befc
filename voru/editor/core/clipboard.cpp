// Copy, paste and find. The system clipboard holds plain text only; the editor keeps
// what it last copied with its formatting and pastes that whenever the clipboard still
// holds exactly the copied text.

#include "docx/body/block_text.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/references/bookmarks.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>

namespace voru {

namespace {

// Characters `from` to `to` of a UTF-8 text.
std::string char_slice(std::string_view text, std::size_t from, std::size_t to) {
    const std::size_t begin = docx::byte_offset_of_char(text, from);
    const std::size_t end = docx::byte_offset_of_char(text, to);
    return std::string(text.substr(begin, end - begin));
}

// Paragraph properties as a copy keeps them: a section break or a tracked property
// change pasted elsewhere would start a new section or invent a change.
std::string copied_paragraph_properties(std::string_view ppr) {
    std::string kept(ppr);
    for (std::string_view name : {"w:sectPr", "w:pPrChange"}) {
        for (std::string next = docx::remove_child_element(kept, name); next != kept;
             next = docx::remove_child_element(kept, name))
            kept = std::move(next);
    }
    return kept;
}

// CR LF and a lone CR each become LF.
std::string with_lf_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
            continue;
        }
        out.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// Find's case folding: ASCII letters, and from U+00C0 up the simple lowercase mapping.
char32_t folded(char32_t c) {
    if (c < 0xC0) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return docx::simple_lower_case(c);
}

bool is_word_char_for_find(char32_t c) { return c == '_' || docx::is_alphanumeric(c); }

}  // namespace

std::optional<std::string> Editor::copy_text() const {
    if (!selection_ || selection_->collapsed()) return std::nullopt;
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container) return std::nullopt;
    return docx::blocks_text_between(container->blocks, selection_->start().pos, selection_->end().pos);
}

void Editor::clear_clipboard_history() { clipboard_history_.clear(); }

void Editor::set_find_whole_words(bool whole_words) { find_whole_words_ = whole_words; }

void Editor::remember_copied_selection() {
    std::optional<std::string> text = copy_text();
    if (!text) return;
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    const Pos start = selection_->start().pos;
    const Pos end = selection_->end().pos;
    CopiedSelection copy{.text = std::move(*text), .paragraphs = {}};
    for (std::size_t block = start.block; block <= end.block && block < container->blocks.size(); ++block) {
        const docx::Paragraph* paragraph = container->blocks[block]->paragraph();
        // The copied text holds the text of a table or other block that the copy
        // cannot re-create: a plain paste keeps all of it.
        if (!paragraph) {
            copied_selection_.reset();
            return;
        }
        const std::size_t from = block == start.block ? start.at : 0;
        const std::size_t to = block == end.block ? end.at : docx::runs_char_len(paragraph->runs);
        CopiedParagraph copied{.ppr = copied_paragraph_properties(paragraph->ppr), .pieces = {}};
        std::size_t run_start = 0;
        for (const docx::Run& run : paragraph->runs) {
            const std::size_t run_end = run_start + docx::run_char_len(run);
            const std::size_t a = std::max(from, run_start);
            const std::size_t b = std::min(to, run_end);
            if (!run.raw && a < b)
                copied.pieces.push_back({char_slice(run.text, a - run_start, b - run_start), run.rpr.str()});
            run_start = run_end;
        }
        copy.paragraphs.push_back(std::move(copied));
    }
    copied_selection_ = std::move(copy);
}

void Editor::remember_clipboard_text(std::string_view text) {
    if (docx::trim_white_space(text).empty()) return;
    std::erase(clipboard_history_, text);
    clipboard_history_.emplace_front(text);
    if (clipboard_history_.size() > kClipboardHistoryLimit) clipboard_history_.resize(kClipboardHistoryLimit);
}

std::expected<void, std::string> Editor::paste_text(std::string_view pasted) {
    const std::string text = with_lf_line_ends(pasted);
    if (!selection_) return {};
    // Text of one line is tracked; the paragraph marks of more are not.
    const EditKind kind = text.find('\n') == std::string::npos ? EditKind::Text : EditKind::Untracked;
    auto edit = begin_typing(kind, std::nullopt);
    if (!edit) return std::unexpected(std::move(edit.error()));
    Place caret = selection_->focus;
    if (!selection_->collapsed()) {
        const auto start = delete_selection_in(*edit);
        if (!start) return std::unexpected(start.error());
        caret = caret_at(*start).focus;
    }
    caret = caret_at(outside_deletion(document_.body, caret)).focus;

    // Each step starts a new paragraph at the caret (but the first), then adds its
    // content there; `fill` gets the body, the paragraph and the caret offset and
    // gives the offset after what it inserted.
    const auto add_paragraphs = [&](std::size_t count, const auto& fill) {
        for (std::size_t i = 0; i < count; ++i) {
            {
                CellBody body = body_at(caret.cell);
                if (!body) return;
                if (i > 0 && body->split_paragraph(caret.pos.block, caret.pos.at)) caret.pos = {caret.pos.block + 1, 0};
                caret.pos.at = fill(*body, i, caret.pos.block, caret.pos.at);
            }
            caret = caret_at(caret).focus;
        }
    };

    if (copied_selection_ && copied_selection_->text == text) {
        const std::vector<CopiedParagraph>& paragraphs = copied_selection_->paragraphs;
        add_paragraphs(paragraphs.size(), [&](docx::Body& body, std::size_t i, std::size_t block, std::size_t at) {
            docx::replace_paragraph_properties(body.blocks, block, paragraphs[i].ppr);
            for (const CopiedPiece& piece : paragraphs[i].pieces) {
                const auto inserted = body.insert_text(block, at, piece.text);
                if (!inserted) continue;
                docx::set_run_properties(body.blocks, block, inserted->first, inserted->second, piece.rpr);
                at = inserted->second;
            }
            return at;
        });
    } else {
        std::vector<std::string_view> lines;
        for (std::size_t from = 0;;) {
            const std::size_t lf = text.find('\n', from);
            lines.push_back(std::string_view(text).substr(from, lf == std::string::npos ? lf : lf - from));
            if (lf == std::string::npos) break;
            from = lf + 1;
        }
        add_paragraphs(lines.size(), [&](docx::Body& body, std::size_t i, std::size_t block, std::size_t at) {
            if (lines[i].empty()) return at;
            const auto inserted = body.insert_text(block, at, lines[i]);
            return inserted ? inserted->second : at;
        });
    }
    edit->commit(caret_at(caret), kKeepCaretFormatAndCells);
    return {};
}

std::string Editor::selected_text() const {
    if (!selection_ || selection_->collapsed()) return {};
    const Pos start = selection_->start().pos;
    const Pos end = selection_->end().pos;
    if (start.block != end.block) return {};
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container || start.block >= container->blocks.size()) return {};
    return char_slice(docx::block_text(*container->blocks[start.block]), start.at, end.at);
}

std::vector<FindMatch> Editor::find_text(std::string_view needle_text, bool match_case) const {
    std::u32string needle;
    for (std::size_t at = 0; at < needle_text.size();) {
        const char32_t c = docx::next_char_or_replacement(needle_text, at);
        needle.push_back(match_case ? c : folded(c));
    }
    std::vector<FindMatch> matches;
    if (needle.empty()) return matches;
    // Paragraphs kept as written are searched too: their text is on the page.
    for (const ParagraphAddress& address : shown_paragraph_addresses(document_.body)) {
        std::u32string chars = paragraph_chars(document_.body, address.cell, address.block);
        if (chars.size() < needle.size()) continue;
        const docx::Body& container = *container_of(document_.body, address.cell);
        const bool kept_paragraph = !container.blocks[address.block]->paragraph();
        // Text in a tracked deletion is no longer the document's: no match touches it.
        std::vector<std::size_t> deleted_before(chars.size() + 1, 0);
        const std::vector<bool> deleted = deleted_characters(container, address.block);
        for (std::size_t i = 0; i < chars.size(); ++i)
            deleted_before[i + 1] = deleted_before[i] + (i < deleted.size() && deleted[i] ? 1 : 0);
        if (!match_case) std::ranges::transform(chars, chars.begin(), folded);
        const std::u32string_view view(chars);
        for (std::size_t i = 0; i + needle.size() <= chars.size();) {
            const bool bounded =
                !find_whole_words_ ||
                ((i == 0 || !is_word_char_for_find(chars[i - 1])) &&
                 (i + needle.size() == chars.size() || !is_word_char_for_find(chars[i + needle.size()])));
            const bool kept = deleted_before[i + needle.size()] == deleted_before[i];
            if (bounded && kept && view.substr(i, needle.size()) == needle) {
                matches.push_back({address, i, needle.size(), kept_paragraph});
                i += needle.size();
            } else {
                ++i;
            }
        }
    }
    return matches;
}

}  // namespace voru
