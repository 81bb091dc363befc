/*
 * Splits resolution in two: what depends only on style ids is computed at the first request and
 * stored in a map, and direct properties are laid over a copy on each call. Stored entries are not
 * refreshed later.
 */
#include "docx/styles/style_resolver.hpp"

#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"

namespace docx {

namespace {

// The sign keeps a missing id apart from an empty one. Paragraph style "Heading1" without a
// character style gives the key "+Heading1", a line break and "-".
void append_key(std::string& key, std::optional<std::string_view> id) {
    if (!id) {
        key += '-';
        return;
    }
    key += '+';
    key += *id;
}

}  // namespace

RunProps StyleResolver::run_props(std::optional<std::string_view> paragraph_style, std::string_view rpr) {
    const std::optional<std::string_view> character_style = child_val(rpr, "w:rStyle");
    std::string key;
    append_key(key, paragraph_style);
    key += '\n';  // never part of an id as written in an attribute
    append_key(key, character_style);
    auto found = run_bases_.find(key);
    if (found == run_bases_.end()) {
        // Everything but the run's own properties: its character style stands alone.
        std::string style_only;
        if (character_style)
            style_only.append("<w:rPr><w:rStyle w:val=\"").append(*character_style).append("\"/></w:rPr>");
        found = run_bases_.emplace(std::move(key), resolve_run_props(styles_, paragraph_style, style_only)).first;
    }
    // Works on a copy, or this run's direct properties would leak into the base shared by later
    // runs.
    RunProps props = found->second;
    props.apply_rpr(rpr);
    return props;
}

ParagraphProps StyleResolver::paragraph_props(std::optional<std::string_view> paragraph_style, std::string_view ppr) {
    std::string key;
    append_key(key, paragraph_style);
    auto found = paragraph_bases_.find(key);
    if (found == paragraph_bases_.end())
        found = paragraph_bases_.emplace(std::move(key), resolve_paragraph_props(styles_, paragraph_style, "")).first;
    ParagraphProps props = found->second;
    props.apply_ppr(ppr);
    return props;
}

}  // namespace docx
