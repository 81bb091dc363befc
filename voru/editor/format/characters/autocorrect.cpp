#include "voru/editor/format/characters/autocorrect.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/text/autocorrect_rules.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"
#include "voru/editor/text/utf32_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace voru {

namespace {

struct Symbol {
    std::u32string_view typed;
    std::u32string_view symbol;
    AutoCorrectSwitch gate;
};

constexpr std::array<Symbol, 14> kSymbols = {{
    {U"(tm)", U"\u2122", AutoCorrectSwitch::Replacements},
    {U"(TM)", U"\u2122", AutoCorrectSwitch::Replacements},
    {U"(c)", U"\u00A9", AutoCorrectSwitch::Replacements},
    {U"(C)", U"\u00A9", AutoCorrectSwitch::Replacements},
    {U"(r)", U"\u00AE", AutoCorrectSwitch::Replacements},
    {U"(R)", U"\u00AE", AutoCorrectSwitch::Replacements},
    {U"-->", U"\u2192", AutoCorrectSwitch::Replacements},
    {U"<--", U"\u2190", AutoCorrectSwitch::Replacements},
    {U"==>", U"\u21D2", AutoCorrectSwitch::Replacements},
    {U"<==", U"\u21D0", AutoCorrectSwitch::Replacements},
    {U"<=>", U"\u21D4", AutoCorrectSwitch::Replacements},
    {U"1/2", U"\u00BD", AutoCorrectSwitch::Fractions},
    {U"1/4", U"\u00BC", AutoCorrectSwitch::Fractions},
    {U"3/4", U"\u00BE", AutoCorrectSwitch::Fractions},
}};

std::optional<std::u32string_view> symbol_for(std::u32string_view word, const AutoCorrectSwitches& switches) {
    for (const Symbol& symbol : kSymbols)
        if (symbol.typed == word && switch_on(switches, symbol.gate)) return symbol.symbol;
    return std::nullopt;
}

// Web and mail addresses and paths are left as they were typed.
bool looks_like_address(std::u32string_view word) {
    if (word.find_first_of(U"/@\\") != std::u32string_view::npos) return true;
    return docx::lower_case(utf8_of(word)).find("www.") != std::string::npos;
}

// Whether the characters [start, end) of a paragraph hold only plain text, with no
// content kept as written (field markers, objects) inside or at either edge: deleting
// there could take a field's markers with the text and break the field.
bool only_plain_text(const Editor& editor, const ParagraphAddress& paragraph, std::size_t start, std::size_t end) {
    const docx::Body* container = container_of(editor.document().body, paragraph.cell);
    if (!container || paragraph.block >= container->blocks.size()) return false;
    const docx::Paragraph* text = container->blocks[paragraph.block]->paragraph();
    if (!text) return false;
    std::size_t offset = 0;
    for (const docx::Run& run : text->runs) {
        const std::size_t length = docx::char_count(run.text);
        if (run.raw && offset <= end && start <= offset + length) return false;
        offset += length;
    }
    return true;
}

// The word just finished: its characters [start, start + text.size()) of the paragraph.
struct FinishedWord {
    std::size_t start = 0;
    std::u32string_view text;
};

// Replaces only what differs between the old characters and the new ones, so the
// formatting of the unchanged ones stays.
void replace_changed_middle(Editor& editor, const CaretTextContext& context, std::size_t start,
                            std::u32string_view old_text, std::u32string_view new_text) {
    const std::size_t shorter = std::min(old_text.size(), new_text.size());
    std::size_t same_start = 0;
    while (same_start < shorter && old_text[same_start] == new_text[same_start]) ++same_start;
    std::size_t same_end = 0;
    while (same_end < shorter - same_start &&
           old_text[old_text.size() - 1 - same_end] == new_text[new_text.size() - 1 - same_end])
        ++same_end;
    replace_text_range(editor, {context.caret.cell, context.caret.pos.block}, start + same_start,
                       start + old_text.size() - same_end,
                       utf8_of(new_text.substr(same_start, new_text.size() - same_start - same_end)),
                       context.caret.pos.at);
}

// " - " or " -- " between a letter or digit and the word becomes " – ".
bool set_en_dash(Editor& editor, const CaretTextContext& context, const FinishedWord& word) {
    const std::u32string_view prefix = std::u32string_view(context.before).substr(0, word.start);
    const std::size_t m = prefix.size();
    const auto dash = [&](std::size_t from, std::size_t to) {
        replace_changed_middle(editor, context, from, prefix.substr(from, to - from), U"\u2013");
        return true;
    };
    if (m >= 5 && prefix.ends_with(U" -- ") && docx::is_alphanumeric(prefix[m - 5])) return dash(m - 3, m - 1);
    if (m >= 4 && prefix.ends_with(U" - ") && docx::is_alphanumeric(prefix[m - 4])) return dash(m - 2, m - 1);
    return false;
}

// The suffix a number's ordinal takes: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st.
std::u32string_view ordinal_suffix(std::uint64_t number) {
    if (const std::uint64_t tens = number % 100; tens >= 11 && tens <= 13) return U"th";
    switch (number % 10) {
        case 1: return U"st";
        case 2: return U"nd";
        case 3: return U"rd";
        default: return U"th";
    }
}

// A number with the right ordinal suffix gets its suffix raised (or lowered again).
void raise_ordinal_suffix(Editor& editor, const CaretTextContext& context, const FinishedWord& word) {
    if (word.text.size() < 3) return;
    const std::u32string_view digits = word.text.substr(0, word.text.size() - 2);
    if (!std::ranges::all_of(digits, [](char32_t c) { return c >= U'0' && c <= U'9'; })) return;
    const std::string number_text = utf8_of(digits);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
    if (error != std::errc() || end != number_text.data() + number_text.size()) return;
    if (word.text.substr(digits.size()) != ordinal_suffix(number)) return;

    const std::size_t suffix_end = word.start + word.text.size();
    if (!only_plain_text(editor, {context.caret.cell, context.caret.pos.block}, suffix_end - 2, suffix_end)) return;
    editor.set_caret({context.caret.cell, {context.caret.pos.block, suffix_end - 2}}, false);
    editor.set_caret({context.caret.cell, {context.caret.pos.block, suffix_end}}, true);
    const bool raised = editor.run_flag_active(docx::RunToggle::Superscript);
    const std::uint64_t revision = editor.revision();
    editor.apply_run_format({docx::RunFormatChange::Toggle{docx::RunToggle::Superscript, !raised}});
    // The correction's undo step brings back the caret where typing left it.
    if (editor.revision() != revision) editor.set_undo_caret(context.caret);
    editor.select({context.caret, context.caret});
}

std::optional<std::size_t> length_of(const Editor& editor, const ParagraphAddress& paragraph) {
    const docx::Body* container = container_of(editor.document().body, paragraph.cell);
    return container ? paragraph_length(*container, paragraph.block) : std::nullopt;
}

}  // namespace

