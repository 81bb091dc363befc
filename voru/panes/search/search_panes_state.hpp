#pragma once
// What the Find, Replace and Go to panes keep between frames. It belongs to the program,
// not to a document: it outlasts closing the pane and opening another document. It holds
// no document content (the matches are found afresh every frame).

#include <cstddef>
#include <optional>
#include <string>

namespace voru {

struct SearchPanesState {
    std::string find_text;  // as typed, not trimmed
    std::string replace_text;
    bool match_case = false;
    // The current match in the list of matches; clamped only where it is shown or used.
    std::size_t find_position = 0;
    // The result of the last Replace all, shown under the Replace buttons.
    std::optional<std::string> replace_result;
    // Why the last Go to was refused, shown under its button; never cleared.
    std::optional<std::string> go_to_message;
    std::string go_to_page_text;
};

}  // namespace voru
