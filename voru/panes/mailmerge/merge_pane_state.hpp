#pragma once
// What the Mail merge, Envelopes and Labels panes keep between frames: the user's
// inputs. What they ask of the shell (a list file to choose, a document to open) goes
// through the requests; the list and the preview live with the document in the Editor.

#include "docx/merge/merge_markup.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voru {

struct MergePaneState {
    std::string pasted_list;
    docx::GreetingLine greeting;
    docx::AddressBlockOptions address_options;
    std::uint8_t rule_kind = 0;  // an index into the rule kinds of the Rules section
    std::string rule_column;
    std::string rule_value;
    std::string rule_text_1;
    std::string rule_text_2;
    // The result of the last "Check for errors": the names no column fills.
    std::optional<std::vector<std::string>> check_result;

    // The recipient tools; a column is kept by its heading so that it survives sorting.
    std::string find_text;
    std::string sort_column;
    std::string filter_column;
    std::string filter_value;

    // The Envelopes and Labels panes' addresses and choices. Each recipient takes the
    // address from every recipient of the list instead of the typed one.
    std::string delivery_address;
    std::string return_address;
    std::uint8_t envelope_size = 0;
    std::string label_address;
    std::uint8_t label_product = 0;
    bool each_recipient = false;
};

}  // namespace voru
