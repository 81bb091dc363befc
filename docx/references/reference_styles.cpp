/*
 * Supplies the styles that generated blocks name, reusing the document's own style where one has
 * the same name. find_reference_styles matches by name and records differing ids as renames;
 * ensure_reference_styles starts from that result and adds definitions for what is still missing.
 * The caller then passes its XML through restyled, so that the paragraphs name the ids the
 * document uses.
 */
#include "docx/references/reference_styles.hpp"

#include "docx/document/document.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/styles/style_ids.hpp"
#include "docx/styles/styles.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace docx {
namespace {

// A style with fixed properties. Index levels have no row, because definition works out their
// indent from the level.
struct ReferenceStyle {
    std::string_view id;
    std::string_view name;
    std::string_view properties;  // after w:basedOn and w:next
};

constexpr std::array<ReferenceStyle, 6> kStyles = {{
    {"IndexHeading", "index heading", R"(<w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:rPr><w:b/><w:bCs/></w:rPr>)"},
    {"Caption", "caption",
     R"(<w:uiPriority w:val="35"/><w:unhideWhenUsed/><w:qFormat/><w:pPr><w:spacing w:after="200" w:line="240" w:lineRule="auto"/></w:pPr><w:rPr><w:i/><w:iCs/><w:color w:val="44546A" w:themeColor="text2"/><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr>)"},
    {"TableofFigures", "table of figures",
     R"(<w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0"/></w:pPr>)"},
    {"TableofAuthorities", "table of authorities",
     R"(<w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0"/><w:ind w:left="220" w:hanging="220"/></w:pPr>)"},
    {"TOAHeading", "toa heading",
     R"(<w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:before="120"/></w:pPr><w:rPr><w:b/><w:bCs/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr>)"},
    {"Bibliography", "Bibliography", R"(<w:uiPriority w:val="37"/><w:unhideWhenUsed/>)"},
}};

// The level of an index style id ("Index1" to "Index9", a leading "+" allowed).
std::optional<std::uint32_t> index_level(std::string_view id) {
    constexpr std::string_view kPrefix = "Index";
    // IndexHeading shares the prefix, but "Heading" is no number, so it gives no level and is
    // found in the table instead. Index0 and Index10 fail the range test.
    if (id.size() <= kPrefix.size() || !id.starts_with(kPrefix)) return std::nullopt;
    const auto level = read_uint32(id.substr(kPrefix.size()));
    if (!level || *level < 1 || *level > 9) return std::nullopt;
    return level;
}

// The w:name of a known reference style (all of them paragraph styles).
std::optional<std::string> reference_style_name(std::string_view id) {
    if (const auto level = index_level(id)) return "index " + std::to_string(*level);
    const auto* row = std::ranges::find(kStyles, id, &ReferenceStyle::id);
    if (row == kStyles.end()) return std::nullopt;
    return std::string(row->name);
}

// The definition of a known reference style; `exists` tells which styles are there.
template <typename Exists>
std::optional<std::string> definition(std::string_view id, const Exists& exists) {
    // An id that has a name but no index level must have a row in kStyles, so the find in the else
    // branch can be dereferenced untested.
    const std::optional<std::string> name = reference_style_name(id);
    if (!name) return std::nullopt;
    std::string properties;
    if (const auto level = index_level(id)) {
        // The left indent grows by 220 twips a level while the hanging part stays the same. Index1
        // gets 220 and its first line starts at 0; Index3 gets 660 and its first line starts at
        // 440.
        properties =
            R"(<w:autoRedefine/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0"/><w:ind w:left=")" +
            std::to_string(220 * *level) + R"(" w:hanging="220"/></w:pPr>)";
    } else {
        properties = std::ranges::find(kStyles, id, &ReferenceStyle::id)->properties;
    }
    const bool normal = exists("Normal");
    std::string xml = R"(<w:style w:type="paragraph" w:styleId=")";
    xml.append(escape_xml_attribute(id)).append(R"("><w:name w:val=")").append(*name).append(R"("/>)");
    // w:basedOn and w:next are written for styles that exists confirms, so the definition points
    // to nothing absent. The w:style schema fixes the order: name, basedOn, next, then the rest.
    if (normal) xml.append(R"(<w:basedOn w:val="Normal"/>)");
    // An entry follows a heading, so the next style is Index1. Without Index1 no w:next is
    // written, even if Normal is there.
    if (id == "IndexHeading") {
        if (exists("Index1")) xml.append(R"(<w:next w:val="Index1"/>)");
    } else if (normal) {
        xml.append(R"(<w:next w:val="Normal"/>)");
    }
    xml.append(properties).append("</w:style>");
    return xml;
}

