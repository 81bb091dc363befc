#include "docx/references/reference_styles.hpp"

#include "docx/document/document.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/styles/style_ids.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace docx {
namespace {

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
    if (id.size() <= kPrefix.size() || !id.starts_with(kPrefix)) return std::nullopt;
    const auto level = read_uint32(id.substr(kPrefix.size()));
    if (!level || *level < 1 || *level > 9) return std::nullopt;
    return level;
}

// The definition of a known reference style; `exists` tells which styles are there.
template <typename Exists>
std::optional<std::string> definition(std::string_view id, const Exists& exists) {
    std::string name;
    std::string properties;
    if (const auto level = index_level(id)) {
        name = "index " + std::to_string(*level);
        properties =
            R"(<w:autoRedefine/><w:uiPriority w:val="99"/><w:unhideWhenUsed/><w:pPr><w:spacing w:after="0"/><w:ind w:left=")" +
            std::to_string(220 * *level) + R"(" w:hanging="220"/></w:pPr>)";
    } else {
        const auto* row = std::ranges::find(kStyles, id, &ReferenceStyle::id);
        if (row == kStyles.end()) return std::nullopt;
        name = row->name;
        properties = row->properties;
    }
    const bool normal = exists("Normal");
    std::string xml = R"(<w:style w:type="paragraph" w:styleId=")";
    xml.append(escape_xml_attribute(id)).append(R"("><w:name w:val=")").append(name).append(R"("/>)");
    if (normal) xml.append(R"(<w:basedOn w:val="Normal"/>)");
    if (id == "IndexHeading") {
        if (exists("Index1")) xml.append(R"(<w:next w:val="Index1"/>)");
    } else if (normal) {
        xml.append(R"(<w:next w:val="Normal"/>)");
    }
    xml.append(properties).append("</w:style>");
    return xml;
}

}  // namespace

std::vector<std::string> ensure_reference_styles(Document& document, const std::vector<std::string>& ids) {
    constexpr std::string_view kStylesEnd = "</w:styles>";
    const std::string before = styles_xml(document);
    ensure_builtin_styles(document, ids);
    const std::string text = styles_xml(document);
    const std::size_t end = text.rfind(kStylesEnd);
    if (end == std::string::npos) return {};
    std::string added;
    const auto exists = [&](std::string_view id) { return has_style_id(text, id) || has_style_id(added, id); };
    for (const std::string& id : ids) {
        if (exists(id)) continue;
        if (auto xml = definition(id, exists)) added.append(*xml);
    }
    if (!added.empty()) {
        std::string updated = text;
        updated.insert(end, added);
        if (!set_styles_xml(document, updated)) return {};
    }
    const std::string after = styles_xml(document);
    std::vector<std::string> out;
    for (const std::string& id : ids) {
        if (!has_style_id(before, id) && has_style_id(after, id)) out.push_back(id);
    }
    return out;
}

}  // namespace docx
