#pragma once
// The status bar: the thin row under the ribbon that says what just happened, one
// sentence at a time (status_line.hpp): the latest editing message, else that the document
// has unsaved changes, else the shell's latest message, or the latest error when it came
// after them; then a warning about numbers that lost their clause, which opens the
// Customise list pane; at the right end, the zoom.

#include "voru/commands/requests/pane_kind.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/editor/lists/customise_list.hpp"
#include "voru/shell/app/status_line.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace voru {

struct StatusBarInputs {
    const std::optional<std::string>& editor_message;
    bool unsaved = false;
    const std::string& status_text;
    std::size_t lost_clauses = 0;  // numbered paragraphs whose number lost its clause
    const std::optional<std::string>& error_message;
    float zoom = 1;  // the page view's, shown at the row's right end
};

// The first text of the bar (possibly empty).
std::string status_first_text(const StatusBarInputs& inputs);

// The warning for `lost_clauses` numbers; empty for none.
std::string lost_clauses_warning(std::size_t lost_clauses);

// Draws the bar as a row at least 20 points high, its sentence chosen by `line`. A click
// on the warning opens the Customise list pane afresh: its working copy is dropped, so
// that it reads the list at the caret.
void status_bar(const StatusBarInputs& inputs, StatusLine& line, UiRequests& requests,
                std::optional<CustomiseListDraft>& list_draft);

}  // namespace voru