bool ends_word(char32_t c) {
    return c == U' ' || c == U'.' || c == U',' || c == U';' || c == U':' || c == U'!' || c == U'?' || c == U')';
}

std::optional<CaretTextContext> caret_text_context(const Editor& editor) {
    if (!editor.selection() || !editor.selection()->collapsed()) return std::nullopt;
    const Place& caret = editor.selection()->focus;
    const docx::Body* container = container_of(editor.document().body, caret.cell);
    if (!container || !paragraph_length(*container, caret.pos.block)) return std::nullopt;
    std::u32string chars = paragraph_chars(editor.document().body, caret.cell, caret.pos.block);
    chars.resize(std::min(caret.pos.at, chars.size()));
    const std::size_t at = chars.size();
    return CaretTextContext{{caret.cell, {caret.pos.block, at}}, std::move(chars), caret.cell.has_value()};
}

void replace_text_range(Editor& editor, const ParagraphAddress& paragraph, std::size_t start, std::size_t end,
                        std::string_view text, std::size_t caret) {
    const std::optional<std::size_t> length_before = length_of(editor, paragraph);
    if (!length_before || !only_plain_text(editor, paragraph, start, end)) return;
    const Place typed_caret{paragraph.cell, {paragraph.block, caret}};
    editor.set_caret({paragraph.cell, {paragraph.block, start}}, false);
    editor.set_caret({paragraph.cell, {paragraph.block, end}}, true);
    // Each is one undo step; a refusal changes nothing (its message is the command's).
    const bool changed = (text.empty() ? editor.delete_at_caret(false, false) : editor.insert_text(text)).has_value();
    if (changed) editor.set_undo_caret(typed_caret);
    // The caret moves by what the paragraph's length changed: a tracked deletion keeps
    // the replaced characters in the text, and a refusal changes nothing.
    const std::size_t length_after = length_of(editor, paragraph).value_or(*length_before);
    const Place moved{paragraph.cell, {paragraph.block, caret + length_after - *length_before}};
    editor.select({moved, moved});
}

void autocorrect_at_caret(Editor& editor, bool after_word_end) {
    const std::optional<CaretTextContext> context = caret_text_context(editor);
    if (!context) return;
    const std::u32string_view chars = context->before;
    const std::size_t end = chars.size() - std::min<std::size_t>(chars.size(), after_word_end ? 1 : 0);
    std::size_t start = end;
    while (start > 0 && !docx::is_white_space(chars[start - 1])) --start;
    const FinishedWord word{start, chars.substr(start, end - start)};
    if (word.text.empty()) return;
    const AutoCorrectSwitches& switches = editor.autocorrect();

    if (const auto symbol = symbol_for(word.text, switches)) {
        replace_changed_middle(editor, *context, start, word.text, *symbol);
        return;
    }
    // The character just typed counts for an address: "www" is one once its full stop is typed.
    if (!looks_like_address(chars.substr(start))) {
        const std::string rewritten = rewrite_word(utf8_of(word.text), utf8_of(chars.substr(0, start)),
                                                   context->in_table_cell, switches);
        if (const std::u32string new_text = chars_of(rewritten); new_text != word.text) {
            replace_changed_middle(editor, *context, start, word.text, new_text);
            return;
        }
    }
    if (switch_on(switches, AutoCorrectSwitch::Dashes) && set_en_dash(editor, *context, word)) return;
    if (switch_on(switches, AutoCorrectSwitch::Ordinals)) raise_ordinal_suffix(editor, *context, word);
}

}  // namespace voru
