#pragma once
// Effective run and paragraph formatting. Each resolver starts from the record's
// defaults and overlays, in order (a later layer wins, a layer that does not mention
// a property leaves it alone):
//
//   paragraph: document defaults, the paragraph style chain, the paragraph's w:pPr
//   run:       document defaults, [extra layers], the paragraph style chain,
//              the character style chain (the run's w:rStyle), the run's w:rPr
//
// A chain runs from the farthest w:basedOn ancestor down to the style itself. With no
// paragraph style id the default paragraph style's chain is used; an id that names
// no style contributes nothing, not even the default paragraph style.

#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/run_props.hpp"
#include "docx/styles/styles.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace docx {

RunProps resolve_run_props(const Styles& styles, std::optional<std::string_view> paragraph_style, std::string_view rpr);

// As resolve_run_props, with `extra_rprs` (a table style's run properties and its
// conditional formats, say) laid over the document defaults in the order given.
RunProps resolve_run_props_layered(const Styles& styles, std::span<const std::string> extra_rprs,
                                   std::optional<std::string_view> paragraph_style, std::string_view rpr);

ParagraphProps resolve_paragraph_props(const Styles& styles, std::optional<std::string_view> paragraph_style,
                                       std::string_view ppr);

// The whole w:pPr child `name` that applies to a paragraph, for properties not
// resolved into ParagraphProps (borders, shading, list indents): the paragraph's own
// child, else that of the first style up its paragraph style chain that has one
// (at most the style and 20 ancestors are looked at). Children are not merged.
std::optional<std::string> inherited_ppr_element(const Styles& styles, std::optional<std::string_view> paragraph_style,
                                                 std::string_view ppr, std::string_view name);

}  // namespace docx
