/*
 * Formatting commands here turn a choice into WordprocessingML run properties and put them on the
 * selection. The three setters each build one Property change, where an empty value takes the
 * element off, and hand it to Editor::apply_run_format, which decides between editing text and
 * waiting at a caret. The format painter instead opens its own transaction, because it writes a
 * whole set of run properties and not one change.
 */
#include "voru/editor/format/characters/character_format.hpp"

#include "docx/format/run_format.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/writable_document.hpp"

#include <algorithm>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace voru {

void set_run_element(Editor& editor, std::string_view element, bool on) {
    std::optional<std::string> written;
    if (on) written = "<" + std::string(element) + "/>";
    editor.apply_run_format({docx::RunFormatChange::Property{std::string(element), written}});
}

void set_character_spacing(Editor& editor, float points) {
    // w:spacing counts in twentieths of a point, so 1.5 points becomes 30 and -0.5 becomes -10.
    const std::int32_t twips = docx::round_to_int32(static_cast<double>(points) * 20.0);
    std::optional<std::string> element;
    // A value that rounds to zero, such as 0.02 points, removes the element and writes no zero.
    if (twips != 0) element = "<w:spacing w:val=\"" + std::to_string(twips) + "\"/>";
    editor.apply_run_format({docx::RunFormatChange::Property{"w:spacing", element}});
}

void apply_character_style(Editor& editor, std::string_view style_id) {
    editor.apply_run_format({docx::RunFormatChange::Property{
        "w:rStyle", R"(<w:rStyle w:val=")" + docx::escape_xml_attribute(style_id) + R"("/>)"}});
}

std::optional<std::string> apply_format_painter(Editor& editor) {
    const std::vector<Editor::SelectedRange> ranges = editor.selection_ranges();
    if (std::ranges::none_of(ranges, [](const auto& r) { return r.from < r.to; })) return std::nullopt;
    // The painter must have been filled by pick_up_format before this point, since its value is
    // read without a test.
    const std::string rpr = *editor.format_painter();
    std::expected<EditTransaction, std::string> edit = begin_transaction_or_refusal(editor, EditKind::Untracked);
    if (!edit) return std::move(edit.error());
    for (const Editor::SelectedRange& range : ranges) {
        CellBody body = WritableDocument::body_at(editor, range.paragraph.cell);
        if (body) docx::set_run_properties(body->blocks, range.paragraph.block, range.from, range.to, rpr);
    }
    edit->commit(kKeepCaretFormatAndCells);
    editor.drop_format_painter();
    return std::nullopt;
}

}  // namespace voru
