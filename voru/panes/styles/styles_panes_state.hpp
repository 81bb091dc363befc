#pragma once
// What the Styles and Modify style panes keep between frames.

#include "voru/editor/format/styles/style_edits.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// The style the Modify style pane edits and the values shown for it. A size of 0
// means the values are still to be read from the style.
struct ModifyStyleValues {
    std::optional<std::string> style_id;  // none: not loaded
    std::uint64_t document_id = 0;  // the document the style belongs to
    StyleLook look;

    void load(std::string id, std::uint64_t document) {
        style_id = std::move(id);
        document_id = document;
        look = {};
    }
};

struct StylesPanesState {
    std::string new_style_name;
    ModifyStyleValues modify;
};

}  // namespace voru
