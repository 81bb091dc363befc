/*
 * Changes the case of the selected text, or of the word at a collapsed caret, without altering the
 * number of characters. change_case computes the new characters of each selected paragraph with
 * mapped_chars and puts them back run by run with write_chars, all inside one transaction.
 * cycle_change_case only looks at the selected text to pick the next mode and then calls
 * change_case. Both rest on case_map_char being one to one, since the offsets of ranges and runs
 * must still fit afterwards.
 */
#include "voru/editor/format/characters/change_case.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/text/word_boundaries.hpp"

#include <algorithm>
#include <string>
#include <variant>

namespace voru {

namespace {

enum class CaseMode : std::uint8_t { Upper, Lower, Capitalise, Toggle, Sentence };

CaseMode case_mode(std::string_view mode) {
    if (mode == "upper") return CaseMode::Upper;
    if (mode == "lower") return CaseMode::Lower;
    if (mode == "capitalise") return CaseMode::Capitalise;
    if (mode == "toggle") return CaseMode::Toggle;
    // Any other string, not just one naming the mode, gives sentence case.
    return CaseMode::Sentence;
}

// A word starts where the character before it is neither a letter, a digit nor an
// apostrophe, so the letter after the apostrophe of "o'neil" does not.
bool is_word_start(std::u32string_view chars, std::size_t i) {
    if (i == 0) return true;
    const char32_t before = chars[i - 1];
    return !(docx::is_alphanumeric(before) || before == U'\'' || before == U'\u2019');
}

bool ends_sentence(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }

// The paragraph's characters with those in [from, to) changed to the mode's case.
std::u32string mapped_chars(std::u32string chars, std::size_t from, std::size_t to, CaseMode mode) {
    // Decisions are read from this untouched copy while `chars` is overwritten. The caller must
    // keep `to` within the text, as the index is not checked.
    const std::u32string original = chars;
    // Each range begins as a sentence start, whatever lies before `from`.
    bool sentence_start = true;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = original[i];
        switch (mode) {
            case CaseMode::Upper:
                chars[i] = case_map_char(c, true);
                break;
            case CaseMode::Lower:
                chars[i] = case_map_char(c, false);
                break;
            case CaseMode::Capitalise:
                // The look back may reach before `from`: with only "ELL" of "HELLO" selected, the
                // E follows a letter and becomes lower case, giving "HellO" with the H untouched.
                chars[i] = case_map_char(c, is_word_start(original, i));
                break;
            case CaseMode::Toggle:
                chars[i] = case_map_char(c, docx::is_lower_case(c));
                break;
            case CaseMode::Sentence:
                // Spaces, digits and quotes leave the flag set, so in "one. 2 two" the capital
                // goes to the "t" of "two".
                if (sentence_start && docx::is_alphabetic(c)) {
                    chars[i] = case_map_char(c, true);
                    sentence_start = false;
                } else {
                    chars[i] = case_map_char(c, false);
                }
                break;
        }
        if (ends_sentence(c)) sentence_start = true;
    }
    return chars;
}

// Puts the changed characters into the text runs they fall in; raw runs keep their
// content. Run boundaries and formatting stay as they are.
void write_chars(std::vector<docx::Run>& runs, std::u32string_view chars, std::size_t from, std::size_t to) {
    // Counts characters, not bytes, and counts raw and skipped runs as well, so it stays in step
    // with the paragraph offsets. For runs "abc" and "def" with the range [2, 4), the first run
    // covers [0, 3) and changes its "c", the second covers [3, 6) and changes its "d".
    std::size_t position = 0;
    for (docx::Run& run : runs) {
        const std::size_t length = docx::char_count(run.text);
        const std::size_t start = position;
        position += length;
        if (run.raw || position <= from || start >= to) continue;
        std::string text;
        text.reserve(run.text.size());
        std::size_t index = start;
        // `at` moves in bytes and `index` in characters. Characters outside the range are copied
        // as their original bytes rather than encoded again.
        for (std::size_t at = 0; at < run.text.size(); ++index) {
            const std::size_t char_start = at;
            docx::next_char_or_replacement(run.text, at);
            if (index >= from && index < to && index < chars.size())
                docx::append_utf8(text, chars[index]);
            else
                text.append(run.text, char_start, at - char_start);
        }
        run.text = std::move(text);
    }
}

}  // namespace

char32_t case_map_char(char32_t c, bool upper) {
    if (c < 0x80) {
        if (upper && c >= U'a' && c <= U'z') return c - 0x20;
        if (!upper && c >= U'A' && c <= U'Z') return c + 0x20;
        return c;
    }
    // Surrogates and values beyond the Unicode range have no valid UTF-8 form, so they are
    // returned before the encoding below.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return c;
    std::string text;
    docx::append_utf8(text, c);
    const std::string mapped = upper ? docx::upper_case(text) : docx::lower_case(text);
    if (mapped.empty()) return c;
    std::size_t at = 0;
    const char32_t first = docx::next_char_or_replacement(mapped, at);
    // A mapping that gives more than one character is refused: if ß became "SS", `at` would be 1
    // and the size 2, and ß would be returned.
    return at == mapped.size() ? first : c;
}

