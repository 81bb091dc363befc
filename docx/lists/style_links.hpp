#pragma once
// The links between list definitions and numbering styles: the definition that holds a
// numbering style's levels names the style in its w:styleLink, and every definition in
// that style names it in its w:numStyleLink and takes those levels through it.

#include <string>
#include <string_view>

namespace docx {

// The numbering text without the links to the numbering style `id`, each list keeping
// the levels it showed: a definition that took its levels through the link gets a copy
// of them in place of its own, and the one that held them keeps them. One whose link
// led nowhere showed no levels; it keeps its own rather than lose what was written.
// Definitions that do not name the style, and those that are not closed elements, stay
// as written.
std::string without_style_links(std::string_view numbering, std::string_view id);

}  // namespace docx
