#pragma once
// Every kind of task pane, registered once: its kind, the heading its header shows and
// the body that draws it. A new pane is its kind in PaneKind, one row here and its body.

#include "voru/panes/pane_context.hpp"

#include <string_view>

namespace voru {

struct PaneRecord {
    PaneKind kind;
    std::string_view title;  // "Find", "Search commands", "Info"
    void (*body)(PaneContext&);
};

const PaneRecord& pane_record(PaneKind kind);

// The pane's heading.
inline std::string_view pane_title(PaneKind kind) { return pane_record(kind).title; }

}  // namespace voru
