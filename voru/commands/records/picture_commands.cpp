// Pictures, shapes and text boxes: wrapping and position on the page, alt text and
// cropping, and a text box's text. They take clicks while a drawing is selected.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/text/menu_labels.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace voru {

namespace {

using docx::DrawingAlignH;
using docx::DrawingAlignV;

// Compared first by both wrap() and position(), so the same word puts a picture inline from either
// command and is never looked up as a wrapping label or split as a place.
constexpr std::string_view kInline = "inline";

// "inline", or a wrapping's menu label ("Square").
void wrap(const CommandTarget& target, std::string_view wrapping) {
    if (wrapping == kInline) {
        make_picture_inline(target.editor);
        return;
    }
    // A label that text_wrapping_from_label() doesn't know gives no value, and the picture keeps
    // the wrapping it has.
    if (const std::optional<docx::TextWrap> wrap = text_wrapping_from_label(wrapping))
        set_picture_wrapping(target.editor, *wrap);
}

// "inline", or a vertical and a horizontal alignment joined by "-" ("top-left",
// "middle-centre", "bottom-right").
void position(const CommandTarget& target, std::string_view place) {
    if (place == kInline) {
        make_picture_inline(target.editor);
        return;
    }
    constexpr auto kVerticals = std::to_array<std::pair<std::string_view, DrawingAlignV>>(
        {{"top", DrawingAlignV::Top}, {"middle", DrawingAlignV::Center}, {"bottom", DrawingAlignV::Bottom}});
    constexpr auto kHorizontals = std::to_array<std::pair<std::string_view, DrawingAlignH>>(
        {{"left", DrawingAlignH::Left}, {"centre", DrawingAlignH::Center}, {"right", DrawingAlignH::Right}});
    // Only the first dash splits the place: in "middle-centre" it is at index 6, so the first six
    // characters give "middle" and those from index 7 give "centre". Without a dash there are no
    // two halves to look up.
    const std::size_t dash = place.find('-');
    if (dash == std::string_view::npos) return;
    const auto vertical = std::ranges::find(kVerticals, place.substr(0, dash), &std::pair<std::string_view, DrawingAlignV>::first);
    const auto horizontal =
        std::ranges::find(kHorizontals, place.substr(dash + 1), &std::pair<std::string_view, DrawingAlignH>::first);
    // Both lookups must succeed before either iterator is dereferenced. "top-center" finds "top"
    // but no horizontal, since the table spells it "centre", so nothing moves. The place names the
    // vertical first, while set_picture_position() takes the horizontal first.
    if (vertical != kVerticals.end() && horizontal != kHorizontals.end())
        set_picture_position(target.editor, horizontal->second, vertical->second);
}

bool picture_selected(const Editor&, const EditorFacts& facts, std::string_view) { return facts.picture_selected; }

constexpr CommandGate kEdits = CommandGate::Edits;

// Alt text and cropping open the same pane. The text box command tests for a text box at the caret
// instead of a selected picture. The nullptr fills the position where other tables put the test
// for a command shown as on.
constexpr CommandRecord kRecords[] = {
    {"arrange.wrap", wrap, kEdits, nullptr, picture_selected},
    {"arrange.position", position, kEdits, nullptr, picture_selected},
    {"picture.altText", open_pane<PaneKind::AltTextAndCrop>, kEdits, nullptr, picture_selected},
    {"picture.crop", open_pane<PaneKind::AltTextAndCrop>, kEdits, nullptr, picture_selected},
    {"shape.editText", open_pane<PaneKind::TextBox>, kEdits, nullptr,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.text_box_at_caret; }},
};

}  // namespace

std::span<const CommandRecord> picture_commands() { return kRecords; }

}  // namespace voru
