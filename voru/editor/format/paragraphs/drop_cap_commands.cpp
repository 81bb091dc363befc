/*
 * Handles a drop cap as a body paragraph of its own, directly before the paragraph that gave up
 * its letter. apply_drop_cap looks for a cap at the caret's block and the one before, then hands
 * the work to create, change or remove. Those three return an edited copy of the body, or none
 * when a step fails. The copy replaces the body inside the open transaction, and none becomes a
 * status message.
 */
#include "voru/editor/format/paragraphs/drop_cap_commands.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/drawings/drop_caps.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

namespace {

// Null both for an index past the end and for a block that is no editable paragraph, so callers
// can pass e + 1 without a range check.
const docx::Paragraph* paragraph_at(const docx::Body& body, std::size_t index) {
    return index < body.blocks.size() ? body.blocks[index]->paragraph() : nullptr;
}

bool has_drop_cap(const docx::Body& body, std::size_t index) {
    const docx::Paragraph* paragraph = paragraph_at(body, index);
    return paragraph && docx::drop_cap_of(paragraph->ppr).has_value();
}

const docx::Run* first_text_run(const docx::Paragraph& paragraph) {
    for (const docx::Run& run : paragraph.runs) {
        if (!run.raw) return &run;
    }
    return nullptr;
}

// Takes a whole code point rather than a byte, so a letter such as É is not cut in half.
std::optional<char32_t> first_char(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t at = 0;
    return docx::next_char_or_replacement(text, at);
}

// The size is resolved from the style and the run properties together, so a letter whose own
// properties name no size still gets one.
std::string drop_cap_xml(const docx::Document& document, docx::DropCapKind kind, std::uint32_t lines, char32_t letter,
                         std::string_view rpr, const std::optional<std::string>& style) {
    const float size = docx::resolve_run_props(document.styles, style, rpr).size;
    return docx::drop_cap_paragraph_xml(kind, lines, letter, rpr, style, size);
}

// A new drop cap from the first letter of paragraph `i`; the edited body, or none.
std::optional<docx::Body> create(const docx::Document& document, std::size_t i, docx::DropCapKind kind,
                                 std::uint32_t lines) {
    const docx::Paragraph* paragraph = paragraph_at(document.body, i);
    if (!paragraph || paragraph->runs.empty() || paragraph->runs.front().raw) return std::nullopt;
    const docx::Run& run = paragraph->runs.front();
    const std::optional<char32_t> letter = first_char(run.text);
    // Anything but white space passes as the letter, so a digit or an opening quotation mark can
    // become a drop cap too.
    if (!letter || docx::is_white_space(*letter)) return std::nullopt;
    const std::string xml = drop_cap_xml(document, kind, lines, *letter, run.rpr, paragraph->style);
    docx::Body body = document.body;
    // The letter is deleted while its paragraph still has index i; inserting the cap at i then
    // pushes that paragraph to i + 1.
    if (!body.delete_range(Pos{i, 0}, Pos{i, 1})) return std::nullopt;
    if (!docx::insert_body_child_xml(body, i, xml)) return std::nullopt;
    return body;
}

// Builds the cap anew from its letter instead of patching the frame. Block e must already be known
// to hold a drop cap, since its paragraph is dereferenced unchecked.
std::optional<docx::Body> change(const docx::Document& document, std::size_t e, docx::DropCapKind kind,
                                 std::uint32_t lines) {
    const docx::Paragraph& cap = *paragraph_at(document.body, e);
    const docx::Run* letter_run = first_text_run(cap);
    const std::optional<char32_t> letter = letter_run ? first_char(letter_run->text) : std::nullopt;
    if (!letter) return std::nullopt;
    // The letter takes the formatting of the first text run in the paragraph that follows; without
    // such a run the properties stay empty and the style decides.
    std::string_view rpr;
    if (const docx::Paragraph* next = paragraph_at(document.body, e + 1)) {
        if (const docx::Run* run = first_text_run(*next)) rpr = run->rpr;
    }
    const std::pair<std::size_t, std::string> replacement{e,
                                                          drop_cap_xml(document, kind, lines, *letter, rpr, cap.style)};
    docx::Body body = document.body;
    if (!body.adopt_xml(body.to_xml({&replacement, 1}))) return std::nullopt;
    return body;
}

// Needs a paragraph after the cap, as the letters have nowhere else to go.
std::optional<docx::Body> remove(const docx::Document& document, std::size_t e) {
    if (!paragraph_at(document.body, e + 1)) return std::nullopt;
    std::string letters;
    for (const docx::Run& run : paragraph_at(document.body, e)->runs) letters += run.text;
    docx::Body body = document.body;
    // The text goes in first, because removing block e would shift the following paragraph from e
    // + 1 to e.
    if (!letters.empty() && !body.insert_text(e + 1, 0, letters)) return std::nullopt;
    if (!docx::remove_body_child(body, e)) return std::nullopt;
    return body;
}

}  // namespace

void apply_drop_cap(Editor& editor, std::uint8_t mode, std::uint32_t lines) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    const std::size_t i = caret_top_block(editor);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const docx::Body& body = editor.document().body;
    std::optional<std::size_t> existing;
    // The caret may stand in the cap or in its paragraph: with a cap at block 3, both block 3 and
    // block 4 lead to existing = 3.
    if (has_drop_cap(body, i)) {
        existing = i;
    } else if (i > 0 && has_drop_cap(body, i - 1)) {
        existing = i - 1;
    }
    if (!existing && mode == 0) return;
    // Each way works on a copy and hands it over whole, so a step that fails leaves
    // the document as it was: a letter is never both deleted and not placed.
    std::optional<docx::Body> edited;
    // A mode above 2 matches neither branch, leaves edited empty and so ends in the status
    // message.
    if (mode == 1 || mode == 2) {
        const auto kind = mode == 1 ? docx::DropCapKind::Drop : docx::DropCapKind::Margin;
        edited =
            existing ? change(editor.document(), *existing, kind, lines) : create(editor.document(), i, kind, lines);
    } else if (mode == 0) {
        // existing holds a value here, because mode 0 without a cap has already returned.
        edited = remove(editor.document(), *existing);
    }
    if (!edited) {
        editor.set_status(kDropCapNeedsLetter);
        return;
    }
    edit->body() = std::move(*edited);
    // Removing the frame paragraph can leave the caret past the last block: the commit
    // brings it back within the text.
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
