#pragma once
// "Check for errors": the merge fields of a letter that the recipient list cannot fill.

#include "docx/merge/recipients.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The MERGEFIELD names of the letter text, in the order found and each name key once,
// that name no column and are no address field matched to a heading of the list.
std::vector<std::string> missing_merge_fields(std::string_view letter_xml, const Recipients& recipients,
                                              const FieldMatches& matches);

}  // namespace docx