void select_word_at_caret(Editor& editor) {
    if (!editor.selection()) return;
    const Place focus = editor.selection()->focus;
    const std::u32string chars = paragraph_chars(editor.document().body, focus.cell, focus.pos.block);
    const std::size_t at = std::min(focus.pos.at, chars.size());
    // Either neighbour is enough, so a caret at the start, inside or at the end of a word selects
    // it: in "foo bar" offset 3 gives [0, 3). With no word on either side the selection is left
    // alone.
    const bool word_after = at < chars.size() && is_word_character(chars[at]);
    const bool word_before = at > 0 && is_word_character(chars[at - 1]);
    if (!word_after && !word_before) return;
    std::size_t start = at;
    while (start > 0 && is_word_character(chars[start - 1])) --start;
    std::size_t end = at;
    while (end < chars.size() && is_word_character(chars[end])) ++end;
    editor.place_selection(Selection{{focus.cell, {focus.pos.block, start}}, {focus.cell, {focus.pos.block, end}}});
}

void change_case(Editor& editor, std::string_view mode) {
    if (!editor.selection()) return;
    if (editor.selection()->collapsed() && !editor.cell_range()) select_word_at_caret(editor);
    const std::vector<Editor::SelectedRange> ranges = editor.selection_ranges();
    // Leaves before a transaction is opened when there is no character to change.
    if (std::ranges::none_of(ranges, [](const auto& range) { return range.from < range.to; })) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const CaseMode kind = case_mode(mode);
    {
        // The body of the cell (or the body) the ranges reach now: ranges of a cell range
        // lie in many cells.
        CellBody container;
        std::optional<CellRef> container_cell;
        for (const Editor::SelectedRange& range : ranges) {
            if (range.from >= range.to) continue;
            const ParagraphAddress& address = range.paragraph;
            const std::u32string chars = paragraph_chars(editor.document().body, address.cell, address.block);
            const std::size_t to = std::min(range.to, chars.size());
            const std::u32string changed = mapped_chars(chars, range.from, to, kind);
            // Paragraphs already in the wanted case are passed over before a writable body is
            // requested for them.
            if (changed == chars) continue;
            // Ranges in the same cell share one writable body. The `!container` test is needed for
            // the first range in the document body: its cell is empty and so equals the initial
            // container_cell.
            if (!container || container_cell != address.cell) {
                container = WritableDocument::body_at(editor, address.cell);
                container_cell = address.cell;
            }
            if (!container || address.block >= container->blocks.size() ||
                !container->blocks[address.block]->paragraph())
                continue;
            // std::get throws for a block of another kind, which the paragraph() test above has
            // ruled out.
            docx::Block& block = docx::Block::make_mut(container->blocks[address.block]);
            write_chars(std::get<docx::Paragraph>(block.content).runs, changed, range.from, to);
        }
    }
    // The inner scope has closed, so `container` is gone before the commit runs.
    edit->commit(kKeepCaretFormatAndCells);
}

void cycle_change_case(Editor& editor) {
    if (!editor.selection()) return;
    // Widening the selection here lets the text below be examined; change_case then finds it no
    // longer collapsed and works on the same word.
    if (editor.selection()->collapsed() && !editor.cell_range()) select_word_at_caret(editor);
    // Joins all ranges without separators, which is enough because the text is only compared with
    // its own mappings.
    std::u32string text;
    for (const Editor::SelectedRange& range : editor.selection_ranges()) {
        const std::u32string chars =
            paragraph_chars(editor.document().body, range.paragraph.cell, range.paragraph.block);
        const std::size_t to = std::min(range.to, chars.size());
        if (range.from < to) text.append(chars, range.from, to - range.from);
    }
    if (std::ranges::none_of(text, [](char32_t c) { return docx::is_alphabetic(c); })) return;
    // Compared with what this command can write, one character for one, so that text
    // holding ß still comes round to lower case after upper case.
    auto mapped = [&](bool upper) {
        std::u32string out = text;
        for (char32_t& c : out) c = case_map_char(c, upper);
        return out;
    };
    // "hello World" matches neither mapping and goes to "HELLO WORLD", then "hello world", then
    // "Hello World", then upper case again. The upper case test comes first, so a lone "A" goes to
    // "a" and back through capitalise.
    if (text == mapped(true))
        change_case(editor, "lower");
    else if (text == mapped(false))
        change_case(editor, "capitalise");
    else
        change_case(editor, "upper");
}

}  // namespace voru
