/*
 * Checks how a w:tbl element is read into rows and cells, and how it is written back. Small
 * helpers build markup and boil a parsed table down to its cell texts, so most tests parse a
 * string and compare plain values. The fixture tests read a whole document and keep pointers to
 * the tables inside its body, then check nesting, text windows and edits. A table that is nested
 * too deeply or cannot be read has to stay an element block with no table, and still be written
 * back unchanged.
 */
#include "docx/body/table.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <span>
#include <sstream>

namespace docx {
namespace {

constexpr std::string_view kTableHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
constexpr std::string_view kTableTail = "</w:body></w:document>";

std::string table_document(std::string_view body) {
    std::string text(kTableHead);
    text.append(body).append(kTableTail);
    return text;
}

// Binary mode keeps line ends as they are in the file, since the tests compare offsets and output
// byte for byte. A file that cannot be opened gives an empty string.
std::string read_table_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// ASSERT_* can only be used in functions returning void, so a failed parse is recorded with
// EXPECT_TRUE and the caller gets an empty table.
Table parse_table_ok(std::string_view text) {
    auto table = Table::parse(text);
    EXPECT_TRUE(table) << text;
    return table ? std::move(*table) : Table{};
}

// Run texts are joined with nothing between them, so how a paragraph is split into runs does not
// show in the result.
std::string paragraph_text(const Paragraph& paragraph) {
    std::string text;
    for (const Run& run : paragraph.runs) text += run.text;
    return text;
}

// The texts of the cell's paragraphs, joined by "|".
std::string cell_text(const TableCell& cell) {
    std::string text;
    for (const BlockPtr& block : cell.body.blocks) {
        if (const Paragraph* paragraph = block->paragraph()) {
            // The separator is only added once there is some text, so an empty first paragraph
            // leaves no mark: "" and "a" give "a", while "a" and "" give "a|". Nested tables are
            // passed over.
            if (!text.empty()) text += '|';
            text += paragraph_text(*paragraph);
        }
    }
    return text;
}

std::vector<std::vector<std::string>> cell_texts(const Table& table) {
    std::vector<std::vector<std::string>> texts;
    for (const TableRow& row : table.rows) {
        auto& out = texts.emplace_back();
        for (const TableCell& cell : row.cells) out.push_back(cell_text(cell));
    }
    return texts;
}

// A one-paragraph cell with the given w:tcPr content.
std::string cell(std::string_view tcpr, std::string_view text = "x") {
    // An empty tcpr leaves out the w:tcPr element altogether, which the tests of cells without
    // properties rely on. The text goes in unescaped, so it must already be valid markup.
    std::string xml = "<w:tc>";
    if (!tcpr.empty()) xml.append("<w:tcPr>").append(tcpr).append("</w:tcPr>");
    xml.append("<w:p><w:r><w:t>").append(text).append("</w:t></w:r></w:p></w:tc>");
    return xml;
}

// The cells go in as given, so a test can put other elements, such as a content control, between
// them. An empty trpr leaves out w:trPr.
std::string row(std::string_view trpr, std::string_view cells) {
    std::string xml = "<w:tr>";
    if (!trpr.empty()) xml.append("<w:trPr>").append(trpr).append("</w:trPr>");
    xml.append(cells).append("</w:tr>");
    return xml;
}

std::string table(std::string_view rows) {
    // The grid declares one column however many cells the rows hold, so the column numbers the
    // tests expect come from gridBefore and the spans, not from this grid.
    std::string xml = "<w:tbl><w:tblGrid><w:gridCol w:w=\"100\"/></w:tblGrid>";
    xml.append(rows).append("</w:tbl>");
    return xml;
}

// Null covers both a block that is not an element and an element whose table was not read. The
// block keeps ownership, so the pointer lasts only as long as the block does.
const Table* table_of(const BlockPtr& block) {
    const ElementBlock* element = block->element();
    return element ? element->table.get() : nullptr;
}

// The paragraph of a cell's first block with its text replaced, as an edit would leave it.
void edit_first_paragraph(TableCell& cell, std::string_view text) {
    // Blocks are shared and const, so the edit works on a copy of the paragraph and puts a new
    // block in the cell. Other holders of the old block keep seeing the old text. The at() calls
    // throw if the cell has no block or the paragraph no run.
    Paragraph paragraph = *cell.body.blocks.at(0)->paragraph();
    paragraph.runs.at(0).text = text;
    cell.body.blocks[0] = std::make_shared<const Block>(Block{std::move(paragraph)});
}

TEST(TableParse, RefusesWhatIsNotATable) {
    // Being well formed is not enough: a w:tbl with properties but no row is refused just like one
    // that is cut off in the middle of a tag.
    for (std::string_view text : {
             std::string_view("<w:tbl"),
             std::string_view("<w:tbl/>"),
             std::string_view("<w:tbl><w:tblPr/></w:tbl>"),
             std::string_view("<w:tbl><w:tr"),
             // A cell whose content is not a body.
             std::string_view("<w:tbl><w:tr><w:tc><w:p><w:r></w:p></w:tc></w:tr></w:tbl>"),
         }) {
        EXPECT_FALSE(Table::parse(text)) << text;
    }
}

TEST(TableParse, HeadHoldsEverythingBeforeTheFirstRow) {
    // The six direct w:gridCol elements give six grid entries. A missing width, "abc" and "nan"
    // count as 0, a leading plus is accepted and "1e3" reads as 1000. The bookmark after the grid
    // still belongs to the head, because the head ends only where the first row starts.
    const std::string head =
        R"(<w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"
        R"(<w:tblGrid><w:gridCol w:w="1440.5"/><w:gridCol w:w="abc"/><w:gridCol/><w:gridCol w:w="+720"/>)"
        R"(<w:gridCol w:w="1e3"/><w:gridCol w:w="nan"/>)"
        R"(<w:tblGridChange w:id="1"><w:tblGrid><w:gridCol w:w="5000"/></w:tblGrid></w:tblGridChange></w:tblGrid>)"
        R"(<w:bookmarkStart w:id="0" w:name="t"/>)";
    const std::string text = "<w:tbl>" + head + row("", cell("")) + "</w:tbl>";
    const Table parsed = parse_table_ok(text);
    EXPECT_EQ(parsed.head, head);
    // The earlier grid a tracked change keeps is not part of the current grid.
    EXPECT_EQ(parsed.grid, (std::vector<float>{1440.5f, 0, 0, 720, 1000, 0}));
    EXPECT_EQ(parsed.source.str(), text);
    EXPECT_FALSE(parsed.modified);
}

// Rows and columns repeat their properties: a table read on its own, or with the body
// that holds it, keeps each distinct w:trPr and w:tcPr text once.
TEST(TableParse, RepeatedRowAndCellPropertiesAreHeldOnce) {
    const std::string first_column = R"(<w:tcW w:w="2000" w:type="dxa"/><w:shd w:val="clear" w:fill="D9E2F3"/>)";
    const std::string second_column = R"(<w:tcW w:w="3000" w:type="dxa"/>)";
    // The third cell has no properties, so it shows that absent ones read as empty in each row.
    const std::string one_row = row(R"(<w:cantSplit/>)", cell(first_column) + cell(second_column) + cell(""));
    const std::string text = table(one_row + one_row + one_row);
    auto body = Body::parse(table_document(text));
    ASSERT_TRUE(body);
    ASSERT_EQ(body->blocks.size(), 1u);
    const Table* with_body = table_of(body->blocks[0]);
    ASSERT_TRUE(with_body);
    const Table alone = parse_table_ok(text);
    // The same checks run on the table read as part of a body and on the one read alone, since
    // properties have to be shared either way.
    for (const Table* read : {with_body, &alone}) {
        ASSERT_EQ(read->rows.size(), 3u);
        const TableRow& top = read->rows[0];
        ASSERT_EQ(top.cells.size(), 3u);
        EXPECT_EQ(top.head, R"(<w:trPr><w:cantSplit/></w:trPr>)");
        EXPECT_EQ(top.cells[0].tcpr, "<w:tcPr>" + first_column + "</w:tcPr>");
        EXPECT_EQ(top.cells[1].tcpr, "<w:tcPr>" + second_column + "</w:tcPr>");
        EXPECT_TRUE(top.cells[2].tcpr.empty());
        // The top row is the reference. Equal contents would also pass with a copy in each row, so
        // the rows below are compared with it by address.
        for (const TableRow& below : std::span(read->rows).subspan(1)) {
            ASSERT_EQ(below.cells.size(), 3u);
            EXPECT_EQ(below.head.data(), top.head.data());
            EXPECT_EQ(below.cells[0].tcpr.data(), top.cells[0].tcpr.data());
            EXPECT_EQ(below.cells[1].tcpr.data(), top.cells[1].tcpr.data());
            EXPECT_TRUE(below.cells[2].tcpr.empty());
        }
        EXPECT_EQ(cell_texts(*read), std::vector<std::vector<std::string>>(3, {"x", "x", "x"}));
    }
}

TEST(TableParse, OnlyDirectRowsAndCellsCount) {
    // Rows inside a content control, a comment between rows and a cell inside a
    // content control: the wrapped row and cell are not this table's, the row after
    // the comment is.
    const std::string text = table(row("", cell("", "a") + "<w:sdt><w:sdtContent>" + cell("", "wrapped") +
                                               "</w:sdtContent></w:sdt>" + cell("", "b")) +
                                   "<w:sdt><w:sdtContent>" + row("", cell("", "hidden")) + "</w:sdtContent></w:sdt>" +
                                   "<!-- a comment -->" + row("", cell("", "c")));
    const Table parsed = parse_table_ok(text);
    EXPECT_EQ(cell_texts(parsed), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
    // The wrapped cell takes up no grid column: "b" follows "a" directly at column 1.
    EXPECT_EQ(parsed.rows[0].cells[1].grid_col, 1u);
    // What is left out of the rows is not lost, as the content controls and the comment are still
    // written back in place.
    EXPECT_EQ(parsed.to_xml(), text);
}

TEST(TableParse, GridColumnsFollowGridBeforeAndSpans) {
    const Table parsed = parse_table_ok(table(
        row(R"(<w:gridBefore w:val="2"/><w:gridAfter w:val="+1"/>)",
            cell(R"(<w:gridSpan w:val="1"/>)") + cell(R"(<w:gridSpan w:val="3"/>)")) +
        row(R"(<w:gridBefore w:val="x"/>)", cell(R"(<w:gridSpan w:val="0"/>)") + cell(R"(<w:gridSpan w:val="two"/>)") +
                                                cell("") + cell(R"(<w:gridSpan w:val="+2"/>)") + cell(""))));
    // Two columns are skipped, so the first cell starts at 2. It spans one column, which puts the
    // second at 3. The "+1" for gridAfter shows that a leading plus is accepted.
    const TableRow& first = parsed.rows[0];
    EXPECT_EQ(first.grid_before, 2u);
    EXPECT_EQ(first.grid_after, 1u);
    EXPECT_EQ(first.cells[0].grid_col, 2u);
    EXPECT_EQ(first.cells[1].grid_col, 3u);
    EXPECT_EQ(first.cells[1].grid_span, 3u);
    // Values that are unreadable or zero fall back: gridBefore "x" to 0, and the spans "0" and
    // "two" to 1, the same as a missing span. Adding up 1, 1, 1 and 2 gives the starts 0, 1, 2, 3
    // and then 5.
    const TableRow& second = parsed.rows[1];
    EXPECT_EQ(second.grid_before, 0u);
    std::vector<std::size_t> cols, spans;
    for (const TableCell& c : second.cells) {
        cols.push_back(c.grid_col);
        spans.push_back(c.grid_span);
    }
    EXPECT_EQ(spans, (std::vector<std::size_t>{1, 1, 1, 2, 1}));
    EXPECT_EQ(cols, (std::vector<std::size_t>{0, 1, 2, 3, 5}));
}

TEST(TableParse, RowHeights) {
    struct Case {
        std::string_view trpr;
        std::optional<HeightRule> rule;
        float height;
    };
    // A height without a w:hRule counts as at least, unless it is 0, which sets no rule. With
    // "exact" a 0 is kept as a real height. The rule "auto", and a missing or unreadable w:val,
    // leave the row without a rule.
    for (const Case& c : {
             Case{R"(<w:trHeight w:val="400"/>)", HeightRule::AtLeast, 400},
             Case{R"(<w:trHeight w:val="400" w:hRule="atLeast"/>)", HeightRule::AtLeast, 400},
             Case{R"(<w:trHeight w:val="400" w:hRule="exact"/>)", HeightRule::Exact, 400},
             Case{R"(<w:trHeight w:val="0" w:hRule="exact"/>)", HeightRule::Exact, 0},
             Case{R"(<w:trHeight w:val="0"/>)", std::nullopt, 0},
             Case{R"(<w:trHeight w:val="400" w:hRule="auto"/>)", std::nullopt, 400},
             Case{R"(<w:trHeight w:hRule="exact"/>)", std::nullopt, 0},
             Case{R"(<w:trHeight w:val="tall" w:hRule="exact"/>)", std::nullopt, 0},
             Case{R"(<w:cantSplit/>)", std::nullopt, 0},
         }) {
        const Table parsed = parse_table_ok(table(row(c.trpr, cell(""))));
        EXPECT_EQ(parsed.rows[0].height_rule, c.rule) << c.trpr;
        // The height is compared only where a rule is expected, so the heights listed beside
        // std::nullopt are not checked.
        if (c.rule) {
            EXPECT_EQ(parsed.rows[0].height, c.height) << c.trpr;
        }
    }
}

TEST(TableParse, HeaderAndCantSplitFlags) {
    struct Case {
        std::string_view val;  // empty: no w:val
        bool on;
    };
    // Only "false", "off" and "0" turn a flag off in these cases. A missing value and even "yes"
    // leave it on. Each value starts with a space because it is pasted straight after the element
    // name.
    for (const Case& c : {Case{"", true}, Case{R"( w:val="1")", true}, Case{R"( w:val="true")", true},
                          Case{R"( w:val="on")", true}, Case{R"( w:val="yes")", true}, Case{R"( w:val="false")", false},
                          Case{R"( w:val="off")", false}, Case{R"( w:val="0")", false}}) {
        const std::string trpr = "<w:cantSplit" + std::string(c.val) + "/><w:tblHeader" + std::string(c.val) + "/>";
        // The second row has no properties and shows that both flags are off by default, whatever
        // the row above says.
        const Table parsed = parse_table_ok(table(row(trpr, cell("")) + row("", cell(""))));
        EXPECT_EQ(parsed.rows[0].is_header, c.on) << c.val;
        EXPECT_EQ(parsed.rows[0].cant_split, c.on) << c.val;
        EXPECT_FALSE(parsed.rows[1].is_header);
        EXPECT_FALSE(parsed.rows[1].cant_split);
    }
}

TEST(TableParse, VerticalMergeExtent) {
    // This cell fills columns 0 and 1, so whatever follows it in a row starts at column 2, where
    // the merges below are lined up.
    const std::string wide = cell(R"(<w:gridSpan w:val="2"/>)");
    const std::string start = cell(R"(<w:vMerge w:val="restart"/>)", "merged");
    // The continuation cells reach column 2 through a span and through gridBefore.
    const std::string below = row("", wide + cell("<w:vMerge/>")) +
                              row(R"(<w:gridBefore w:val="2"/>)", cell(R"(<w:vMerge w:val="continue"/>)"));
    const Table full = parse_table_ok(table(row("", wide + start) + below + row("", wide + cell("<w:vMerge/>"))));
    EXPECT_EQ(full.rows[0].cells[1].grid_col, 2u);
    EXPECT_EQ(full.rows[0].cells[1].row_span, 4u);
    EXPECT_FALSE(full.rows[0].cells[1].vmerge_continue);
    // Only the cell that starts the merge carries its extent; each continuation keeps a row span
    // of 1. The last cell is taken with back() because the row with gridBefore has just one cell.
    for (std::size_t r = 1; r < 4; ++r) {
        EXPECT_TRUE(full.rows[r].cells.back().vmerge_continue) << r;
        EXPECT_EQ(full.rows[r].cells.back().row_span, 1u) << r;
    }

    // A row without a cell starting at column 2 ends the merge, as does a cell there
    // that starts a merge of its own.
    const Table cut =
        parse_table_ok(table(row("", wide + start) + row("", wide + cell("<w:vMerge/>")) +
                       row("", cell(R"(<w:gridSpan w:val="3"/>)")) + row("", wide + cell("<w:vMerge/>"))));
    // In the third row a single cell covers columns 0 to 2, so none starts at 2 and the merge ends
    // after two rows. The continuation in the fourth row cannot pick it up again.
    EXPECT_EQ(cut.rows[0].cells[1].row_span, 2u);
    const Table restarted =
        parse_table_ok(table(row("", wide + start) + row("", wide + start) + row("", wide + cell("<w:vMerge/>"))));
    // The second restart cuts the first merge down to its own row and takes the continuation in
    // the third row for itself, hence 1 and 2.
    EXPECT_EQ(restarted.rows[0].cells[1].row_span, 1u);
    EXPECT_EQ(restarted.rows[1].cells[1].row_span, 2u);
}

TEST(TableParse, CellContentSpans) {
    const std::string nested = table(row("", cell("", "inner")));
    const std::string text =
        table(row("", "<w:tc/>" + std::string("<w:tc>") + nested + "<w:p/></w:tc>" + cell("<w:tcW/>")));
    const Table parsed = parse_table_ok(text);
    // The content_start and content_end of a cell are offsets into the text of the whole table,
    // which is why the checks below cut them out of text.
    const std::vector<TableCell>& cells = parsed.rows[0].cells;

    // A self-closed w:tc has nowhere to put content, so its range is empty and its body has no
    // blocks.
    EXPECT_EQ(cells[0].content_start, cells[0].content_end);
    EXPECT_TRUE(cells[0].body.blocks.empty());

    // No w:tcPr: the content starts right after the start tag, and the nested table's
    // own closing tags stay inside it.
    EXPECT_EQ(text.substr(cells[1].content_start, cells[1].content_end - cells[1].content_start), nested + "<w:p/>");
    ASSERT_EQ(cells[1].body.blocks.size(), 2u);
    const Table* inner = table_of(cells[1].body.blocks[0]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(cell_texts(*inner), (std::vector<std::vector<std::string>>{{"inner"}}));

    EXPECT_EQ(cells[2].tcpr, "<w:tcPr><w:tcW/></w:tcPr>");
    EXPECT_EQ(text.substr(cells[2].content_start, cells[2].content_end - cells[2].content_start),
              "<w:p><w:r><w:t>x</w:t></w:r></w:p>");
}

// Reads the test document afresh for each test, so a test may change body freely. It keeps the
// text as read in source for comparing, and collects the top-level tables in document order, so
// the tests can pick them by index.
class FixtureTables : public ::testing::Test {
protected:
    void SetUp() override {
        source = read_table_file(VORU_TEST_DATA "/tables.document.xml");
        auto parsed = Body::parse(source);
        ASSERT_TRUE(parsed) << parsed.error();
        body = std::move(*parsed);
        for (const BlockPtr& block : body.blocks) {
            const ElementBlock* element = block->element();
            if (element && element->name == "w:tbl") {
                // Each top-level w:tbl of the document must have been read as a table; one left as
                // a plain element would shift the indexes the tests use.
                ASSERT_NE(element->table, nullptr);
                tables.push_back(element->table.get());
            }
        }
        ASSERT_EQ(tables.size(), 4u);
    }

    std::string source;
    Body body;
    // These point into the blocks of body and own nothing: replacing a block there can free its
    // table.
    std::vector<const Table*> tables;
};

TEST_F(FixtureTables, EveryTableIsRead) {
    EXPECT_EQ(cell_texts(*tables[0]),
              (std::vector<std::vector<std::string>>{
                  {"Fruit", "Colour", "Price"}, {"Apple", "Red", "1.20"}, {"Banana", "Yellow", "0.80"}}));
    EXPECT_EQ(tables[0]->grid, (std::vector<float>{3212, 3213, 3213}));

    // The first cell spans two columns, so its neighbour starts at column 2. In the next row a
    // merge starts that runs over rows 1 to 3, and row 3 holds its last continuation.
    const Table& merges = *tables[1];
    EXPECT_EQ(merges.rows[0].cells[0].grid_span, 2u);
    EXPECT_EQ(merges.rows[0].cells[1].grid_col, 2u);
    EXPECT_EQ(merges.rows[1].cells[0].row_span, 3u);
    EXPECT_EQ(cell_text(merges.rows[1].cells[0]), "A2 to A4 merged down");
    EXPECT_TRUE(merges.rows[3].cells[0].vmerge_continue);

    // The nested table is the middle one of the three blocks in this cell, so text before and
    // after it has to survive as blocks of its own.
    const TableCell& holder = tables[2]->rows[1].cells[1];
    ASSERT_EQ(holder.body.blocks.size(), 3u);
    const Table* inner = table_of(holder.body.blocks[1]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(cell_texts(*inner),
              (std::vector<std::vector<std::string>>{{"Inner A1", "Inner B1"}, {"Inner A2", "Inner B2"}}));

    const Table& long_table = *tables[3];
    ASSERT_EQ(long_table.rows.size(), 80u);
    EXPECT_TRUE(long_table.rows[0].is_header);
    EXPECT_FALSE(long_table.rows[1].is_header);
    EXPECT_EQ(cell_texts(long_table).back(),
              (std::vector<std::string>{"79", "The archive compared the winter programme", "898.33"}));

    // Reading alone must not count as a change, and an unchanged table gives back its source text
    // byte for byte.
    for (const Table* t : tables) {
        EXPECT_FALSE(t->is_changed());
        EXPECT_EQ(t->to_xml(), t->source.str());
    }
}

// The tables of a body, nested ones included, and their cells' bodies keep windows onto
// the body's own text rather than copies: read from a body long enough to be kept
// packed, each of them reads from the packed text (a copy of a short stretch would be
// kept as it is), and reads what a copy would hold.
TEST_F(FixtureTables, TablesAndCellsReadFromTheBodysOwnText) {
    // The checks of packed() further down mean something only if the text of the body itself is
    // packed, so the test stops here if it is not.
    ASSERT_TRUE(body.parsed->source.packed());
    std::size_t cells = 0;
    // A lambda has no name for itself, so it is passed in as an argument to call itself for nested
    // tables. The explicit return type lets that call compile.
    const auto check_table = [&](const Table& table, std::string_view text, const auto& check) -> void {
        EXPECT_TRUE(table.source.packed());
        EXPECT_TRUE(table.source.equals(text));
        for (const TableRow& row : table.rows) {
            for (const TableCell& cell : row.cells) {
                ++cells;
                const std::string_view content = text.substr(cell.content_start, cell.content_end - cell.content_start);
                const SourceText& kept = cell.body.parsed->source;
                EXPECT_TRUE(kept.packed());
                // The body of a cell reads its content wrapped up as a whole document, so its text
                // is longer than the stretch cut from the table.
                EXPECT_TRUE(kept.equals(fragment_document(content)));
                for (std::size_t i = 0; i < cell.body.blocks.size(); ++i) {
                    const Table* inner = table_of(cell.body.blocks[i]);
                    if (!inner) continue;
                    const SourceSpan& span = cell.body.spans()[i];
                    // Spans of blocks in the cell count from that wrapped text, so it is read out
                    // whole before cutting. It has to stay alive during the call, because the view
                    // passed on points into it.
                    const std::string own = kept.str();
                    check(*inner, std::string_view(own).substr(span.start, span.end - span.start), check);
                }
            }
        }
    };
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const Table* table = table_of(body.blocks[i]);
        if (!table) continue;
        const SourceSpan& span = body.spans()[i];
        check_table(*table, std::string_view(source).substr(span.start, span.end - span.start), check_table);
    }
    // Nested cells are counted too. The total makes sure that the checks really ran and that no
    // table was silently skipped.
    EXPECT_EQ(cells, 272u);
}

TEST_F(FixtureTables, AnEditedCellRewritesOnlyItsContent) {
    // Working on a clone leaves the table in the body as it was, to compare with.
    Table edited = tables[1]->clone_table();
    // The reference stays good through both edits, since they replace a block inside a cell and do
    // not touch the vector of cells.
    const TableCell& target = edited.rows[2].cells[2];
    edit_first_paragraph(edited.rows[2].cells[2], "changed & written");
    EXPECT_TRUE(edited.is_changed());
    EXPECT_FALSE(tables[1]->is_changed());  // the copy shares nothing the edit changed

    const std::string xml = edited.to_xml();
    const std::string before = edited.source.str();
    // The offsets belong to the text before the edit. Everything ahead of the content keeps its
    // place, but what follows may have moved, so the end is found by counting back from the end of
    // the output.
    const std::size_t tail = before.size() - target.content_end;
    // Without enough bytes for both unchanged parts, the lengths worked out below would wrap
    // around.
    ASSERT_GT(xml.size(), target.content_start + tail);
    EXPECT_EQ(xml.substr(0, target.content_start), before.substr(0, target.content_start));
    EXPECT_EQ(xml.substr(xml.size() - tail), before.substr(target.content_end));
    const std::string content = xml.substr(target.content_start, xml.size() - tail - target.content_start);
    EXPECT_TRUE(content.starts_with("<w:p>")) << content;
    // The ampersand given as plain text has to come out escaped.
    EXPECT_NE(content.find("<w:t>changed &amp; written</w:t>"), std::string::npos) << content;

    edit_first_paragraph(edited.rows[0].cells[1], "C1 too");
    const std::vector<const TableCell*> changed = edited.changed_cells();
    // The cell in row 0 was edited last but is listed first: changed cells come in table order, as
    // pointers into the edited table.
    EXPECT_EQ(changed, (std::vector<const TableCell*>{&edited.rows[0].cells[1], &target}));

    // Written into the body, the table reads back with both edits in their cells and
    // everything else as before.
    auto expected = cell_texts(*tables[1]);
    expected[2][2] = "changed & written";
    expected[0][1] = "C1 too";
    // Looks for the block by the address of its table. The search must end, since tables[1] was
    // collected from these very blocks.
    std::size_t block = 0;
    while (table_of(body.blocks[block]) != tables[1]) ++block;
    // The element is copied out of its const block, given the edited table and put back as a new
    // block. From the move on, edited no longer holds the table.
    ElementBlock element = *body.blocks[block]->element();
    element.table = std::make_shared<Table>(std::move(edited));
    body.blocks[block] = std::make_shared<const Block>(Block{std::move(element)});
    auto reread = Body::parse(body.to_xml());
    ASSERT_TRUE(reread) << reread.error();
    const Table* back = table_of(reread->blocks[block]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(cell_texts(*back), expected);
}

TEST(TableNesting, DeepTablesStayKeptXml) {
    // Far deeper than the limit, so the loop below can walk down kMaxTableDepth levels and still
    // find more tables underneath.
    constexpr int levels = 1000;
    std::string text(kTableHead);
    for (int i = 0; i < levels; ++i) text += "<w:tbl><w:tr><w:tc>";
    text += "<w:p><w:r><w:t>deep</w:t></w:r></w:p>";
    for (int i = 0; i < levels; ++i) text += "</w:tc></w:tr></w:tbl>";
    text += kTableTail;

    auto parsed = Body::parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    // Points at the body being looked at and moves down one table at a time, without copying
    // anything out of parsed.
    const Body* level = &*parsed;
    for (int depth = 1; depth <= kMaxTableDepth; ++depth) {
        ASSERT_EQ(level->blocks.size(), 1u);
        const Table* t = table_of(level->blocks[0]);
        ASSERT_NE(t, nullptr) << "depth " << depth;
        level = &t->rows.at(0).cells.at(0).body;
    }
    // One step below the limit the next w:tbl is still there as an element with its name, but it
    // has no table, which keeps reading from going ever deeper.
    ASSERT_EQ(level->blocks.size(), 1u);
    const ElementBlock* kept = level->blocks[0]->element();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "w:tbl");
    EXPECT_EQ(kept->table, nullptr);
    // The levels that were never read as tables have to appear in the output as well, byte for
    // byte.
    EXPECT_EQ(parsed->to_xml(), text);
}

TEST(TableNesting, AnUnreadableTableStaysAnElementBlock) {
    // The comment hides a "<w:tc>" from the expat parse but not from the lexical
    // walk, so the first cell's content runs into the next cell and does not parse.
    const std::string text =
        table_document("<w:p/><w:tbl><w:tr><w:tc><!--<w:tc>--><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");
    auto parsed = Body::parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    // The paragraphs on both sides are read as usual: one unreadable table costs neither the parse
    // nor its neighbours.
    ASSERT_EQ(parsed->blocks.size(), 3u);
    const ElementBlock* element = parsed->blocks[1]->element();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->name, "w:tbl");
    EXPECT_EQ(element->table, nullptr);
    // Failing to read the table does not count as a change, so the body still writes its original
    // bytes, comment included.
    EXPECT_FALSE(parsed->is_changed());
    EXPECT_EQ(parsed->to_xml(), text);
}

}  // namespace
}  // namespace docx
