#pragma once
// Complex fields as their markers appear in run XML: the begin, separate and end
// characters and the instruction text, and the outermost fields they make over a
// sequence of texts (the runs of a paragraph, or the children of a body).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

enum class FieldPieceKind : std::uint8_t { Begin, Separate, End, Instruction };

struct FieldPiece {
    FieldPieceKind kind = FieldPieceKind::Begin;
    bool locked = false;  // a Begin whose w:fldLock is on
    std::string instruction;  // an Instruction's text, entities decoded

    bool operator==(const FieldPiece&) const = default;
};

struct CollectedField {
    std::size_t begin = 0;  // index of the text holding the begin marker
    std::size_t end = 0;  // index of the text holding the end marker
    std::string instruction;  // trimmed of white space

    bool operator==(const CollectedField&) const = default;
};

// Whether a field instruction's first word is `name`, ASCII case ignored.
bool instruction_names(std::string_view instruction, std::string_view name);

// The field markers of a fragment in document order.
std::vector<FieldPiece> parse_complex_field(std::string_view text);

// The outermost fields over `texts` whose instruction's first word is `name`
// (ignoring ASCII case), in the order of their end markers. Nested fields are never
// reported and their instructions stay their own; fields left open are dropped.
std::vector<CollectedField> collect_complex_fields(std::span<const std::string_view> texts, std::string_view name);

}  // namespace docx
