#pragma once
// Every kind of task pane, registered once: its kind, the heading its header shows, the
// body that draws it and the type of what it keeps between frames. A new pane kind
// touches two shared files, its kind in PaneKind (commands/requests/pane_kind.hpp) and
// its row in pane_registry.cpp, besides its own body and state files.

#include "voru/panes/pane_context.hpp"

#include <string_view>

namespace voru {

struct PaneRecord {
    PaneKind kind;
    std::string_view title;  // "Find", "Search commands", "Info"
    void (*body)(PaneContext&);  // given the state its row names, if any
};

const PaneRecord& pane_record(PaneKind kind);

// The pane's heading.
inline std::string_view pane_title(PaneKind kind) { return pane_record(kind).title; }

}  // namespace voru
