#pragma once
// Places where a document text can be cut between the body's own elements, so that
// the stretches between them can be parsed apart and their blocks joined in order.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace docx {

struct BodyCuts {
    std::string_view root;  // the root element's name as written
    std::string_view body;  // "w:body"
    // Ascending offsets just past the end of a body-level element, each at or after
    // its share of the text; the last stretch runs to the end of the text.
    std::vector<std::size_t> cuts;
};

// Up to `pieces` - 1 cuts that share the text out about evenly. A lexical scan (tags
// with quoted attribute values, comments, CDATA sections and processing instructions);
// none when anything in it is unusual (a document type declaration, a root that does
// not hold a w:body first, a tag without its end) or no cut falls inside the body.
std::optional<BodyCuts> find_body_cuts(std::string_view text, std::size_t pieces);

}  // namespace docx
