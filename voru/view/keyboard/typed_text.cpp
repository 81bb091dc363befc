#include "voru/view/keyboard/typed_text.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/editor/format/characters/autocorrect.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"

namespace voru {
namespace {

std::optional<std::string> typing_refusal(const std::expected<void, std::string>& result) {
    if (result || result.error().empty()) return std::nullopt;
    return result.error();
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The character before a collapsed caret in its paragraph; none at a paragraph's
// start, with a selection, or where the caret is not in a paragraph.
std::optional<char32_t> character_before_caret(const Editor& editor) {
    const std::optional<CaretTextContext> context = caret_text_context(editor);
    if (!context || context->before.empty()) return std::nullopt;
    return context->before.back();
}

// Types a straight quote, then replaces it by the curly one as a step of its own.
std::optional<std::string> type_smart_quote(Editor& editor, char32_t straight) {
    const std::optional<char32_t> previous = character_before_caret(editor);
    if (auto message = typing_refusal(editor.insert_text(straight == '"' ? "\"" : "'"))) return message;
    // Only a quote that went in is replaced (a caret outside any paragraph types nothing).
    if (character_before_caret(editor) != straight) return std::nullopt;
    const Place after = editor.selection()->focus;
    editor.set_caret(Place{after.cell, {after.pos.block, after.pos.at - 1}}, false);
    editor.set_caret(after, true);
    std::string curly;
    docx::append_utf8(curly, curly_quote(straight, previous));
    const bool replaced = editor.insert_text(curly).has_value() && editor.selection();
    // A collapsed caret set anew: the next character typed starts an undo step of its own.
    editor.set_caret(replaced ? editor.selection()->focus : after, false);
    return std::nullopt;
}

}  // namespace

char32_t curly_quote(char32_t straight, std::optional<char32_t> previous) {
    const bool opening = !previous || docx::is_white_space(*previous) || *previous == '(' || *previous == '[' ||
                         *previous == '{' || *previous == '-' || *previous == U'\u2014' || *previous == U'\u2013';
    if (straight == '"') return opening ? U'\u201C' : U'\u201D';
    return opening ? U'\u2018' : U'\u2019';
}

std::optional<std::string> type_text(Editor& editor, std::string_view text) {
    editor.end_composition();
    editor.forget_caret_x();
    std::string kept;
    std::size_t count = 0;
    char32_t last = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = docx::next_char_or_replacement(text, at);
        if (is_control(c)) continue;
        docx::append_utf8(kept, c);
        last = c;
        ++count;
    }
    if (count == 1 && (last == '\'' || last == '"') && switch_on(editor.autocorrect(), AutoCorrectSwitch::SmartQuotes))
        return type_smart_quote(editor, last);
    if (auto message = typing_refusal(editor.insert_text(kept))) return message;
    // Only a word-ending character typed alone, and gone in, finishes a word.
    if (count == 1 && ends_word(last) && character_before_caret(editor) == last) autocorrect_at_caret(editor, true);
    return std::nullopt;
}

}  // namespace voru
