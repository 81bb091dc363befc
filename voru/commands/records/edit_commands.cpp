// Edit commands: the clipboard, the format painter, selecting and the find panes.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/view/keyboard_input.hpp"

#include <imgui.h>
#include <string>

namespace voru {

namespace {

constexpr CommandGate kLooks = CommandGate::Looks;

// The same event the page view gets from the keyboard's Ctrl+X, Ctrl+C or Ctrl+V.
void clipboard_event(Editor& editor, KeyboardEvent event) {
    // The event is passed as a span of one. Only a refusal touches the status line; after a
    // success the earlier status stays.
    if (std::optional<std::string> refusal = apply_keyboard_events(editor, {}, std::span(&event, 1)))
        editor.set_status(std::move(refusal));
}

// The clipboard may give null, and a string must not be built from that, so it becomes an empty
// paste.
void paste_text(const CommandTarget& target, std::string_view) {
    const char* text = ImGui::GetClipboardText();
    clipboard_event(target.editor, PasteRequest{text ? text : ""});
}

// Works as a switch: with a format held a click drops it, otherwise it picks one up. The record's
// checked test asks the same question, so the button shows as on while a format is held.
void format_painter(const CommandTarget& target, std::string_view) {
    if (target.editor.format_painter())
        target.editor.drop_format_painter();
    else
        target.editor.pick_up_format();
}

// Selecting everything leaves the view where it is.
void select_everything(const CommandTarget& target, std::string_view) {
    // The selection comes first, so that dropping the scroll also covers one the new selection
    // asks for.
    target.editor.select_all();
    target.view.drop_caret_scroll();
}

// A record that names no gate falls under Edits: cut and paste are refused while editing is
// blocked, whereas copy and selecting everything still run.
constexpr CommandRecord kRecords[] = {
    {"edit.cut", [](const CommandTarget& t, std::string_view) { clipboard_event(t.editor, CutRequest{}); }},
    {"edit.copy", [](const CommandTarget& t, std::string_view) { clipboard_event(t.editor, CopyRequest{}); }, kLooks},
    {"edit.pasteText", paste_text},
    {"edit.formatPainter", format_painter, CommandGate::Edits,
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.format_painter().has_value(); }},
    {"edit.clipboardPane", open_pane<PaneKind::Clipboard>, kLooks},
    {"edit.find", open_pane<PaneKind::Find>, kLooks},
    {"edit.advancedFind", open_pane<PaneKind::Find>},
    {"edit.replace", open_pane<PaneKind::Replace>},
    {"edit.goto", open_pane<PaneKind::GoTo>, kLooks},
    {"edit.searchCommands", open_pane<PaneKind::SearchCommands>, kLooks},
    {"select.all", select_everything, kLooks},
};

}  // namespace

std::span<const CommandRecord> edit_commands() { return kRecords; }

}  // namespace voru
