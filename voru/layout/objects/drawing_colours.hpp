#pragma once
// Reading DrawingML markup of shapes: an element found anywhere by name, an attribute of
// an element's start tag and the colour an element names.

#include "platform/text_format.hpp"

#include <optional>
#include <string_view>

namespace voru {

// The first element named `name` anywhere in `xml`, from its "<" to its end (past "/>"
// or its matching closing tag). The name must be followed by a blank, "/" or ">", so
// "a:ln" never finds an a:lnRef element.
std::optional<std::string_view> find_element_text(std::string_view xml, std::string_view name);

// The value of attribute `name` of the start tag that `element` begins with, as written.
std::optional<std::string_view> scan_to_tag_end(std::string_view element, std::string_view name);

// The opaque colour an element holds: an a:srgbClr whose value begins with six
// hexadecimal digits, else an a:schemeClr's value looked up in the default theme's
// colours. None when neither gives one.
std::optional<platform::Rgba> drawing_colour(std::string_view element);

}  // namespace voru
