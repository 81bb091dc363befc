#pragma once
// The fields of a WordprocessingML text as a tree for the merge: each top-level field
// with its code as pieces of instruction text and the fields nested in the code.
// Fields inside a result are part of that result and not listed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct FieldCodePiece {
    std::string text;  // instruction text, entities decoded; empty for a nested field
    std::optional<std::size_t> nested;  // index of a nested field in FieldTree::nodes
};

struct FieldNode {
    bool has_result = false;
    std::size_t start = 0;  // the begin character's run, or the w:fldSimple's "<"
    std::size_t end = 0;  // just past the end character's run, or past the element
    std::size_t result_start = 0;  // meaningful with `has_result`
    std::size_t result_end = 0;
    std::vector<FieldCodePiece> pieces;
};

// Nodes are kept flat, so that a deep nest costs no deep recursion to build or free.
struct FieldTree {
    std::vector<FieldNode> nodes;
    std::vector<std::size_t> top_level;  // in text order
};

// Finds the fields of a text: complex fields and w:fldSimple elements, as the field
// discovery reads them, with byte offsets into that text.
FieldTree scan_fields(std::string_view text);

}  // namespace docx
