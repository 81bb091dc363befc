#pragma once
// Resolves many runs and paragraphs against one unchanging set of styles, as layout
// does for a whole document: what the style chains give for each paragraph style
// (and character style) is worked out once and kept, so each run costs only its own
// direct properties. The results equal resolve_run_props and resolve_paragraph_props.
// Keep a resolver no longer than the Styles it was made for stay unchanged.

#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/run_props.hpp"
#include "docx/styles/styles.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace docx {

class StyleResolver {
public:
    explicit StyleResolver(const Styles& styles) : styles_(styles) {}

    RunProps run_props(std::optional<std::string_view> paragraph_style, std::string_view rpr);
    ParagraphProps paragraph_props(std::optional<std::string_view> paragraph_style, std::string_view ppr);

private:
    const Styles& styles_;
    // Keyed by the paragraph style and the character style, each "-" when absent and
    // "+" and the id when present.
    std::unordered_map<std::string, RunProps> run_bases_;
    std::unordered_map<std::string, ParagraphProps> paragraph_bases_;
};

}  // namespace docx
