#pragma once
// Edits of one paragraph style from the styles panes: its look set from the values a
// user chose, set from the selection's formatting, or the style deleted; and direct
// paragraph formatting taken off. A style edit is one undo step that keeps the styles
// part with the body, and it marks the parts unsaved; an edit that would leave the
// styles part as it is takes no step and changes no counter.

#include "docx/styles/styles.hpp"
#include "voru/editor/core/editor.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace voru {

// What the Modify style pane edits of a style.
struct StyleLook {
    std::string font;
    std::string colour;  // six hexadecimal digits, or empty for none
    std::string alignment;  // "left", "center", "right" or "both"
    float size = 0;  // points
    float space_before = 0;  // points
    float space_after = 0;  // points
    bool bold = false;
    bool italic = false;

    bool operator==(const StyleLook&) const = default;
};

// The look the style `id` gives by itself (its based-on chain and the document's
// defaults included); the font is "Calibri" when none is named.
StyleLook style_look(const docx::Styles& styles, std::string_view id);

// The style's w:pPr and w:rPr with the look set into them: the font's three
// attributes, bold, italic, colour and both sizes, the spacing before and after and
// the alignment. Every other property the style has stays. Numbers below 0 count as 0.
std::pair<std::string, std::string> style_properties_with_look(const docx::Style& style, const StyleLook& look);

// Sets the look into the paragraph style `id`.
void modify_style(Editor& editor, std::string_view id, const StyleLook& look);
// The style `id` takes the caret paragraph's formatting as its own.
void update_style_from_selection(Editor& editor, std::string_view id);
// Deletes the style `id` when it is one of the document's own (a custom style). Its
// paragraphs, in tables too, take the paragraph style it was based on, or the default
// paragraph style when it was based on none.
void delete_document_style(Editor& editor, std::string_view id);

// Takes the direct paragraph properties off the selected paragraphs (their style,
// list, section break and change mark stay; the runs keep their formatting).
void clear_paragraph_direct_formatting(Editor& editor);

}  // namespace voru
