#pragma once
// The styles a package names without defining them: every XML part is read for the
// elements that name a style (paragraph, run and table styles, list level and list
// style links, and the styles' own based-on, next and link), and each name is looked
// up among the ids its styles part defines.

#include "docx/document/document.hpp"
#include "docx/styles/styles.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace docx::test {

// "part: id" for every element that names a style the styles part does not define, in
// the order of the parts and of the elements in them.
inline std::vector<std::string> undefined_style_references(const Package& package) {
    constexpr std::string_view kNaming[] = {"w:pStyle", "w:rStyle", "w:tblStyle",  "w:basedOn",
                                            "w:next",   "w:link",   "w:styleLink", "w:numStyleLink"};
    std::set<std::string, std::less<>> defined;
    if (const std::optional<std::string> name = styles_part_name(package))
        for (const Style& style : Styles::parse(package.read_part_text(*name).value_or("")).styles)
            defined.insert(decode_attribute_value(style.id));
    std::vector<std::string> undefined;
    for (const std::string& part : package.names()) {
        if (!part.ends_with(".xml")) continue;
        const std::string text = package.read_part_text(part).value_or("");
        for (const XmlToken& token : xml_tokens(text)) {
            if (token.kind != XmlTokenKind::StartTag && token.kind != XmlTokenKind::EmptyTag) continue;
            if (std::ranges::find(kNaming, token.name) == std::end(kNaming)) continue;
            const std::string_view tag = std::string_view(text).substr(token.start, token.end - token.start);
            const std::string id = decode_attribute_value(attribute_value(tag, "w:val").value_or(""));
            if (!defined.contains(id)) undefined.push_back(part + ": " + id);
        }
    }
    return undefined;
}

}  // namespace docx::test
