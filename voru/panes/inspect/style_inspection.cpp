/*
 * Looks up the name of the caret paragraph's style and reduces the XML of its direct paragraph and
 * text properties to lists of element names.
 */
#include "voru/panes/inspect/style_inspection.hpp"

#include "docx/xml/lexer.hpp"

namespace voru {

std::vector<std::string> property_names(std::string_view container) {
    std::vector<std::string> names;
    if (container.empty()) return names;
    for (const docx::ChildElement& child : docx::child_elements(container)) {
        std::string_view name = child.name;
        // Only "w:" is cut, so "w:jc" becomes "jc" while a name with another prefix stays whole.
        if (name.starts_with("w:")) name.remove_prefix(2);
        names.emplace_back(name);
    }
    return names;
}

StyleInspection inspect_caret_style(const Editor& editor) {
    const std::string id = editor.start_block_properties().value_or("Normal");
    const docx::Styles& styles = editor.document().styles;
    const auto index = styles.find(id);
    const auto [ppr, rpr] = editor.caret_formatting_for_style();
    return {
        .style_name = index ? styles.styles[*index].name : id,
        .paragraph_properties = property_names(ppr),
        .text_properties = property_names(rpr),
    };
}

}  // namespace voru
