// Pictures, shapes and text boxes: wrapping and position on the page, alt text and
// cropping, and a text box's text. They take clicks while a drawing is selected.

#include "voru/commands/arguments/menu_labels.hpp"
#include "voru/commands/arguments/picture_placement.hpp"
#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/objects/picture_commands.hpp"

#include <optional>

namespace voru {

namespace {

// "inline", or a wrapping's menu label ("Square").
void wrap(const CommandTarget& target, std::string_view wrapping) {
    if (wrapping == kInline) {
        make_picture_inline(target.editor);
        return;
    }
    if (const std::optional<docx::TextWrap> wrap = text_wrapping_from_label(wrapping))
        set_picture_wrapping(target.editor, *wrap);
}

// "inline", or a place on the page ("top-left").
void position(const CommandTarget& target, std::string_view place) {
    if (place == kInline) {
        make_picture_inline(target.editor);
        return;
    }
    if (const std::optional<PagePosition> position = page_position_named(place))
        set_picture_position(target.editor, position->horizontal, position->vertical);
}

bool picture_selected(const Editor&, const EditorFacts& facts, std::string_view) { return facts.picture_selected; }

constexpr CommandGate kEdits = CommandGate::Edits;

constexpr CommandRecord kRecords[] = {
    {"arrange.wrap", wrap, kEdits, nullptr, picture_selected},
    {"arrange.position", position, kEdits, nullptr, picture_selected},
    {"picture.altText", open_pane<PaneKind::AltTextAndCrop>, kEdits, nullptr, picture_selected},
    {"picture.crop", open_pane<PaneKind::AltTextAndCrop>, kEdits, nullptr, picture_selected},
    {"shape.editText", open_pane<PaneKind::TextBox>, kEdits, nullptr,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.text_box_at_caret; }},
};

}  // namespace

std::span<const CommandRecord> drawing_commands() { return kRecords; }

}  // namespace voru
