#include "docx/package/settings_protection.hpp"

#include "docx/package/settings.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"

#include <array>
#include <string>
#include <utility>

namespace docx {

namespace {

constexpr std::array<std::pair<std::string_view, DocumentProtection>, 4> kEditValues = {{
    {"readOnly", DocumentProtection::ReadOnly},
    {"comments", DocumentProtection::Comments},
    {"trackedChanges", DocumentProtection::TrackedChanges},
    {"forms", DocumentProtection::Forms},
}};

}  // namespace

DocumentProtection document_protection(const Package& package) {
    const auto element = setting_element(package, "w:documentProtection");
    if (!element) return DocumentProtection::None;
    const std::string_view start = std::string_view(*element).substr(0, element->find('>'));
    const ReferenceRules rules;
    const auto enforcement = attribute_value(start, "w:enforcement");
    if (!enforcement) return DocumentProtection::None;
    const std::string enforced = decode_references(*enforcement, rules);
    if (enforced != "true" && enforced != "on" && enforced != "1") return DocumentProtection::None;
    const auto edit = attribute_value(start, "w:edit");
    if (!edit) return DocumentProtection::ReadOnly;
    const std::string value = decode_references(*edit, rules);
    for (const auto& [name, kind] : kEditValues)
        if (name == value) return kind;
    return DocumentProtection::ReadOnly;
}

std::optional<std::string_view> protection_edit_value(DocumentProtection protection) {
    for (const auto& [name, kind] : kEditValues)
        if (kind == protection) return name;
    return std::nullopt;
}

}  // namespace docx
