#pragma once
// Pairs the paragraph styles a document uses with the styles of another style set
// (a template's) that mean the same, even when the two spell their names differently:
// "Heading 1" and "heading1", "Title" and "TITLE".

#include "docx/styles/styles.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voru {

// A style of the other set: its id and its name.
struct StyleCandidate {
    std::string id;
    std::string name;
};

// A used style id and the id of the candidate that matches it; empty when none does.
struct StyleMatch {
    std::string used_id;
    std::string candidate_id;

    bool operator==(const StyleMatch&) const = default;
};

// Walks the used ids in order. The candidates also serve as the skip list: a used id
// that is already a candidate's id needs no pairing.
struct StyleMatchIteration {
    std::span<const std::string> used_ids;
    const docx::Styles& styles;
    std::span<const StyleCandidate> candidates;
    std::size_t next = 0;
};

// The next used id with its match, or none at the end.
std::optional<StyleMatch> next_style_match(StyleMatchIteration& iteration);

// A style name's letters and numbers only (Unicode alphabetic and numeric characters),
// lower-cased; entities written in the name are read first.
std::string alnum_lowercase_key(std::string_view name);

}  // namespace voru
