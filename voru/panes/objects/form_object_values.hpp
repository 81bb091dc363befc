#pragma once
// What the Signature line, Check box options and Text box panes keep between frames.

#include "docx/document/check_boxes.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/objects/form_objects.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// The text box the Text box pane's text was filled from, in the document that holds it.
struct TextBoxSource {
    std::uint64_t document_id = 0;
    Place place;
    bool operator==(const TextBoxSource&) const = default;
};

struct FormObjectValues {
    SignatureFields signature;  // only the pane's fields change it
    std::optional<docx::CheckBoxSymbols> check_box_symbols;  // set on the pane's first frame
    std::optional<TextBoxSource> text_box_source;  // none while no text box is selected
    std::string text_box_text;
};

}  // namespace voru
