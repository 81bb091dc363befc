/*
 * Builds a caption paragraph and puts it next to the caret's block. The new paragraph goes into
 * the body's XML first and the label's number fields are recomputed over the whole text
 * afterwards, so that the new caption is counted with the rest. The body then adopts that XML, the
 * selection is shifted past the added block, and the commit closes the edit; a refusal on the way
 * returns with a status message before the commit.
 */
#include "voru/editor/references/fields/caption_commands.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/references/reference_styles.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/text/text_utilities.hpp"

namespace voru {

namespace {

// Italic, 9 points: the Caption style's look, for documents whose styles cannot be read.
constexpr std::string_view kFallbackCaptionRpr = "<w:rPr><w:i/><w:iCs/><w:sz w:val=\"18\"/></w:rPr>";

// The text as it follows the number: ": " first unless it opens with white space or
// punctuation; empty when there is nothing but white space.
std::string caption_tail(std::string_view text) {
    const std::string_view trimmed = docx::trim_white_space(text);
    if (trimmed.empty()) return {};
    // The trimmed view points into the text, so the pointer difference finds its end. Leading
    // white space is kept and trailing dropped: " a " gives " a".
    const std::string_view kept = text.substr(0, trimmed.data() + trimmed.size() - text.data());
    std::size_t at = 0;
    const char32_t first = docx::next_char_or_replacement(kept, at);
    const bool follows_directly = docx::is_white_space(first) || std::u32string_view(U":.-,;").contains(first);
    return follows_directly ? std::string(kept) : ": " + std::string(kept);
}

}  // namespace

std::string caption_paragraph_xml(std::string_view label, std::string_view text, bool above, std::string_view rpr) {
    std::string xml = R"(<w:p><w:pPr><w:pStyle w:val="Caption"/>)";
    // Keeps the caption on the same page as the block it stands above.
    if (above) xml += "<w:keepNext/>";
    xml += "</w:pPr>";
    xml += docx::text_run_xml(std::string(label) + " ", rpr);
    xml += docx::complex_field_xml("SEQ " + std::string(label) + " \\* ARABIC", "1", rpr, false);
    if (const std::string tail = caption_tail(text); !tail.empty()) xml += docx::text_run_xml(tail, rpr);
    return xml + "</w:p>";
}

void insert_caption(Editor& editor, std::string_view typed_label, std::string_view text, bool above) {
    const std::size_t target = caret_top_block(editor);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    const std::string_view label = docx::trim_white_space(typed_label);
    // The label becomes one word of the SEQ instruction, so a label such as "My Table" is refused:
    // its blank would split it in two.
    if (!is_letter_led_name(label)) {
        editor.set_status(kCaptionNotHere);
        return;
    }
    docx::Document& document = edit->document();
    const docx::ReferenceStyles styles = docx::ensure_reference_styles(document, {"Caption"});
    const std::string_view rpr = docx::styles_xml(document).empty() ? kFallbackCaptionRpr : std::string_view{};
    // For block 3, a caption above goes in at index 3 and one below at index 4.
    const std::size_t index = above ? target : target + 1;
    std::string xml = document.body.to_xml();
    const std::optional<std::size_t> offset = docx::body_child_offset(xml, index);
    if (!offset) {
        editor.set_status(kCaptionNotHere);
        return;
    }
    xml.insert(*offset, styles.restyled(caption_paragraph_xml(label, text, above, rpr)));
    // Only SEQ fields of this label are updated and they need no page numbers, so the callback has
    // none to give.
    const auto no_pages = [](std::size_t) { return std::optional<std::string>(); };
    // The new field still says "1" at this point. Put between captions 1 and 2, it becomes 2 and
    // the old 2 becomes 3.
    xml = docx::apply_text_edits(
        xml, docx::update_fields_in_xml(xml, no_pages, std::nullopt, docx::is_seq_of_label(docx::lower_case(label))));
    if (!document.body.adopt_xml(xml)) {
        editor.set_status(kCaptionNotHere);
        return;
    }
    // The Caption style may have been added, which lies outside the body.
    edit->parts_changed();
    // Blocks from the insertion index on have moved down by one, and a caret in them must follow
    // its text.
    editor.shift_selection(index, 1);
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
