#include "docx/document/other_texts_budget.hpp"

#include "docx/body/element_budget.hpp"
#include "docx/package/part_names.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view kOtherTextKinds[] = {"footnotes", "endnotes", "header",
                                                "footer",    "comments", "glossaryDocument"};

// The parts the main part links as notes, headers, footers, comments or building
// blocks, each once, in the order of the links.
std::vector<std::string> other_text_parts(const Package& package) {
    const std::string& main = package.main_part();
    const auto rels = package.read_part_text(relationships_part_name(main));
    if (!rels) return {};
    std::vector<std::string> parts;
    for (const Relationship& relationship : parse_relationships(*rels)) {
        if (relationship.external) continue;
        const bool text_kind = std::ranges::any_of(
            kOtherTextKinds, [&](std::string_view kind) { return is_relationship_type(relationship.type, kind); });
        if (!text_kind) continue;
        auto name = resolve_relationship_target(main, relationship);
        if (name && *name != main && package.has_part(*name) && std::ranges::find(parts, *name) == parts.end())
            parts.push_back(std::move(*name));
    }
    return parts;
}

}  // namespace

std::optional<DocxError> other_texts_over_budget(const Package& package) {
    ElementBudget budget(max_other_texts_size);
    for (const std::string& name : other_text_parts(package)) {
        const auto text = package.read_part_text(name);
        if (!text || spend_on_text(*text, budget)) continue;
        return DocxError::part(
            "the notes, headers, footers, comments and building blocks beside the main document "
            "text hold so many paragraphs, tables and other elements that together they count as "
            "more than the " +
            std::to_string(max_other_texts_size >> 20) + " MiB this program opens (" + name + " takes them past it).");
    }
    return std::nullopt;
}

}  // namespace docx
