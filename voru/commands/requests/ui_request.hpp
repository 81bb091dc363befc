#pragma once
// What the ribbon, menus, shortcuts, commands and panes ask of the application shell
// because they cannot do it themselves: show or close a task pane, run a file action,
// switch the ribbon's tab, open a document made or recovered elsewhere, or update the
// fields with the page numbers the page view knows. They queue their requests; the shell
// carries them all out once a frame, after every panel has drawn, in the order they
// were made. This queue is their only way to the shell.

#include "voru/commands/requests/pane_kind.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
    TemplateStyles,  // a template file whose styles the Templates pane offers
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

// Shows this pane, also when it is shown already; none closes the side pane. A section
// names the heading of the part of the pane to bring into view (a step further down).
struct ShowPane {
    std::optional<PaneKind> kind;
    std::string section;
    bool operator==(const ShowPane&) const = default;
};

// The ribbon shows this tab, expanded.
struct ShowRibbonTab {
    std::string tab;
    bool operator==(const ShowRibbonTab&) const = default;
};

// A package made elsewhere (merged letters, envelopes, labels) that replaces the open
// document under this name once the unsaved-changes question allows it.
struct OpenMadeDocument {
    std::vector<std::uint8_t> bytes;
    std::string name;
    bool operator==(const OpenMadeDocument&) const = default;
};

// An AutoRecover copy the user chose, opened the same way.
struct OpenRecoveredCopy {
    std::filesystem::path path;
    bool operator==(const OpenRecoveredCopy&) const = default;
};

// A PaneKind request shows that pane, or closes it when it is the one shown.
using UiRequest = std::variant<PaneKind, FileAction, UpdateFields, AskCellShift, OpenLink, ShowPane, ShowRibbonTab,
                               OpenMadeDocument, OpenRecoveredCopy>;

class UiRequests {
public:
    void push(UiRequest request);
    // The same, dropping any request of its kind still waiting: the later choice wins.
    void push_replacing(UiRequest request);
    // The oldest request not yet taken.
    std::optional<UiRequest> take();
    // Requests that must wait (for a question to be answered) go back before any other,
    // in their order.
    void put_back(std::vector<UiRequest> waiting);
    bool empty() const { return queue_.empty(); }
    // How many requests were ever made: a count that moved means a request was made since.
    std::uint64_t made() const { return made_; }

    // Whether a request of one of these kinds waits in the queue.
    template <class... Requests>
    bool holds() const {
        return std::ranges::any_of(queue_, is_one_of<Requests...>);
    }
    // The oldest request of one of these kinds, taken out of the queue.
    template <class... Requests>
    std::optional<UiRequest> take_first() {
        const auto found = std::ranges::find_if(queue_, is_one_of<Requests...>);
        if (found == queue_.end()) return std::nullopt;
        UiRequest request = std::move(*found);
        queue_.erase(found);
        return request;
    }
    template <class... Requests>
    void drop_all() {
        std::erase_if(queue_, is_one_of<Requests...>);
    }

private:
    template <class... Requests>
    static bool is_one_of(const UiRequest& request) {
        return (std::holds_alternative<Requests>(request) || ...);
    }

    std::deque<UiRequest> queue_;
    std::uint64_t made_ = 0;
};

}  // namespace voru
