/*
 * Works out a typed formula over a cell's neighbours and inserts the answer as text.
 * insert_formula_result finds the target and its table, then formula_result computes without
 * touching the document: parse_formula reads the text, neighbour_cells lists the cells in the
 * named direction, numbers_of reads their leading run of numbers and formula_value combines them.
 * Refusals travel up as sentences and end as the status message. The inserted text keeps no link
 * to the cells, so later changes to them do not alter it.
 */
#include "voru/editor/tables/formula_result.hpp"

#include "docx/body/table.hpp"
#include "docx/tables/table_convert.hpp"
#include "docx/tables/table_formula.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/tables/frame/table_target.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <utility>
#include <vector>

namespace voru {

namespace {

constexpr std::array<std::pair<std::string_view, FormulaFunction>, 6> kFunctions{{
    {"SUM", FormulaFunction::Sum},
    {"AVERAGE", FormulaFunction::Average},
    {"COUNT", FormulaFunction::Count},
    {"MAX", FormulaFunction::Max},
    {"MIN", FormulaFunction::Min},
    {"PRODUCT", FormulaFunction::Product},
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The cells the direction names, nearest first; none for a word that names no
// direction.
std::optional<std::vector<docx::CellPos>> neighbour_cells(const docx::TableGrid& grid, std::string_view direction,
                                                          std::size_t row, std::size_t cell) {
    // Up and down go by grid column, not by cell index, because merged cells can give the same
    // column different indexes from row to row.
    const std::uint64_t column = grid.rows[row].cells[cell].grid_col;
    if (direction == "LEFT") return docx::row_refs_desc(row, 0, cell);
    if (direction == "RIGHT") return docx::row_refs_asc(row, cell + 1, grid.rows[row].cells.size());
    if (direction == "ABOVE") return docx::collect_column_cells_up(grid.rows, column, 0, row);
    if (direction == "BELOW") return docx::collect_column_cells_down(grid.rows, column, row + 1, grid.rows.size());
    return std::nullopt;
}

// The unbroken run of numbers in the cells, skipping the continuations of merges down.
std::vector<double> numbers_of(const docx::TableGrid& grid, const docx::CellTexts& texts,
                               std::span<const docx::CellPos> cells) {
    std::vector<double> numbers;
    for (const docx::CellPos& pos : cells) {
        // A continuation is passed over without ending the run, since it belongs to a merged cell
        // that starts in a row above.
        if (grid.rows[pos.row].cells[pos.cell].vmerge == docx::VMerge::Continue) continue;
        const std::string_view text =
            pos.row < texts.size() && pos.cell < texts[pos.row].size() ? std::string_view(texts[pos.row][pos.cell]) : "";
        const std::optional<double> number = formula_cell_number(text);
        // The first cell without a number ends the run, an empty one included. Going up through
        // 30, 20, Cost and 5 gives 30 and 20, so SUM is 50 and the 5 is not reached.
        if (!number) break;
        numbers.push_back(*number);
    }
    return numbers;
}

// The formula's result as text, or the sentence saying why there is none.
std::expected<std::string, std::string> formula_result(std::string_view table, const TableTarget& target,
                                                       std::string_view typed) {
    const std::optional<Formula> formula = parse_formula(typed);
    if (!formula) return std::unexpected(std::string(kWriteTheFormula));
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    const std::size_t row = target.start_row;
    const std::size_t cell = target.start_cell;
    if (row >= grid->rows.size() || cell >= grid->rows[row].cells.size())
        return std::unexpected(std::string(docx::kNoCellThere));
    auto texts = docx::table_cell_texts(table);
    if (!texts) return std::unexpected(std::move(texts.error()));
    // No value here means the word in the brackets is unknown, as parse_formula lets any word
    // through. An empty list is different: the direction is valid but has no cells, and SUM then
    // gives 0.
    const auto cells = neighbour_cells(*grid, formula->direction, row, cell);
    if (!cells) return std::unexpected(std::string(kWriteTheFormula));
    const std::optional<double> value = formula_value(formula->function, numbers_of(*grid, *texts, *cells));
    if (!value) return std::unexpected(std::string(kNoNumbersNextToCell));
    return docx::format_formula_result(*value);
}

}  // namespace

std::optional<Formula> parse_formula(std::string_view text) {
    std::string_view trimmed = docx::trim_white_space(text);
    while (trimmed.starts_with('=')) trimmed.remove_prefix(1);
    // White space goes from the middle as well as the ends, so "= sum( above )" becomes
    // "SUM(ABOVE)".
    std::string compact;
    for (std::size_t at = 0; at < trimmed.size();) {
        const std::size_t from = at;
        const char32_t c = docx::next_char_or_replacement(trimmed, at);
        if (docx::is_white_space(c)) continue;
        if (c >= U'a' && c <= U'z') {
            compact.push_back(static_cast<char>(c - U'a' + U'A'));
            continue;
        }
        compact.append(trimmed.substr(from, at - from));
    }
    if (!compact.ends_with(')')) return std::nullopt;
    compact.pop_back();
    // The first opening bracket parts the name from the word, and just one closing bracket was
    // removed, so "=SUM((LEFT))" leaves "(LEFT)" as the word, which neighbour_cells rejects.
    const std::size_t open = compact.find('(');
    if (open == std::string::npos) return std::nullopt;
    const std::string_view name = std::string_view(compact).substr(0, open);
    const auto known = std::ranges::find(kFunctions, name, &std::pair<std::string_view, FormulaFunction>::first);
    if (known == kFunctions.end()) return std::nullopt;
    return Formula{known->second, compact.substr(open + 1)};
}

std::optional<double> formula_cell_number(std::string_view text) {
    const std::string_view trimmed = docx::trim_white_space(text);
    const auto first = std::ranges::find_if(trimmed, is_digit);
    if (first == trimmed.end()) return std::nullopt;
    const auto start = static_cast<std::size_t>(first - trimmed.begin());
    std::string digits;
    bool point = false;
    // From "$1,234.50 USD" this gathers 1234.50: the comma is dropped and the space ends the
    // number. In "1.2.3" the second point ends it, leaving 1.2.
    for (std::size_t i = start; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c == ',') continue;
        if (c == '.' && !point) {
            point = true;
        } else if (!is_digit(c)) {
            break;
        }
        digits.push_back(c);
    }
    while (digits.ends_with('.')) digits.pop_back();
    double value = 0;
    // from_chars takes a point as the decimal mark whatever the locale. A number too large for a
    // double is an error, so such a cell counts as having no number.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const std::string_view before = trimmed.substr(0, start);
    // The minus sign and the opening bracket count only ahead of the first digit: "-5" and "(5)"
    // are negative, while "5-7" reads as 5.
    const bool negative = before.contains('-') || (before.contains('(') && trimmed.ends_with(')'));
    return negative ? -value : value;
}

std::optional<double> formula_value(FormulaFunction function, std::span<const double> numbers) {
    const double sum = std::accumulate(numbers.begin(), numbers.end(), 0.0);
    switch (function) {
        case FormulaFunction::Sum:
            return sum;
        case FormulaFunction::Count:
            return static_cast<double>(numbers.size());
        case FormulaFunction::Product:
            // Without this the product of no numbers would be 1, the starting value of the
            // accumulation.
            if (numbers.empty()) return 0.0;
            return std::accumulate(numbers.begin(), numbers.end(), 1.0, std::multiplies<>());
        case FormulaFunction::Average:
            if (numbers.empty()) return std::nullopt;
            return sum / static_cast<double>(numbers.size());
        case FormulaFunction::Max:
            if (numbers.empty()) return std::nullopt;
            return std::ranges::max(numbers);
        case FormulaFunction::Min:
            if (numbers.empty()) return std::nullopt;
            return std::ranges::min(numbers);
    }
    return std::nullopt;
}

void insert_formula_result(Editor& editor, std::string_view formula) {
    const std::optional<TableTarget> target = table_target(editor);
    if (!target) {
        editor.set_status(std::string(kCaretInNoCell));
        return;
    }
    const docx::Table* table = table_at(editor.document().body, target->block);
    if (!table) return;
    const std::expected<std::string, std::string> result = formula_result(table->to_xml(), *target, formula);
    if (!result) {
        editor.set_status(result.error());
        return;
    }
    // A cell range chooses the cell whatever cell the caret is in: the result goes
    // where it was worked out for.
    if (editor.cell_range()) {
        const Place start{CellRef{target->block, target->start_row, target->start_cell}, {0, 0}};
        editor.select(Selection{start, start});
    }
    // An insert can fail with an empty error, which leaves the status message as it is.
    if (auto typed = editor.insert_text(*result); !typed && !typed.error().empty()) editor.set_status(typed.error());
}

}  // namespace voru
