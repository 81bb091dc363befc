#pragma once
// What the Style inspector shows of the caret's paragraph: its style's name and the
// properties set directly on the paragraph and on the text, by element name.

#include "voru/editor/core/editor.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace voru {

struct StyleInspection {
    std::string style_name;
    std::vector<std::string> paragraph_properties;  // "jc", "spacing"
    std::vector<std::string> text_properties;  // "b", "sz"

    bool operator==(const StyleInspection&) const = default;
};

StyleInspection inspect_caret_style(const Editor& editor);

// The names of the direct children of a property element, without the "w:" prefix.
std::vector<std::string> property_names(std::string_view container);

}  // namespace voru
