/*
 * Turns the protection element of the settings into a kind and back. enforced_edit_value does the
 * reading, and the two other package queries start from it, so what counts as enforced is decided
 * in one place. One table serves both directions between the written names and the kinds.
 */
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

std::optional<std::string> enforced_edit_value(const Package& package) {
    const auto element = setting_element(package, "w:documentProtection");
    if (!element) return std::nullopt;
    // Only the text before the first '>' is searched, so attributes of elements further in are not
    // taken for these.
    const std::string_view start = std::string_view(*element).substr(0, element->find('>'));
    const ReferenceRules rules;
    const auto enforcement = attribute_value(start, "w:enforcement");
    if (!enforcement) return std::nullopt;
    const std::string enforced = decode_references(*enforcement, rules);
    if (enforced != "true" && enforced != "on" && enforced != "1") return std::nullopt;
    const auto edit = attribute_value(start, "w:edit");
    return edit ? decode_references(*edit, rules) : std::string("readOnly");
}

DocumentProtection document_protection(const Package& package) {
    const std::optional<std::string> value = enforced_edit_value(package);
    if (!value) return DocumentProtection::None;
    for (const auto& [name, kind] : kEditValues)
        if (name == *value) return kind;
    // A value missing from the table, such as "other", ends here as ReadOnly.
    return DocumentProtection::ReadOnly;
}

bool enforced_protection_has_password(const Package& package) {
    if (!enforced_edit_value(package)) return false;
    // The element is there to dereference: the call above gives a value only after finding it in
    // the same const package.
    const auto element = setting_element(package, "w:documentProtection");
    const std::string_view start = std::string_view(*element).substr(0, element->find('>'));
    // An empty w:hashValue does not count as a password, and w:hash is then still tried.
    for (const std::string_view name : {"w:hashValue", "w:hash"})
        if (const auto value = attribute_value(start, name); value && !value->empty()) return true;
    return false;
}

std::optional<std::string_view> protection_edit_value(DocumentProtection protection) {
    for (const auto& [name, kind] : kEditValues)
        if (kind == protection) return name;
    return std::nullopt;
}

}  // namespace docx
