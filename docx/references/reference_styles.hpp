#pragma once
// The paragraph styles generated reference blocks use: index levels and heading,
// caption, table of figures, table of authorities and its heading, bibliography. A
// document made elsewhere often holds these styles under ids of its own ("Contents1"
// named "TOC 1"): a style is found by its name first, case and spaces aside, so that
// the blocks keep the document's look and its styles gain no near-duplicates.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct Document;

// The ids generated blocks write for the styles they asked for by their built-in ids.
struct ReferenceStyles {
    // The requested ids added to the styles part, in request order.
    std::vector<std::string> added;
    // Requested ids the document holds under another id: (requested id, the document's id).
    std::vector<std::pair<std::string, std::string>> renamed;

    // The id to write for the requested `id`.
    std::string id_for(std::string_view id) const;
    // `xml` with each w:pStyle that names a renamed id naming the document's id instead.
    std::string restyled(std::string_view xml) const;
};

// The document's own ids for the requested styles (the built-in reference styles and
// those ensure_builtin_styles knows): the first style of the same type whose name
// matches, the one with the requested id first among equals. Nothing is added.
ReferenceStyles find_reference_styles(const Document& document, const std::vector<std::string>& ids);

// find_reference_styles, then the requested styles that no style has the name or the
// id of added to the styles part, which a document without one gets for them. Ids of no
// known style are passed over; nothing is stored when nothing is added or the part has
// no "</w:styles>". No undo step is pushed.
ReferenceStyles ensure_reference_styles(Document& document, const std::vector<std::string>& ids);

}  // namespace docx
