#pragma once
// What the shell hands the side pane each frame: the pane being drawn, the open document,
// the request queue (the panes' only way to the shell) and what the panes keep between
// frames. The shell owns all of it; the panes only borrow it for the frame.

#include "voru/commands/requests/pane_kind.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/panes/pane_states.hpp"
#include "voru/view/view_settings.hpp"

#include <optional>
#include <string>

namespace voru {

// The part of the pane the shell was asked to bring into view, by its heading; `asked`
// once the pane has scrolled towards it.
struct SectionToShow {
    std::string heading;
    bool asked = false;
};

struct PaneContext {
    // The pane drawn this frame.
    PaneKind kind;
    Editor& editor;
    // How the document is shown: the Go to pane asks the page view for a page.
    ViewSettings& view;
    // What the pane asks of the shell (closing it, showing another pane, a file dialog, a
    // document to open): carried out at the end of this frame.
    UiRequests& requests;
    // What the panes keep between frames; each body is handed the state its row names.
    PaneStates& states;
    // The print layout the panes take page numbers from.
    LayoutSession& layout;
    // Whether the pane was just opened (or asked for again): a pane opened to type into
    // then gives its first field the keyboard (focus_field_when_opened).
    bool newly_shown = false;
    // The section to bring into view, which the pane forgets once it stands there
    // (bring_section_into_view); null: none.
    std::optional<SectionToShow>* section = nullptr;
};

}  // namespace voru
