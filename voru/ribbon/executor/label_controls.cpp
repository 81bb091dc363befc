/*
 * Looks a label up in two tables of functions and calls the one it finds, the Reading Room's table
 * first. A label that is found counts as handled even when its action was turned away or had
 * nothing to act on, so the result is true or none, never false. The actions report their own
 * troubles through the editor's status message.
 */
#include "voru/ribbon/executor/label_controls.hpp"

#include "docx/document/check_boxes.hpp"
#include "voru/ribbon/executor/named_arms.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace voru {

namespace {

using LabelAction = void (*)(const ButtonTarget&);

// An unchecked check box at the caret, the caret after it. Not in a table cell: the
// box would have to go into the cell's own text.
void insert_check_box(const ButtonTarget& target) {
    Editor& editor = target.editor;
    // Tested before begin_edit, so a click that is turned away has begun no edit.
    if (!editor.selection || editor.selection->focus.cell) {
        editor.status_message = kNotInTableCell;
        return;
    }
    const docx::Pos at = editor.selection->focus.pos;
    if (!editor.begin_edit(EditKind::Untracked)) return;
    const auto inserted = docx::insert_check_box(editor.document, at.block, at.at);
    if (!inserted) return;
    // The second part of the result is the offset behind the new box in the same block; using this
    // place for both ends leaves a bare caret there.
    const Place after{std::nullopt, {at.block, inserted->second}};
    editor.selection = editor.normalize_selection({after, after});
    editor.typing_marker.reset();
    editor.pending_format.reset();
    editor.unsaved_parts = true;
}

void insert_tab(const ButtonTarget& target) {
    const std::expected<void, std::string> inserted = target.editor.insert_text("\t");
    // An error without text leaves the status message as it was.
    if (!inserted && !inserted.error().empty()) target.editor.status_message = inserted.error();
}

constexpr auto kLabelActions = std::to_array<std::pair<std::string_view, LabelAction>>({
    {"Check box", insert_check_box},
    {"Check box options", [](const ButtonTarget& t) { t.requests.push(PaneKind::CheckBoxOptions); }},
    {"Tab character", insert_tab},
    {"Edit text", [](const ButtonTarget& t) { t.requests.push(PaneKind::TextBox); }},
});

using ReadingRoomAction = void (*)(std::optional<ReadingRoom>&);

// The Reading Room's own controls; they do nothing once it is closed.
constexpr auto kReadingRoomActions = std::to_array<std::pair<std::string_view, ReadingRoomAction>>({
    {"Line focus", [](std::optional<ReadingRoom>& room) { room->second_setting = 0; }},
    {"Page colour", [](std::optional<ReadingRoom>& room) { room->first_setting = 0; }},
    {"Column width", [](std::optional<ReadingRoom>& room) { room->column_width = ReadingRoom{}.column_width; }},
    {"Close Reading Room", [](std::optional<ReadingRoom>& room) { room.reset(); }},
});

}  // namespace

std::optional<bool> run_label_control(const ButtonTarget& target, std::string_view label) {
    if (const ReadingRoomAction* action = find_arm(kReadingRoomActions, label)) {
        // Three of the four functions dereference the room without a test of their own, so a
        // closed room has to be caught here.
        if (target.editor.view.reading_room) (*action)(target.editor.view.reading_room);
        return true;
    }
    if (const LabelAction* action = find_arm(kLabelActions, label)) {
        (*action)(target);
        return true;
    }
    return std::nullopt;
}

}  // namespace voru
