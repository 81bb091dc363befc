#pragma once
// What a command asks of the application shell because it cannot do it itself: show a
// task pane, run a file action, or update the fields with the page numbers the page view
// knows. Commands queue their requests; the shell takes them each frame, one a frame, in
// the order they were made.

#include "voru/commands/requests/pane_kind.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>

namespace voru {

enum class FileAction : std::uint8_t {
    NewDocument,
    Open,
    Save,
    SaveAs,
    InsertPicture,
    Options,
    Print,
    TextFromFile,
    Compare,
    SaveAsTemplate,
    ExportPng,
    Share,
    RecipientList,  // a recipient list file for mail merge, then the Mail merge pane
};

// Every field of the document, or the one at the caret when there is a selection.
struct UpdateFields {
    bool operator==(const UpdateFields&) const = default;
};

// The "Delete cells" question, whose answer runs the table command.
struct AskCellShift {
    bool operator==(const AskCellShift&) const = default;
};

// A link's address for the desktop's browser or mail program; the shell opens only the
// addresses link_opens allows.
struct OpenLink {
    std::string target;
    bool operator==(const OpenLink&) const = default;
};

// A pane request shows that pane, or closes it when it is the one shown.
using UiRequest = std::variant<PaneKind, FileAction, UpdateFields, AskCellShift, OpenLink>;

class UiRequests {
public:
    void push(UiRequest request) { queue_.push_back(request); }
    // The oldest request not yet taken.
    std::optional<UiRequest> take();
    bool empty() const { return queue_.empty(); }

private:
    std::deque<UiRequest> queue_;
};

}  // namespace voru
