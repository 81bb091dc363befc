/*
 * Works out each table cell's look before layout by resolving competing sources of
 * WordprocessingML properties. table_format runs once per table: it finds the style chain first,
 * then uses it to look up conditional formats, shading, borders, margins and the number of grid
 * columns. cell_format then combines that result with one cell's own w:tcPr and its place in the
 * grid, and cell_formats does so for a whole table. The lookups keep "decided, but shows nothing"
 * apart from "not decided", because the first stops a search and the second lets it go on to the
 * next source.
 */
#include "voru/layout/tables/table_cell_formats.hpp"

#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <array>
#include <ranges>
#include <span>
#include <utility>

namespace voru {

namespace {

// The first direct child `name` of the element `text` begins with, as a slice.
std::optional<std::string_view> child_view(std::string_view text, std::string_view name) {
    // Callers pass an empty text for a missing w:tcPr or w:tblPr, so this turns "no container"
    // into "no child" before the lookup.
    if (text.empty()) return std::nullopt;
    const auto span = docx::find_child_element(text, name);
    if (!span) return std::nullopt;
    return text.substr(span->start, span->end - span->start);
}

// `container`/`element`/`side`, trying `alternative` when `side` is missing.
std::optional<std::string_view> nested_child(std::string_view container, std::string_view element,
                                             std::string_view side, std::string_view alternative) {
    // Both names are looked up inside the same `element`, so `alternative` counts only when that
    // element exists and lacks `side`. Where a side has just one name, callers pass it twice and
    // the second lookup finds nothing new.
    const auto inner = child_view(container, element);
    if (!inner) return std::nullopt;
    if (auto found = child_view(*inner, side)) return found;
    return child_view(*inner, alternative);
}

// The table's style (its w:tblStyle, else the default table style) and its bases.
std::vector<docx::Style> style_chain(const docx::Styles& styles, std::string_view tbl_pr) {
    std::optional<std::string_view> id = docx::child_val(tbl_pr, "w:tblStyle");
    // A w:tblStyle that names no known style is treated like a missing one and gives way to the
    // default table style. With no default either, the chain is empty and only the table's and the
    // cells' own properties count.
    if (!id || !styles.find(*id)) {
        const std::optional<std::size_t> found = styles.default_table_style();
        id = found ? std::optional<std::string_view>(styles.styles[*found].id) : std::nullopt;
    }
    std::vector<docx::Style> out;
    if (!id) return out;
    // based_on_chain lists the farthest base first, which suits laying properties over each other.
    // The lookups here stop at the first style that has something, so the order is turned round to
    // put the table's own style first.
    for (const std::size_t index : styles.based_on_chain(*id, "table") | std::views::reverse)
        out.push_back(styles.styles[index]);
    return out;
}

// The width in twips that a margin element gives. A missing element, a missing w:w and a number
// that can't be read all give `fallback`, so a broken margin acts as if it were not there.
float margin_or(std::optional<std::string_view> element, float fallback) {
    if (!element) return fallback;
    const auto width = docx::attribute_value(docx::tag_at(*element, 0), "w:w");
    const auto value = width ? docx::read_float(*width) : std::nullopt;
    return value.value_or(fallback);
}

// Gives a pointer into `style`, null when the style has no format for `condition`. It holds only
// as long as the style's list of conditional formats is left unchanged.
const docx::ConditionalFormat* conditional_format(const docx::Style& style, std::string_view condition) {
    const auto found = std::ranges::find(style.conditional_formats, condition, &docx::ConditionalFormat::condition);
    return found == style.conditional_formats.end() ? nullptr : &*found;
}

// None both when the style lacks the conditional format and when that format has no w:tcPr. The
// view points into the style's own text, so it must not outlive the style.
std::optional<std::string_view> conditional_tc_pr(const docx::Style& style, std::string_view condition) {
    const docx::ConditionalFormat* format = conditional_format(style, condition);
    if (format == nullptr) return std::nullopt;
    const auto part = std::ranges::find(format->parts, "w:tcPr", &docx::ConditionalPart::name);
    if (part == format->parts.end()) return std::nullopt;
    return std::string_view(part->text);
}

// The colour a w:shd start tag gives: none for "nil" and for no usable colour.
std::optional<std::string> shading_colour(std::string_view tag) {
    // A missing w:val counts as "clear", which takes its colour from w:fill.
    const std::string_view val = docx::attribute_value(tag, "w:val").value_or("clear");
    if (val == "nil") return std::nullopt;
    // A solid pattern is covered by its foreground, so w:color is asked first. When that gives no
    // usable hexadecimal colour, the fill below still gets its turn.
    if (val == "solid") {
        if (const auto colour = docx::attribute_value(tag, "w:color")) {
            if (auto hex = docx::parse_hex_colour(*colour)) return hex;
        }
    }
    const auto fill = docx::attribute_value(tag, "w:fill");
    return fill ? docx::parse_hex_colour(*fill) : std::nullopt;
}

// The conditional format lookups of `name`; null when no style of the chain has it.
const ConditionLookups* lookups_of(const TableFormat& format, std::string_view name) {
    // A linear search is enough, since the list has at most one entry for each of the twelve names
    // in kConditionNames.
    const auto found = std::ranges::find(format.conditions, name, &ConditionLookups::name);
    return found == format.conditions.end() ? nullptr : &*found;
}

// The colour behind a cell, or none. The first source with a w:shd ends the search even if it
// yields no colour: a cell whose own w:shd is "nil" stays unshaded inside a shaded band.
std::optional<std::string> cell_shading(const TableFormat& format, std::string_view tc_pr,
                                        const std::vector<std::string>& conditions) {
    if (const auto tag = tc_pr.empty() ? std::nullopt : docx::find_child_start_tag(tc_pr, "w:shd")) {
        return shading_colour(*tag);
    }
    // `conditions` runs from least to most specific, so it is read backwards: firstRow is asked
    // before band1Horz.
    for (const std::string& condition : conditions | std::views::reverse) {
        const ConditionLookups* lookups = lookups_of(format, condition);
        if (lookups != nullptr && lookups->decides_shading) return lookups->shading;
    }
    return format.base_shading;
}

// The shading the chain's own w:tcPr gives, else the table's w:tblPr.
std::optional<std::string> base_shading(const TableFormat& format) {
    std::optional<std::string_view> tag;
    // The nearest style with a w:shd in its w:tcPr decides for its bases too, even when its colour
    // turns out to be none. The check at the top of the loop keeps a farther base from replacing a
    // tag already found.
    for (const docx::Style& style : format.chain) {
        if (tag) break;
        if (!style.tc_pr.empty()) tag = docx::find_child_start_tag(style.tc_pr, "w:shd");
    }
    if (!tag && !format.tbl_pr.empty()) tag = docx::find_child_start_tag(format.tbl_pr, "w:shd");
    return tag ? shading_colour(*tag) : std::nullopt;
}

// A found border element as drawn: none when it shows nothing.
DecidedBorder decided_border(std::string_view element) {
    // Resetting `border` while still returning a DecidedBorder is what lets "nil" or "none" hide a
    // border from a weaker source. Callers must therefore not take an empty `border` for "not
    // found".
    DecidedBorder out{docx::parse_table_border(element)};
    if (out.border && (out.border->val == "nil" || out.border->val == "none")) out.border.reset();
    return out;
}

// The table's w:tblBorders child, then the chain's (first any style with `side`, then
// any with `alternative`).
std::optional<std::string> table_border_element(const TableFormat& format, std::string_view side,
                                                std::string_view alternative) {
    // The table's own borders come before the chain's here, the reverse of base_shading, where the
    // chain comes first.
    if (const auto own = nested_child(format.tbl_pr, "w:tblBorders", side, alternative)) return std::string(*own);
    // The whole chain is searched for `side` before any style is asked for `alternative`. If the
    // table's style has only w:start and its base has w:left, the base's w:left wins. Passing
    // `name` twice to nested_child keeps the alternative out of the first round.
    for (const std::string_view name : {side, alternative}) {
        for (const docx::Style& style : format.chain) {
            if (const auto found = nested_child(style.tbl_pr, "w:tblBorders", name, name)) return std::string(*found);
        }
    }
    return std::nullopt;
}

// What cell_border needs to know about one edge of a cell: the edge itself, its two possible
// element names in w:tcBorders, and the inside border that stands in for it where the edge lies
// between two cells.
struct Side {
    BorderSide own;
    std::string_view name;
    std::string_view alternative;
    BorderSide inside;
};

// The border the highest-priority condition whose conditional format has one gives.
std::optional<DecidedBorder> style_border(const TableFormat& format, const std::vector<std::string>& conditions,
                                          BorderSide side) {
    // Two levels of "none" matter: an empty result means that no condition decides this side,
    // while a DecidedBorder without a border means that one decides to draw nothing, and that ends
    // the search.
    for (const std::string& condition : conditions | std::views::reverse) {
        const ConditionLookups* lookups = lookups_of(format, condition);
        if (lookups != nullptr && lookups->borders[static_cast<std::size_t>(side)]) {
            return lookups->borders[static_cast<std::size_t>(side)];
        }
    }
    return std::nullopt;
}

// Picks one edge's border: the cell's own, then the conditional formats' for that side. After that
// an outer edge takes the table's border for the side. An edge between cells goes on to the inside
// border, first from the conditions and then from the table. For the left edge of a middle column
// the order is own left, conditional left, conditional insideV, table insideV.
std::optional<docx::TableBorder> cell_border(const TableFormat& format, std::string_view tc_pr,
                                             const std::vector<std::string>& conditions, const Side& side, bool outer) {
    if (const auto own = nested_child(tc_pr, "w:tcBorders", side.name, side.alternative)) {
        return decided_border(*own).border;
    }
    if (auto found = style_border(format, conditions, side.own)) return std::move(found->border);
    if (outer) return format.table_borders[static_cast<std::size_t>(side.own)];
    if (auto found = style_border(format, conditions, side.inside)) return std::move(found->border);
    return format.table_borders[static_cast<std::size_t>(side.inside)];
}

// Must hold each name condition_names can give: condition_lookups builds entries from this list
// alone, and lookups_of ignores a name without an entry. ConditionLookups::name is a view of these
// literals, which last for the whole program.
constexpr std::array<std::string_view, 12> kConditionNames = {"band1Vert", "band2Vert", "band1Horz", "band2Horz",
                                                              "firstCol",  "lastCol",   "firstRow",  "lastRow",
                                                              "nwCell",    "neCell",    "swCell",    "seCell"};

// Each side's name in w:tcBorders and w:tblBorders, and its alternative there.
constexpr std::array<std::pair<std::string_view, std::string_view>, kBorderSides> kSideNames = {{
    {"w:top", "w:top"},
    {"w:bottom", "w:bottom"},
    {"w:left", "w:start"},
    {"w:right", "w:end"},
    {"w:insideH", "w:insideH"},
    {"w:insideV", "w:insideV"},
}};

// Resolves each conditional format over the whole chain once, so that cells need only pick among
// the results. This needs format.chain to be filled in already.
std::vector<ConditionLookups> condition_lookups(const TableFormat& format) {
    std::vector<ConditionLookups> out;
    for (const std::string_view name : kConditionNames) {
        // A name that no style in the chain uses gets no entry, which keeps the list that
        // lookups_of searches short.
        const bool used = std::ranges::any_of(
            format.chain, [&](const docx::Style& style) { return conditional_format(style, name) != nullptr; });
        if (!used) continue;
        ConditionLookups& lookups = out.emplace_back();
        lookups.name = name;
        for (const docx::Style& style : format.chain) {
            const auto tc_pr = conditional_tc_pr(style, name);
            const auto tag = tc_pr ? docx::find_child_start_tag(*tc_pr, "w:shd") : std::nullopt;
            // A style without a w:shd for this condition leaves the question to its base. The
            // first that has one settles it, and decides_shading records that even when the colour
            // is none.
            if (!tag) continue;
            lookups.decides_shading = true;
            lookups.shading = shading_colour(*tag);
            break;
        }
        // The border lookup takes a span of condition names. Passing just this one gives the
        // answer for this condition alone, leaving the ranking between conditions to style_border.
        const std::string condition(name);
        for (std::size_t side = 0; side < kBorderSides; ++side) {
            const auto element =
                docx::table_cell_border_from_style(format.chain, std::span(&condition, 1), kSideNames[side].first);
            if (element) lookups.borders[side] = decided_border(*element);
        }
    }
    return out;
}

// The conditional formats that apply to the cell in row `r` starting at grid column `c`, both
// counted from 0. The order of the result is the ranking: bands, then edge columns, edge rows and
// last the corners, each outranking those before it. cell_shading and style_border read it
// backwards, so names must not be reordered.
std::vector<std::string> condition_names(const TableFormat& format, std::size_t rows, std::size_t r, std::size_t c) {
    const docx::TableLook& look = format.look;
    const bool first_column = look.first_column && c == 0;
    // A table with one column has a first column but no last one, and likewise a single row can be
    // the first but not the last. So a cell never counts as both ends at once.
    const bool last_column = look.last_column && format.grid_columns >= 2 && c + 1 == format.grid_columns;
    const bool first_row = look.first_row && r == 0;
    const bool last_row = look.last_row && rows > 1 && r + 1 == rows;
    std::vector<std::string> names;
    if (!first_column && !last_column && !look.no_vertical_bands) {
        // Bands are counted after the first column when that has a format of its own. With a band
        // size of 2, columns 1 and 2 give k = 0 (band1Vert) and columns 3 and 4 give k = 1
        // (band2Vert). c - 1 can't wrap below 0, since column 0 was excluded as first_column in
        // just that case. The rows below work the same way.
        const std::size_t k = (look.first_column ? c - 1 : c) / format.column_band_size;
        names.emplace_back(k % 2 == 1 ? "band2Vert" : "band1Vert");
    }
    if (!first_row && !last_row && !look.no_horizontal_bands) {
        const std::size_t k = (look.first_row ? r - 1 : r) / format.row_band_size;
        names.emplace_back(k % 2 == 1 ? "band2Horz" : "band1Horz");
    }
    if (first_column) names.emplace_back("firstCol");
    if (last_column) names.emplace_back("lastCol");
    if (first_row) names.emplace_back("firstRow");
    if (last_row) names.emplace_back("lastRow");
    if (first_row && first_column) names.emplace_back("nwCell");
    if (first_row && last_column) names.emplace_back("neCell");
    if (last_row && first_column) names.emplace_back("swCell");
    if (last_row && last_column) names.emplace_back("seCell");
    return names;
}

}  // namespace

// The order of the steps counts: the chain is found through tbl_pr, band sizes and margins need
// both, and the lookups further down read the partly filled `out`.
TableFormat table_format(const docx::Styles& styles, const docx::Table& table) {
    TableFormat out;
    // Only the table's own head: a table without a w:tblPr must not take a nested one's.
    out.tbl_pr = docx::table_tblpr_span(table.head);
    out.chain = style_chain(styles, out.tbl_pr);
    out.look = docx::read_table_look(out.tbl_pr);
    out.row_band_size = docx::table_band_size(out.tbl_pr, out.chain, "w:tblStyleRowBandSize");
    out.column_band_size = docx::table_band_size(out.tbl_pr, out.chain, "w:tblStyleColBandSize");
    const auto margin = [&](std::string_view side, std::string_view alternative, float fallback) {
        return docx::table_cell_margin(out.tbl_pr, out.chain, side, alternative, fallback);
    };
    out.default_margins = {margin("w:top", "w:top", kDefaultCellMargins.top),
                           margin("w:right", "w:end", kDefaultCellMargins.right),
                           margin("w:bottom", "w:bottom", kDefaultCellMargins.bottom),
                           margin("w:left", "w:start", kDefaultCellMargins.left)};
    // From here on the helpers take `out` itself, so tbl_pr and chain must be complete by now.
    out.conditions = condition_lookups(out);
    out.base_shading = base_shading(out);
    for (std::size_t side = 0; side < kBorderSides; ++side) {
        const auto [name, alternative] = kSideNames[side];
        if (const auto element = table_border_element(out, name, alternative)) {
            out.table_borders[side] = decided_border(*element).border;
        }
    }
    // Rows may reach beyond w:tblGrid, and the widest one then sets the count. With 3 grid widths
    // and a row whose last cell starts at column 2, spans 2 and is followed by a grid_after of 1,
    // the reach is 4 and the table has 5 columns.
    out.grid_columns = table.grid.size();
    for (const docx::TableRow& row : table.rows) {
        std::size_t reach = 0;
        for (const docx::TableCell& cell : row.cells) {
            // Spans come from the document, so the sum saturates: a huge one must not wrap round
            // to a small column number.
            reach = std::max<std::size_t>(reach, docx::add_saturating(std::uint64_t{cell.grid_col}, cell.grid_span));
        }
        out.grid_columns = std::max<std::size_t>(out.grid_columns, docx::add_saturating(reach, row.grid_after));
    }
    return out;
}

// `index` is the cell's position in its row's list, while `c` is the grid column it starts in. The
// two differ after a spanning cell or a grid_before. Both `r` and `index` must be in range.
CellFormat cell_format(const TableFormat& format, const docx::Table& table, std::size_t r, std::size_t index) {
    const docx::TableRow& row = table.rows[r];
    const docx::TableCell& cell = row.cells[index];
    const std::string_view tc_pr = cell.tcpr;
    const std::size_t c = cell.grid_col;

    CellFormat out;
    if (const auto align = tc_pr.empty() ? std::nullopt : docx::child_val(tc_pr, "w:vAlign")) {
        out.vertical_alignment = std::string(*align);
    }
    out.conditions = condition_names(format, table.rows.size(), r, c);
    out.rpr_fragments = docx::table_style_fragments(format.chain, out.conditions, docx::PropertyKind::Run);
    out.ppr_fragments = docx::table_style_fragments(format.chain, out.conditions, docx::PropertyKind::Paragraph);
    out.shading = cell_shading(format, tc_pr, out.conditions);

    // The row's right edge excludes the columns it leaves empty at its end. Of 5 columns with a
    // grid_after of 1 the edge is 4, so a cell at column 2 spanning 2 is outermost. The min keeps
    // the unsigned subtraction from wrapping when grid_after exceeds the column count.
    const std::size_t right_edge = format.grid_columns - std::min(row.grid_after, format.grid_columns);
    const std::size_t end_column = docx::add_saturating(std::uint64_t{c}, cell.grid_span);
    using enum BorderSide;
    out.top = cell_border(format, tc_pr, out.conditions, {Top, "w:top", "w:top", InsideH}, r == 0);
    // A vertically merged cell has its bottom edge where its last row ends, so row_span decides
    // whether that edge is the table's.
    out.bottom = cell_border(format, tc_pr, out.conditions, {Bottom, "w:bottom", "w:bottom", InsideH},
                             docx::add_saturating(std::uint64_t{r}, cell.row_span) >= table.rows.size());
    out.left = cell_border(format, tc_pr, out.conditions, {Left, "w:left", "w:start", InsideV}, c <= row.grid_before);
    out.right =
        cell_border(format, tc_pr, out.conditions, {Right, "w:right", "w:end", InsideV}, end_column >= right_edge);

    // Each side falls back by itself: a w:tcMar with only w:left changes the left margin and
    // leaves the other three at the table's defaults.
    out.margins = {margin_or(nested_child(tc_pr, "w:tcMar", "w:top", "w:top"), format.default_margins.top),
                   margin_or(nested_child(tc_pr, "w:tcMar", "w:right", "w:end"), format.default_margins.right),
                   margin_or(nested_child(tc_pr, "w:tcMar", "w:bottom", "w:bottom"), format.default_margins.bottom),
                   margin_or(nested_child(tc_pr, "w:tcMar", "w:left", "w:start"), format.default_margins.left)};

    // Columns outside w:tblGrid have no width to add. With 3 grid columns, a cell at column 2
    // spanning 4 gets the width of column 2 alone, and one starting at column 4 gets 0.
    const std::size_t last = std::min(end_column, table.grid.size());
    for (std::size_t column = std::min(c, last); column < last; ++column) out.width += table.grid[column];
    return out;
}

// Holds the formats of the whole table at once; layout_table instead calls cell_format cell by
// cell and drops each format after use.
std::vector<std::vector<CellFormat>> cell_formats(const TableFormat& format, const docx::Table& table) {
    std::vector<std::vector<CellFormat>> out(table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        out[r].reserve(table.rows[r].cells.size());
        for (std::size_t c = 0; c < table.rows[r].cells.size(); ++c) out[r].push_back(cell_format(format, table, r, c));
    }
    return out;
}

}  // namespace voru
