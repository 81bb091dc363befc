#pragma once
// The kinds of run most records share: showing a pane, asking for a file action,
// inserting a text.

#include "voru/commands/command_registry.hpp"

#include <string_view>

namespace voru {

template <PaneKind Kind>
void open_pane(const CommandTarget& target, std::string_view) {
    target.requests.push(Kind);
}

template <FileAction Action>
void file_action(const CommandTarget& target, std::string_view) {
    target.requests.push(Action);
}

// An insert whose refusal the editor's message already covers, or that has none to give.
void insert_quietly(Editor& editor, std::string_view text);

// An insert whose refusal becomes the status message.
void insert_reporting(Editor& editor, std::string_view text);

}  // namespace voru
