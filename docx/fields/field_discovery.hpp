#pragma once
// Finding the fields of a document text: every complex field and w:fldSimple with its
// instruction, its current result, the body children it covers and its nesting. The
// offsets are bytes into the text given and valid only for that exact text.

#include "docx/body/body.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct ByteSpan {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const ByteSpan&) const = default;
};

struct Field {
    // Complex field: from the end of its separate character's run to the start of its
    // end character's run; w:fldSimple: its content. None without either.
    std::optional<ByteSpan> result;
    std::string instruction;  // entities decoded, trimmed
    std::size_t first_block = 0;  // body child holding `start`
    std::size_t last_block = 0;  // body child holding the end character (or the element's last byte)
    std::size_t start = 0;  // the begin character's run, or the w:fldSimple's "<"
    std::size_t end = 0;  // just past the end character's run, or past the element
    std::size_t result_insert_at = 0;  // where a result goes when there is none
    std::size_t depth = 0;  // complex fields around it
    bool locked = false;
    bool has_nested = false;  // holds another field anywhere inside
    bool simple = false;

    bool operator==(const Field&) const = default;
};

// The fields of a document text ordered by `start` (an enclosing complex field
// before the fields inside it). Markup that does not pair up gives no field: an
// unclosed field or w:fldSimple, a separate or end character with no field open, a
// character outside a run, or characters that share a run so that the result span
// would be inverted. Never fails.
std::vector<Field> parse_fields(std::string_view xml);

// The run around the marker whose "<" is at `lt`: from the last "<w:r>" or "<w:r "
// before it to just past the first "</w:r>" after it, searched no further than
// `within`; none when the marker is not inside a run there.
std::optional<ByteSpan> run_bounds_at(std::string_view text, std::size_t lt, ByteSpan within);

// The body child holding a byte offset: the number of children ending at or before
// it, capped at the last child; 0 without children.
std::size_t block_index_at(std::span<const ElementSpan> children, std::size_t offset);

// Where fields begin in the paragraphs of a block list: (block index, character
// offset), in block and run order.
std::vector<std::pair<std::size_t, std::size_t>> field_starts(std::span<const BlockPtr> blocks);

}  // namespace docx
