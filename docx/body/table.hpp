#pragma once
// A w:tbl of a body read into rows and cells, each cell's content a nested Body so
// that paragraphs in cells are edited like any other. The table's own text stays the
// authority for everything not modelled here: writing it back copies that text and
// writes anew only the content of cells whose body changed. Structural edits work on
// the text and parse the result again.

#include "docx/body/body.hpp"
#include "docx/body/shared_text.hpp"
#include "docx/body/source_text.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Tables nest at most this deep; a deeper w:tbl stays an element kept as written, so
// that a crafted file cannot exhaust the stack.
inline constexpr int kMaxTableDepth = 64;

// Body::parse for a body that lies inside `table_depth` tables (0 for a part's own
// body). Defined with the body parser.
std::expected<Body, std::string> parse_body(std::string_view text, int table_depth);

struct TableSpans;

enum class HeightRule : std::uint8_t { AtLeast, Exact };

// A cell's body read while its table was read; the offsets are into the table's text.
struct PrebuiltCellBody {
    std::size_t content_start = 0;
    std::size_t content_end = 0;
    Body body;
};

// Tables are read into one of these per cell, so a cell is kept small: its markup
// shared with equal cells, its offsets in 32 bits (a table's text lies in one part,
// far below 4 GiB; Table::parse checks it).
struct TableCell {
    Body body;
    SharedText tcpr;  // the cell's w:tcPr element, or empty; interned
    std::size_t grid_col = 0;  // first grid column covered
    std::size_t grid_span = 1;  // grid columns covered, at least 1
    // Rows covered by the vertical merge this cell starts, its own row included; 1 for
    // every other cell.
    std::uint32_t row_span = 1;
    // The content, as byte offsets into the table's source: after the cell's w:tcPr
    // (or its start tag) up to its "</w:tc>".
    std::uint32_t content_start = 0;
    std::uint32_t content_end = 0;
    bool vmerge_continue = false;  // continues a vertical merge from the cell above
};
static_assert(sizeof(TableCell) <= 120);

struct TableRow {
    // What stands between the w:tr start tag and the first cell (w:tblPrEx, w:trPr);
    // in a row without cells, the rest of the row with its end tag. Interned: rows
    // repeat it.
    SharedText head;
    std::vector<TableCell> cells;
    std::size_t grid_before = 0;  // grid columns skipped before the first cell
    std::size_t grid_after = 0;  // and after the last
    float height = 0;  // twips; counts only with a rule
    std::optional<HeightRule> height_rule;
    bool is_header = false;  // repeats at the top of each page
    bool cant_split = false;  // may not break across pages
};
static_assert(sizeof(TableRow) <= 56);

struct Table {
    // The whole w:tbl element as parsed: a window onto the text of the body that holds
    // it when the table was read with that body, as are its cells' sources.
    SourceText source;
    std::string head;  // between the w:tbl start tag and the first row (w:tblPr, w:tblGrid)
    std::vector<float> grid;  // column widths in twips
    std::vector<TableRow> rows;
    // Set by whoever replaces a table with one parsed from edited text, so that the
    // owning block is written from this table's source rather than the body's.
    bool modified = false;

    // Reads a w:tbl element's text; none when it is not a table: no ">", no w:tr
    // child, a row start tag without ">", or a cell whose content does not parse.
    // `depth` counts the tables this one sits in, itself included; past
    // kMaxTableDepth the table is not read.
    static std::optional<Table> parse(std::string_view text, int depth = 1);
    // The same for a text held unpacked, which the table keeps (a window onto the text
    // a body is being parsed from, say) rather than a copy.
    // `prebuilt` holds cell bodies already read from the same text (by the body
    // parser, in its own pass); a cell whose content span matches one takes it over
    // instead of being parsed again. `walked` holds the table's rows and cells when
    // they are already known (as walk_table finds them); else the text is walked.
    static std::optional<Table> parse(SourceText text, int depth, std::span<PrebuiltCellBody> prebuilt = {},
                                      const TableSpans* walked = nullptr);

    // The source with the content of every changed cell written anew.
    std::string to_xml() const;

    // Whether the table must be written anew: its structure was replaced or a cell's
    // body changed.
    bool is_changed() const;

    // The cells whose body changed, in row order and cell order.
    std::vector<const TableCell*> changed_cells() const;

    // An independent copy; cell bodies share their blocks, which are copied on write.
    Table clone_table() const { return *this; }
};

}  // namespace docx