// Style names compared as people read them: "TOC 1" and "toc1" are one name.
bool same_style_name(std::string_view a, std::string_view b) {
    const auto letters = [](std::string_view name) {
        std::string out(name);
        std::erase_if(out, is_xml_space);
        return lower_case(out);
    };
    return letters(a) == letters(b);
}

// The id of the document's style of the same type and name as the known style `id`:
// `id` itself when that style has the name, else the first one that has it.
std::optional<std::string> own_style_id(const Styles& styles, std::string_view id) {
    std::string_view type = "paragraph";
    std::optional<std::string> name = reference_style_name(id);
    // Names known here come first and belong to paragraph styles. builtin_style_name brings its
    // own type, which must match as well, so a style of another type with the same name is not
    // taken.
    if (!name)
        if (std::optional<BuiltinStyleName> builtin = builtin_style_name(id)) {
            type = builtin->type;
            name = std::move(builtin->name);
        }
    if (!name) return std::nullopt;
    std::optional<std::string> found;
    for (const Style& style : styles.styles) {
        if (style.style_type != type || !same_style_name(style.name, *name)) continue;
        std::string own = decode_attribute_value(style.id);
        // An exact id ends the search even after another match, so a document that holds both
        // needs no rename.
        if (own == id) return own;
        if (!found) found = std::move(own);
    }
    return found;
}

}  // namespace

// An id without a rename comes back as requested, whether or not the document has such a style.
std::string ReferenceStyles::id_for(std::string_view id) const {
    const auto found = std::ranges::find(renamed, id, &std::pair<std::string, std::string>::first);
    return found == renamed.end() ? std::string(id) : found->second;
}

std::string ReferenceStyles::restyled(std::string_view xml) const {
    constexpr std::string_view kParagraphStyle[] = {"w:pStyle"};
    std::string out(xml);
    for (const auto& [requested, own] : renamed) out = restyled_references(out, kParagraphStyle, requested, own);
    return out;
}

ReferenceStyles find_reference_styles(const Document& document, const std::vector<std::string>& ids) {
    ReferenceStyles found;
    for (const std::string& id : ids)
        if (std::optional<std::string> own = own_style_id(document.styles, id); own && *own != id)
            found.renamed.emplace_back(id, std::move(*own));
    return found;
}

ReferenceStyles ensure_reference_styles(Document& document, const std::vector<std::string>& ids) {
    ReferenceStyles styles = find_reference_styles(document, ids);
    std::vector<std::string> missing;
    // An id without a rename is a candidate here even if the document already has it under that
    // very id; exists sorts those out below.
    for (const std::string& id : ids)
        if (styles.id_for(id) == id) missing.push_back(id);
    constexpr std::string_view kStylesEnd = "</w:styles>";
    // Taken before anything is added, so that the comparison at the end also counts styles brought
    // in by ensure_styles_part or define_builtin_styles.
    const std::string before = styles_xml(document);
    // The blocks name these styles: a document without a styles part gets one for them.
    if (std::ranges::any_of(missing, [](const std::string& id) { return reference_style_name(id).has_value(); }))
        (void)ensure_styles_part(document);
    define_builtin_styles(document, missing);
    // Read again after those calls, because end must be a position in the current text.
    const std::string text = styles_xml(document);
    const std::size_t end = text.rfind(kStylesEnd);
    if (end == std::string::npos) return styles;
    std::string added;
    // Pending definitions count as present, so the request order matters: with Index1 asked for
    // before IndexHeading, the heading's w:next can name it although neither is stored yet. An id
    // requested twice is also defined once.
    const auto exists = [&](std::string_view id) { return has_style_id(text, id) || has_style_id(added, id); };
    for (const std::string& id : missing) {
        if (exists(id)) continue;
        if (auto xml = definition(id, exists)) added.append(*xml);
    }
    if (!added.empty()) {
        std::string updated = text;
        updated.insert(end, added);
        if (!set_styles_xml(document, updated)) return styles;
    }
    // added is filled from the stored part, so an id that nothing defined is not reported.
    const std::string after = styles_xml(document);
    for (const std::string& id : missing)
        if (!has_style_id(before, id) && has_style_id(after, id)) styles.added.push_back(id);
    return styles;
}

}  // namespace docx
