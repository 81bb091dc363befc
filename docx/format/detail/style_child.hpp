#pragma once
// Editing one child of a w:style element's text, shared by style editing and import.

#include <string>
#include <string_view>

namespace docx {

// Sets, or removes when `child` is empty, the first direct child `name` of a
// w:style element at its schema place. A self-closing element is opened first.
std::string set_style_child(std::string_view style, std::string_view name, std::string_view child);

}  // namespace docx
