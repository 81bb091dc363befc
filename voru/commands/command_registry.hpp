#pragma once
// The one registry of commands. Each CommandId has one record: what it runs (an Editor
// operation, a pane or file request, or a change of the view), taking the argument a
// menu item or a control gives; whether it still runs while the document may not be
// edited; when it shows as on; and when it takes clicks. Ribbon buttons, menu items,
// keyboard shortcuts and command search run commands only through run_command. A new
// command is one line in its group's table in voru/commands/records/.

#include "voru/commands/command_ids.hpp"
#include "voru/commands/command_memory.hpp"
#include "voru/commands/editor_facts.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/view/view_settings.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace voru {

// What a command acts on. The layout gives the page numbers that reference commands
// write into the document; panes and file actions join the requests for the shell; view
// commands change how the document is shown.
struct CommandTarget {
    CommandMemory memory;
    Editor& editor;
    LayoutSession& layout;
    UiRequests& requests;
    ViewSettings& view;
};

// How a command meets a document that may not be edited.
enum class CommandGate : std::uint8_t {
    Edits,  // refused while editing is blocked
    Looks,  // changes nothing in the document (a view, a pane, a file action, a copy)
    Comments,  // refused too, but allowed under comments-only protection
};

// `argument` is what the menu item or control chose ("upper", "150%", "Top border");
// empty for a plain click.
using CommandRun = void (*)(const CommandTarget& target, std::string_view argument);

// The argument of a colour command that takes the colour away.
inline constexpr std::string_view kNoColour = "none";
using CommandState = bool (*)(const Editor& editor, const EditorFacts& facts, std::string_view argument);

struct CommandRecord {
    CommandId id;
    CommandRun run = nullptr;
    CommandGate gate = CommandGate::Edits;
    CommandState checked = nullptr;  // none: never shown as on
    CommandState enabled = nullptr;  // none: whenever the selection touches a paragraph
    // Runs only with a choice of its menu or swatches: a click on the control opens them.
    bool chooses = false;
};

// Every record, in the order of their ids.
std::span<const CommandRecord> command_records();

// The record of `id`, byte for byte; null for any other text (an empty one included).
const CommandRecord* find_command(CommandId id);

// Why `id` may not run now; none when it may. An id without a record is refused like
// any edit while editing is blocked.
std::optional<std::string_view> command_refusal(const Editor& editor, CommandId id);

// Runs the record of `id` with `argument`; false when there is none. It does not
// consult command_refusal: callers ask first where the user can be refused. A command
// that asks the shell for nothing gives the page view the keyboard (back_to_the_text).
bool run_command(const CommandTarget& target, CommandId id, std::string_view argument = {});

// Gives the page view the keyboard when no request was made since `made_before`
// (UiRequests::made()): a command or a menu choice done on the spot sends the user back to
// the text, where the keys go on; one that asked the shell for a pane, a question or a file
// leaves them to what that shows.
void back_to_the_text(const UiRequests& requests, std::uint64_t made_before, ViewSettings& view);

}  // namespace voru
