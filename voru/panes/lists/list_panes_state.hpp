#pragma once
// What the list panes keep between frames: the Customise list pane's working copy
// and the Define a list pane's fields. The shell owns it for the program's life.

#include "voru/editor/lists/customise_list.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace voru {

struct DefineListFields {
    std::string style;  // a w:numFmt value; empty until the pane first shows
    std::string format;  // the number format text, "%1" where the number goes
    std::uint64_t start = 0;
    std::uint64_t value = 1;  // "Start this list at"
};

struct ListPanesState {
    // None until the Customise list pane takes it from the document; OK and Cancel
    // drop it, and so does the status bar's numbering warning.
    std::optional<CustomiseListDraft> customise;
    DefineListFields define;
};

}  // namespace voru
