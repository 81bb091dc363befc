/*
 * Lists the merge names of a letter that neither a heading nor an address match can supply, by
 * first gathering the names from the field tree and then erasing those that resolve.
 */
#include "docx/merge/merge_check.hpp"

#include "docx/merge/field_tree.hpp"
#include "docx/merge/merge_evaluation.hpp"

#include <algorithm>

namespace docx {

namespace {

// Whether the name is an address field whose matched heading is a column of the list.
bool matched_address_field(std::string_view name, const Recipients& recipients, const FieldMatches& matches) {
    const std::optional<std::uint8_t> field = address_field_for_name(name);
    if (!field) return false;
    const auto match = matches.find(*field);
    // A match alone is not enough: its heading may be absent from this list, and then the name
    // still counts as missing.
    return match != matches.end() && Recipients::column_for_name(recipients.headings, match->second).has_value();
}

}  // namespace

std::vector<std::string> missing_merge_fields(std::string_view letter_xml, const Recipients& recipients,
                                              const FieldMatches& matches) {
    const FieldTree tree = scan_fields(letter_xml);
    std::vector<std::string> names;
    // The calls share one vector, so a name repeated in a later field is not added again.
    for (std::size_t node : tree.top_level) collect_merge_field_names(tree, node, names);
    std::erase_if(names, [&](const std::string& name) {
        return Recipients::column_for_name(recipients.headings, name) ||
               (!matches.empty() && matched_address_field(name, recipients, matches));
    });
    return names;
}

}  // namespace docx
