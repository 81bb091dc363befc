/*
 * Charges the texts the main part links to against one shared budget and refuses the document at
 * the first one that takes the total past it. The list comes from the main part's relationships,
 * and each text is read and spent in that order. Parts after the refusing one are not read.
 */
#include "docx/document/other_texts_budget.hpp"

#include "docx/body/element_budget.hpp"
#include "docx/package/relationships.hpp"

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
    std::vector<std::string> parts = parts_for_relationship_types(package, package.main_part(), kOtherTextKinds);
    // The main part is dropped if it links to itself, since its text has a budget of its own.
    std::erase(parts, package.main_part());
    return parts;
}

}  // namespace

std::optional<DocxError> other_texts_over_budget(const Package& package) {
    ElementBudget budget(max_other_texts_size);
    for (const std::string& name : other_text_parts(package)) {
        const auto text = package.read_part_text(name);
        // True from spend_on_text means the running total still fits; an unreadable part costs
        // nothing.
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
