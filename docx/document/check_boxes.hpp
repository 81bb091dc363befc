#pragma once
// Check boxes: inline content controls whose properties hold a w14:checkbox (the
// state and the symbol of each state) and whose content is one run showing the
// symbol of the current state. Everything but the two document operations works on
// the raw XML of the run that holds the control.

#include "docx/xml/namespaces.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace docx {

struct Body;
struct Document;

enum class CheckBoxState : std::uint8_t { Unchecked = 0, Checked = 1, NotACheckBox = 2 };

// The two symbols of one check box, with the defaults used where the XML gives none.
struct CheckBoxSymbols {
    char32_t checked = U'\u2612';
    char32_t unchecked = U'\u2610';
    std::string checked_font = "DejaVu Sans";
    std::string unchecked_font = "DejaVu Sans";
};

// Makes the w:document root of the body declare `bindings` and list `ignorable` in
// its mc:Ignorable. The body is changed only when the text changes; false when the
// new text would not parse (the body is left as it was).
bool ensure_body_namespaces(Body& body, std::span<const NamespaceBinding> bindings,
                            std::span<const std::string_view> ignorable);

// Inserts an unchecked check box at a character offset of a paragraph, declaring
// w14 on the document root first; the character range it occupies, or none (and
// nothing changes) when the block is not a paragraph.
std::optional<std::pair<std::size_t, std::size_t>> insert_check_box(Document& document, std::size_t block,
                                                                    std::size_t offset);

// A run showing one symbol in a font.
std::string check_box_glyph_run(char32_t glyph, std::string_view font);

// The state a piece of XML records: its w14:checked with w14:val "1", "on" or "true"
// is checked, any other value unchecked; without a w14:checkbox, or a w14:checked
// carrying attributes, it is not a check box.
CheckBoxState check_box_state(std::string_view xml);

// The symbols a check box declares; none without a w14:checkbox.
std::optional<CheckBoxSymbols> check_box_symbols(std::string_view xml);

// The check box XML with its state set, its symbol elements written from `symbols`
// and its content showing the symbol of the new state (the content run keeps its
// other formatting). None when the piece is not a check box or lacks w14:checked or
// w:sdtContent.
std::optional<std::string> set_check_box_state(std::string_view xml, bool checked, const CheckBoxSymbols& symbols);

}  // namespace docx
