/*
 * Adds built-in style definitions to a styles text when it lacks them, splicing the new elements
 * in before its last closing tag. An id is tried as a TOC level, then as a heading level, then as
 * the TOC heading, and last against a table of fixed definitions. The name lookup walks the same
 * sequence as the builder, so a style added to one has to be added to the other. Definitions are
 * assembled as plain strings, and no state outlives a call.
 */
#include "docx/format/detail/builtin_styles.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/styles/style_ids.hpp"
#include "docx/xml/numbers.hpp"

#include <array>
#include <optional>

namespace docx {

namespace {

constexpr std::string_view styles_end = "</w:styles>";

// Which base styles exist, so that a definition names only those.
struct Bases {
    bool normal = false;
    bool default_paragraph_font = false;
    bool heading1 = false;
};

// A definition that depends on nothing but which base styles exist.
struct FixedDefinition {
    // Compared with the requested id exactly, case included.
    std::string_view id;
    std::string_view type;
    // Goes into w:name and can differ from the id: "CommentText" is named "annotation text".
    std::string_view name;
    bool based_on_normal;  // else on Default Paragraph Font
    // Written out as it stands, so it must be valid XML with its elements already in schema order.
    std::string_view children;  // after w:basedOn
};

// Sizes are in half-points, so 20 is 10 points; a line value of 240 under the "auto" rule is
// single spacing.
constexpr std::string_view text_children =
    "<w:uiPriority w:val=\"99\"/><w:unhideWhenUsed/>"
    "<w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
    "<w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr>";
constexpr std::string_view reference_children =
    "<w:uiPriority w:val=\"99\"/><w:unhideWhenUsed/><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>";

// The count has to match the rows: a spare entry would have an empty id and so would match an
// empty request.
constexpr std::array<FixedDefinition, 7> fixed_definitions = {{
    {"Hyperlink", "character", "Hyperlink", false,
     "<w:uiPriority w:val=\"99\"/><w:unhideWhenUsed/>"
     "<w:rPr><w:color w:val=\"0563C1\" w:themeColor=\"hyperlink\"/><w:u w:val=\"single\"/></w:rPr>"},
    {"FootnoteText", "paragraph", "footnote text", true, text_children},
    {"EndnoteText", "paragraph", "endnote text", true, text_children},
    {"FootnoteReference", "character", "footnote reference", false, reference_children},
    {"EndnoteReference", "character", "endnote reference", false, reference_children},
    {"CommentReference", "character", "annotation reference", false,
     "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/><w:rPr><w:sz w:val=\"16\"/><w:szCs w:val=\"16\"/></w:rPr>"},
    {"CommentText", "paragraph", "annotation text", true,
     "<w:uiPriority w:val=\"99\"/><w:unhideWhenUsed/>"
     "<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:rPr><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr>"},
}};

constexpr std::string_view based_on_normal = "<w:basedOn w:val=\"Normal\"/>";
// Names the style of the paragraph that follows, so typing on after a heading returns to Normal.
constexpr std::string_view next_normal = "<w:next w:val=\"Normal\"/>";

// The ids reach here only when they match a known form, which holds no character
// that needs escaping.
std::string style_element(std::string_view type, std::string_view id, std::string_view name,
                          std::string_view children) {
    // The schema puts w:name first in w:style, so the children passed in must start with what may
    // follow it, such as w:basedOn and then w:next.
    std::string out = "<w:style w:type=\"";
    out.append(type).append("\" w:styleId=\"").append(id).append("\"><w:name w:val=\"").append(name);
    out.append("\"/>").append(children).append("</w:style>");
    return out;
}

// The level of a "TOC" id: 1 to 9, written as an unsigned number.
std::optional<unsigned> toc_level(std::string_view id) {
    if (!id.starts_with("TOC")) return std::nullopt;
    // "TOCHeading" leaves "Heading" here, which is no number, so it falls through to its own
    // branch in the callers.
    const auto level = read_uint32(id.substr(3));
    if (!level || *level < 1 || *level > 9) return std::nullopt;
    return *level;
}

// Shared by the definition and the name lookup, so the two give the same name.
constexpr std::string_view kTocHeadingName = "TOC Heading";

// The stem brings its own trailing space: "toc " and 3 give "toc 3".
std::string builtin_level_name(std::string_view stem, unsigned level) { return std::string(stem) + std::to_string(level); }

// The id is written as requested while the name comes from the parsed level, so "TOC01" keeps that
// styleId and is named "toc 1".
std::string toc_level_definition(std::string_view id, unsigned level, const Bases& bases) {
    std::string children;
    if (bases.normal) children.append(based_on_normal).append(next_normal);
    children.append("<w:autoRedefine/><w:uiPriority w:val=\"39\"/><w:unhideWhenUsed/>");
    children.append("<w:pPr><w:spacing w:after=\"100\"/>");
    // Each level after the first moves in by 220 twips, or 11 points: level 1 has no indent, level
    // 3 gets 440 and level 9 gets 1760.
    if (level >= 2) children.append("<w:ind w:left=\"").append(std::to_string(220 * (level - 1))).append("\"/>");
    children.append("</w:pPr>");
    return style_element("paragraph", id, builtin_level_name("toc ", level), children);
}

std::string toc_heading_definition(const Bases& bases) {
    std::string children;
    // Heading 1 is preferred as the base because it brings the document's own heading look; Normal
    // is the fallback, and with neither the element has no w:basedOn.
    if (bases.heading1) {
        children.append("<w:basedOn w:val=\"Heading1\"/>");
    } else if (bases.normal) {
        children.append(based_on_normal);
    }
    // Tested apart from the base: a definition based on Heading 1 still must not name Normal as
    // its next style when Normal is absent.
    if (bases.normal) children.append(next_normal);
    children.append("<w:uiPriority w:val=\"39\"/><w:unhideWhenUsed/><w:qFormat/>");
    // Level 9 means body text. It overrides the level that Heading 1 would pass on, which keeps
    // this title out of a table built from outline levels.
    children.append("<w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>");
    // Without a heading to inherit from, the heading carries its own look.
    if (!bases.heading1) children.append("<w:rPr><w:b/><w:bCs/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr>");
    return style_element("paragraph", "TOCHeading", kTocHeadingName, children);
}

// The level of a "Heading" id: 1 to 9, read as the TOC levels are.
std::optional<unsigned> heading_level(std::string_view id) {
    if (!id.starts_with("Heading")) return std::nullopt;
    const auto level = read_uint32(id.substr(7));
    if (!level || *level < 1 || *level > 9) return std::nullopt;
    return *level;
}

// A heading kept with the next paragraph, bold from 16 points down to 11, and on
// the outline level of its number.
std::string heading_definition(std::string_view id, unsigned level, const Bases& bases) {
    // Indexed by level - 1, which stays in range because heading_level lets through 1 to 9 and
    // nothing else.
    constexpr std::array<unsigned, 9> half_points = {32, 26, 24, 22, 22, 22, 22, 22, 22};
    const std::string size = std::to_string(half_points[level - 1]);
    std::string children;
    if (bases.normal) children.append(based_on_normal).append(next_normal);
    children.append("<w:uiPriority w:val=\"9\"/><w:qFormat/>");
    children.append("<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before=\"");
    // Space before is in twips: 12 points above level 1 and 2 points above the others.
    children.append(level == 1 ? "240" : "40").append("\" w:after=\"0\"/><w:outlineLvl w:val=\"");
    // Outline levels count from zero, so "Heading3" is written with level 2.
    children.append(std::to_string(level - 1)).append("\"/></w:pPr>");
    children.append("<w:rPr><w:b/><w:bCs/><w:sz w:val=\"").append(size).append("\"/><w:szCs w:val=\"");
    children.append(size).append("\"/></w:rPr>");
    return style_element("paragraph", id, builtin_level_name("heading ", level), children);
}

// Gives the complete w:style element for a known id, or nothing for an unknown one, which the
// caller then skips.
std::optional<std::string> definition(std::string_view id, const Bases& bases) {
    if (const auto level = toc_level(id)) return toc_level_definition(id, *level, bases);
    if (const auto level = heading_level(id)) return heading_definition(id, *level, bases);
    if (id == "TOCHeading") return toc_heading_definition(bases);
    for (const FixedDefinition& fixed : fixed_definitions) {
        if (fixed.id != id) continue;
        std::string children;
        // Paragraph styles build on Normal and character styles on Default Paragraph Font. When
        // that base is absent, w:basedOn is left out rather than pointing at a missing style.
        if (fixed.based_on_normal && bases.normal) children.append(based_on_normal);
        if (!fixed.based_on_normal && bases.default_paragraph_font)
            children.append("<w:basedOn w:val=\"DefaultParagraphFont\"/>");
        children.append(fixed.children);
        return style_element(fixed.type, fixed.id, fixed.name, children);
    }
    return std::nullopt;
}

}  // namespace

// Gives the type and w:name that a definition of this id would carry, without building it or
// looking at any styles text.
std::optional<BuiltinStyleName> builtin_style_name(std::string_view id) {
    if (const auto level = toc_level(id)) return BuiltinStyleName{"paragraph", builtin_level_name("toc ", *level)};
    if (const auto level = heading_level(id)) return BuiltinStyleName{"paragraph", builtin_level_name("heading ", *level)};
    if (id == "TOCHeading") return BuiltinStyleName{"paragraph", std::string(kTocHeadingName)};
    for (const FixedDefinition& fixed : fixed_definitions)
        if (fixed.id == id) return BuiltinStyleName{fixed.type, std::string(fixed.name)};
    return std::nullopt;
}

std::string add_builtin_style_definitions(std::string_view styles_text, const std::vector<std::string>& ids) {
    // The last closing tag is the splice point; without one there is no place to insert, and the
    // text is returned as it came.
    const std::size_t end = styles_text.rfind(styles_end);
    if (end == std::string_view::npos) return std::string(styles_text);
    std::string additions;
    // Looks in the additions as well, so a repeated id is defined once and a later definition can
    // build on an earlier one.
    const auto present = [&](std::string_view id) {
        return has_style_id(styles_text, id) || has_style_id(additions, id);
    };
    for (const std::string& id : ids) {
        if (present(id)) continue;
        // Worked out again for each id because the additions grow. With "Heading1" requested
        // before "TOCHeading", the second is based on the first; in the opposite order, and with
        // no Heading 1 in the text, it carries its own look. Of the three bases, Heading 1 is the
        // one this loop can add.
        const Bases bases{present("Normal"), present("DefaultParagraphFont"), present("Heading1")};
        if (auto added = definition(id, bases)) additions.append(*added);
    }
    if (additions.empty()) return std::string(styles_text);
    // The text on both sides of the splice point is copied unchanged, including whatever follows
    // the closing tag.
    std::string out(styles_text.substr(0, end));
    out.append(additions).append(styles_text.substr(end));
    return out;
}

std::vector<std::string> next_added_style_id(std::string_view old_text, std::string_view new_text,
                                             const std::vector<std::string>& ids) {
    std::vector<std::string> added;
    // An id that was there before, or that is still missing afterwards, is left out.
    for (const std::string& id : ids)
        if (!has_style_id(old_text, id) && has_style_id(new_text, id)) added.push_back(id);
    return added;
}

}  // namespace docx
