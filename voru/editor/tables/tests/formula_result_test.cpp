// Formulas over a table's numbers: how the formula and the cells are read, each
// function in each direction against values worked out here, and where the result
// goes.

#include "docx/tables/table_convert.hpp"
#include "voru/editor/tables/formula_result.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <string>

namespace voru {
namespace {

using test::tc;

// The grid gets as many columns as the longest row has cells, so a short row ends early and is not
// padded. An empty string still makes a cell, so the row and cell indices in a case's literal are
// the same ones that target_cells and cell_text use.
std::string table_of(const std::vector<std::vector<std::string>>& rows) {
    std::string xml;
    std::size_t columns = 0;
    for (const auto& row : rows) {
        std::string cells;
        for (const std::string& text : row) cells += tc("", text);
        xml += test::row(cells);
        columns = std::max(columns, row.size());
    }
    return test::grid_table(columns, xml);
}

// The result of the reader is dereferenced unchecked, so the table must be readable. An index past
// the end throws from at() and fails the test.
std::string cell_text(const Editor& editor, std::size_t row, std::size_t cell) {
    return docx::table_cell_texts(test::table_xml(editor))->at(row).at(cell);
}

TEST(FormulaResult, ReadsTheFormulaAsTyped) {
    struct Case {
        std::string typed;
        std::optional<FormulaFunction> function;  // none: not a formula
        std::string direction;
    };
    const Case cases[] = {
        {"=SUM(ABOVE)", FormulaFunction::Sum, "ABOVE"},
        {"sum(above)", FormulaFunction::Sum, "ABOVE"},
        {"  = sum ( above ) ", FormulaFunction::Sum, "ABOVE"},
        {"===Sum(Above)", FormulaFunction::Sum, "ABOVE"},
        {"\u00a0=AVERAGE\u2003(left)", FormulaFunction::Average, "LEFT"},
        {"product(UP)", FormulaFunction::Product, "UP"},  // the direction is checked later
        {"=SUM(ABOVE", std::nullopt, ""},
        {"=SUM ABOVE)", std::nullopt, ""},
        {"=TOTAL(ABOVE)", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const std::optional<Formula> formula = parse_formula(c.typed);
        // An assertion, because the lines below dereference both sides. Once presence matches, a
        // formula that was read also has an expected function, and one that was not has no fields
        // left to compare.
        ASSERT_EQ(formula.has_value(), c.function.has_value()) << c.typed;
        if (!formula) continue;
        EXPECT_EQ(formula->function, *c.function) << c.typed;
        EXPECT_EQ(formula->direction, c.direction) << c.typed;
    }
}

TEST(FormulaResult, ReadsTheNumberOfACell) {
    struct Case {
        std::string text;
        std::optional<double> number;
    };
    // The first number in the text counts, whatever stands before it: "a-5" keeps its sign, and
    // "1.2.3" ends at the second point. Parentheses negate only as a pair, so "(12)" is -12 but
    // "(12" is 12. A lone "-" has no digits and gives no number.
    const Case cases[] = {
        {"1,234", 1234},  {" 12.5 ", 12.5}, {"a-5", -5},     {"(12)", -12},  {"(12", 12},
        {"1.2.3", 1.2},   {"7.", 7},        {"3 apples", 3}, {"apples", {}}, {"-", {}},
        {"$ -0.25", -0.25},
    };
    // Comparing the optionals checks presence and value together, and the value exactly, with no
    // tolerance.
    for (const Case& c : cases) EXPECT_EQ(formula_cell_number(c.text), c.number) << c.text;
}

// A block of numbers with empty cells around it: each direction from the empty cell on
// its side reads the three numbers next to it and stops at the empty cell beyond.
TEST(FormulaResult, EachFunctionInEachDirection) {
    const std::vector<std::vector<std::string>> rows{
        {"", "", "", "", ""},
        {"", "1.5", "2", "-3", ""},
        {"", "4", "10", "0.25", ""},
        {"", "7", "-6", "8", ""},
        {"", "", "", "", ""},
    };
    struct Direction {
        std::string word;
        std::size_t row, cell;
        std::vector<double> numbers;
    };
    // The numbers are listed from the target outwards. ABOVE starts in row 4, column 2 and meets
    // -6, 10 and 2 before the empty cell in row 0. The row and the column share only the 10, so
    // reading the wrong axis changes the sum: 6 down the column, 14.25 along the row.
    const Direction directions[] = {
        {"ABOVE", 4, 2, {-6, 10, 2}},
        {"BELOW", 0, 2, {2, 10, -6}},
        {"LEFT", 2, 4, {0.25, 10, 4}},
        {"RIGHT", 2, 0, {4, 10, 0.25}},
    };
    using Compute = std::function<double(const std::vector<double>&)>;
    // The starting values are doubles on purpose, since std::accumulate keeps the type of its
    // start: from an int 0, adding 0.25, 10 and 4 would give 14 and not 14.25. PRODUCT starts at 1
    // because 0 would swallow every factor. Along the row MAX and PRODUCT both come to 10, so the
    // column cases tell them apart, with 10 against -120.
    const std::pair<std::string, Compute> functions[] = {
        {"SUM", [](const auto& n) { return std::accumulate(n.begin(), n.end(), 0.0); }},
        {"AVERAGE", [](const auto& n) { return std::accumulate(n.begin(), n.end(), 0.0) / n.size(); }},
        {"COUNT", [](const auto& n) { return double(n.size()); }},
        {"MAX", [](const auto& n) { return *std::max_element(n.begin(), n.end()); }},
        {"MIN", [](const auto& n) { return *std::min_element(n.begin(), n.end()); }},
        {"PRODUCT", [](const auto& n) { return std::accumulate(n.begin(), n.end(), 1.0, std::multiplies<>()); }},
    };
    for (const Direction& direction : directions)
        for (const auto& [name, compute] : functions) {
            // A new editor for each pair keeps an earlier result out of the numbers read, and lets
            // the undo check below count this one command alone.
            Editor editor = test::table_editor(table_of(rows));
            test::target_cells(editor, {direction.row, direction.cell});
            insert_formula_result(editor, "=" + name + "(" + direction.word + ")");
            const std::string typed = cell_text(editor, direction.row, direction.cell);
            // The result is read back from the cell's text, so the tolerance covers rounding on
            // the way to text and back. Text that does not start with a number makes stod throw,
            // which also fails the test.
            EXPECT_NEAR(std::stod(typed), compute(direction.numbers), 1e-9) << name << " " << direction.word << " " << typed;
            EXPECT_EQ(editor.undo_stack().size(), 1u);
        }
}

TEST(FormulaResult, RunsOfNumbersAndWhatEndsThem) {
    struct Case {
        std::vector<std::vector<std::string>> rows;
        std::size_t row, cell;
        std::string formula;
        std::string typed;  // empty: nothing typed
        std::optional<std::string> status;
    };
    const std::string no_numbers = "There are no numbers next to this cell to work that out from.";
    const std::string write = std::string(kWriteTheFormula);
    // Reading starts beside the target and ends at the first cell without a number: 20 and 10 give
    // 30, and the 5 above the gap is left out. With nothing to read, SUM gives 0 while AVERAGE and
    // MAX refuse. 4 / 3 is written with ten decimals, 3 / 2 as plain "1.5". UP passes
    // parse_formula but is refused here, with the same sentence as an unknown function.
    const Case cases[] = {
        {{{"5"}, {""}, {"10"}, {"20"}, {""}}, 4, 0, "=SUM(ABOVE)", "30", {}},
        {{{"5"}, {"n/a"}, {"10"}, {""}}, 3, 0, "=SUM(ABOVE)", "10", {}},
        {{{"", "3"}}, 0, 0, "=AVERAGE(LEFT)", "", no_numbers},
        {{{"", "3"}}, 0, 0, "=SUM(LEFT)", "0", {}},
        {{{"", "3"}}, 0, 0, "=MAX(LEFT)", "", no_numbers},
        {{{"1", "1", "2", ""}}, 0, 3, "=AVERAGE(LEFT)", "1.3333333333", {}},
        {{{"1", "2", ""}}, 0, 2, "=AVERAGE(LEFT)", "1.5", {}},
        {{{"1", "2", ""}}, 0, 2, "=SUM(UP)", "", write},
        {{{"1", "2", ""}}, 0, 2, "=SUMS(LEFT)", "", write},
    };
    for (const Case& c : cases) {
        Editor editor = test::table_editor(table_of(c.rows));
        test::target_cells(editor, {c.row, c.cell});
        insert_formula_result(editor, c.formula);
        // The target cell starts out empty in each case, so an empty expected text also proves
        // that a refusal wrote nothing.
        EXPECT_EQ(cell_text(editor, c.row, c.cell), c.typed) << c.formula;
        EXPECT_EQ(editor.status_message(), c.status) << c.formula;
    }

    // The continuation of a merge down is passed over.
    Editor merged = test::table_editor(test::grid_table(
        1, test::row(tc(R"(<w:vMerge w:val="restart"/>)", "5")) + test::row(tc("<w:vMerge/>", "")) +
               test::row(tc("", "3")) + test::row(tc("", ""))));
    test::target_cells(merged, {3, 0});
    insert_formula_result(merged, "=SUM(ABOVE)");
    // 3 + 5. Were the continuation in row 1 read as an ordinary empty cell, the run would end
    // there and give 3.
    EXPECT_EQ(cell_text(merged, 3, 0), "8");
}

TEST(FormulaResult, WhereTheResultGoes) {
    // With a cell range, into its first cell, wherever the caret is.
    Editor editor = test::table_editor(table_of({{"", "4", "6"}, {"", "", ""}}));
    // The range is anchored at its last cell, so "first" means first in table order and not where
    // the selection began. The caret is then put in the last cell, which has nothing to its right,
    // while cell 0 of row 0 sees 4 and 6.
    test::target_cells(editor, {1, 2}, docx::CellPos{0, 0});
    editor.place_selection(Selection{test::cell_place(0, 1, 2, 0, 0), test::cell_place(0, 1, 2, 0, 0)});
    insert_formula_result(editor, "=SUM(RIGHT)");
    EXPECT_EQ(cell_text(editor, 0, 0), "10");
    EXPECT_EQ(cell_text(editor, 1, 2), "");
    EXPECT_FALSE(editor.cell_range());

    // A selection in the cell is replaced.
    Editor selected = test::table_editor(table_of({{"7", "old"}}));
    // Offsets 0 to 3 cover the whole of "old", so the cell must end up holding "7" alone.
    test::select(selected, test::cell_place(0, 0, 1, 0, 0), test::cell_place(0, 0, 1, 0, 3));
    insert_formula_result(selected, "=SUM(LEFT)");
    EXPECT_EQ(cell_text(selected, 0, 1), "7");

    Editor outside = test::table_editor(table_of({{"1"}}));
    // Block 1 is the paragraph after the table, so there is no cell to read from or write to.
    outside.set_caret(test::body_place(1, 0), false);
    insert_formula_result(outside, "=SUM(ABOVE)");
    EXPECT_EQ(outside.status_message(), "Put the caret in a table cell first.");
    EXPECT_TRUE(outside.undo_stack().empty());
}

}  // namespace
}  // namespace voru
