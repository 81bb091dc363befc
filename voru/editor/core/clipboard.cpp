// Copy, paste and find. The system clipboard holds plain text only; the editor keeps
// what it last copied with its formatting and pastes that whenever the clipboard still
// holds exactly the copied text.

#include "docx/body/block_text.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/table.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/references/bookmarks.hpp"
#include "docx/tables/table_convert.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <variant>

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

// An offset past the end of any block: the rest of it.
constexpr std::size_t kWholeBlock = std::numeric_limits<std::size_t>::max();

// A table that a copy holds whole and a paste puts back; one that ends a section
// would bring its break along, so it is left to a plain paste like other blocks
// kept as written.
bool is_copied_table(const docx::Block& block) {
    const docx::ElementBlock* element = block.element();
    return element && element->table && !element->sectpr;
}

// A table as plain text: a tab between the cells of a row and a line feed between
// rows, so that it reads back as rows; the block's own text when it does not read.
std::string table_rows_text(const docx::Body& container, std::size_t block) {
    const auto rows = docx::table_cell_texts(container.block_xml(block));
    if (!rows) return docx::block_text(*container.blocks[block]);
    std::string text;
    for (std::size_t row = 0; row < rows->size(); ++row) {
        if (row > 0) text += '\n';
        for (std::size_t cell = 0; cell < (*rows)[row].size(); ++cell) {
            if (cell > 0) text += '\t';
            text += (*rows)[row][cell];
        }
    }
    return text;
}

// A pasted table: a block with a table of its own, so that no two blocks of the
// document share one.
docx::BlockPtr copied_table_block(const docx::Block& table) {
    docx::Block block = table.clone_block();
    docx::ElementBlock& element = *std::get<docx::ElementBox>(block.content);
    element.table = std::make_shared<docx::Table>(element.table->clone_table());
    return std::make_shared<const docx::Block>(std::move(block));
}

}  // namespace

std::optional<std::string> Editor::copy_text() const {
    if (!selection_ || selection_->collapsed()) return std::nullopt;
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container) return std::nullopt;
    const Pos start = selection_->start().pos;
    const Pos end = selection_->end().pos;
    std::string text;
    if (container->blocks.empty()) return text;
    const std::size_t last = std::min(end.block, container->blocks.size() - 1);
    for (std::size_t block = start.block; block <= last; ++block) {
        if (block > start.block) text += '\n';
        if (is_copied_table(*container->blocks[block]))
            text += table_rows_text(*container, block);
        else
            text += docx::blocks_text_between(container->blocks, {block, block == start.block ? start.at : 0},
                                              {block, block == end.block ? end.at : kWholeBlock});
    }
    return text;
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
        if (is_copied_table(*container->blocks[block])) {
            copy.paragraphs.push_back({.ppr = {}, .pieces = {}, .table = container->blocks[block]});
            continue;
        }
        const docx::Paragraph* paragraph = container->blocks[block]->paragraph();
        // The copied text holds the text of another block that the copy cannot
        // re-create: a plain paste keeps all of it.
        if (!paragraph) {
            copied_selection_.reset();
            return;
        }
        const std::size_t from = block == start.block ? start.at : 0;
        const std::size_t to = block == end.block ? end.at : docx::runs_char_len(paragraph->runs);
        CopiedParagraph copied{.ppr = copied_paragraph_properties(paragraph->ppr), .pieces = {}, .table = nullptr};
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

    // Starts a new paragraph at the caret, which goes to its start.
    const auto split_at_caret = [&](docx::Body& body) {
        if (body.split_paragraph(caret.pos.block, caret.pos.at)) caret.pos = {caret.pos.block + 1, 0};
    };

    if (copied_selection_ && copied_selection_->text == text) {
        const std::vector<CopiedParagraph>& paragraphs = copied_selection_->paragraphs;
        // A copy within one paragraph holds no paragraph mark: the paragraph it lands
        // in keeps its own style, list and properties.
        const bool brings_marks = paragraphs.size() > 1;
        // Whether the next copied paragraph starts a paragraph of its own: every one
        // but the first, and none right after a table, which already ends one.
        bool new_paragraph = false;
        for (const CopiedParagraph& copied : paragraphs) {
            {
                CellBody body = body_at(caret.cell);
                if (!body) break;
                if (copied.table) {
                    // The table goes between the two parts of the paragraph at the caret.
                    split_at_caret(*body);
                    body->insert_block(caret.pos.block, copied_table_block(*copied.table));
                    ++caret.pos.block;
                    new_paragraph = false;
                } else {
                    if (new_paragraph) split_at_caret(*body);
                    new_paragraph = true;
                    if (brings_marks) docx::replace_paragraph_properties(body->blocks, caret.pos.block, copied.ppr);
                    for (const CopiedPiece& piece : copied.pieces) {
                        const auto inserted = body->insert_text(caret.pos.block, caret.pos.at, piece.text);
                        if (!inserted) continue;
                        docx::set_run_properties(body->blocks, caret.pos.block, inserted->first, inserted->second,
                                                 piece.rpr);
                        caret.pos.at = inserted->second;
                    }
                }
            }
            caret = caret_at(caret).focus;
        }
    } else {
        std::vector<std::string_view> lines;
        for (std::size_t from = 0;;) {
            const std::size_t lf = text.find('\n', from);
            lines.push_back(std::string_view(text).substr(from, lf == std::string::npos ? lf : lf - from));
            if (lf == std::string::npos) break;
            from = lf + 1;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            {
                CellBody body = body_at(caret.cell);
                if (!body) break;
                if (i > 0) split_at_caret(*body);
                if (!lines[i].empty())
                    if (const auto inserted = body->insert_text(caret.pos.block, caret.pos.at, lines[i]))
                        caret.pos.at = inserted->second;
            }
            caret = caret_at(caret).focus;
        }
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
