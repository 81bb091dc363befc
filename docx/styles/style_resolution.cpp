/*
 * Works out effective formatting in two opposite ways. The resolvers start from fresh props and
 * overlay layer after layer, so the sequence of calls is itself the precedence and must not be
 * rearranged. inherited_ppr_element instead starts at the paragraph and walks up its styles,
 * stopping at the first hit.
 */
#include "docx/styles/style_resolution.hpp"

#include "docx/xml/lexer.hpp"

#include <vector>

namespace docx {

namespace {

// inherited_ppr_element looks at the starting style and at most this many ancestors.
constexpr std::size_t max_inherited_ancestors = 20;

// The run names its character style inside its own w:rPr. Without a w:rStyle the chain is empty,
// and no default character style steps in.
std::vector<std::size_t> character_style_chain(const Styles& styles, std::string_view rpr) {
    const auto id = child_val(rpr, "w:rStyle");
    return id ? styles.based_on_chain(*id, "character") : std::vector<std::size_t>{};
}

}  // namespace

RunProps resolve_run_props(const Styles& styles, std::optional<std::string_view> paragraph_style,
                           std::string_view rpr) {
    return resolve_run_props_layered(styles, {}, paragraph_style, rpr);
}

RunProps resolve_run_props_layered(const Styles& styles, std::span<const std::string> extra_rprs,
                                   std::optional<std::string_view> paragraph_style, std::string_view rpr) {
    RunProps props;
    props.apply_rpr(styles.default_rpr);
    // Extra layers come before the paragraph style chain, so a paragraph style overrides what they
    // set.
    for (const std::string& extra : extra_rprs) props.apply_rpr(extra);
    for (const std::size_t i : styles.based_on_chain(paragraph_style, "paragraph")) {
        props.apply_rpr(styles.styles[i].rpr);
    }
    for (const std::size_t i : character_style_chain(styles, rpr)) props.apply_rpr(styles.styles[i].rpr);
    // Direct properties go last so that they win over both style chains.
    props.apply_rpr(rpr);
    return props;
}

ParagraphProps resolve_paragraph_props(const Styles& styles, std::optional<std::string_view> paragraph_style,
                                       std::string_view ppr) {
    ParagraphProps props;
    props.apply_ppr(styles.default_ppr);
    for (const std::size_t i : styles.based_on_chain(paragraph_style, "paragraph")) {
        props.apply_ppr(styles.styles[i].ppr);
    }
    props.apply_ppr(ppr);
    return props;
}

std::optional<std::string> inherited_ppr_element(const Styles& styles, std::optional<std::string_view> paragraph_style,
                                                 std::string_view ppr, std::string_view name) {
    const auto text_of = [&](std::string_view container) -> std::optional<std::string> {
        const auto span = find_child_element(container, name);
        if (!span) return std::nullopt;
        return std::string(container.substr(span->start, span->end - span->start));
    };
    // A child of the paragraph's own ends the search whatever it contains, so it hides an
    // inherited one completely.
    if (auto own = text_of(ppr)) return own;
    // An unknown id gives no value here, and the loop below then does not run.
    auto current = paragraph_style ? styles.find(*paragraph_style) : styles.default_paragraph_style();
    // Counting the styles looked at also ends a w:basedOn loop.
    for (std::size_t ancestors = 0; current; ++ancestors) {
        const Style& style = styles.styles[*current];
        if (auto found = text_of(style.ppr)) return found;
        // Tested after the lookup with a count from 0, so the starting style and 20 ancestors are
        // searched, 21 styles in all.
        if (ancestors == max_inherited_ancestors || !style.based_on) break;
        current = styles.find(*style.based_on);
    }
    return std::nullopt;
}

}  // namespace docx
