#include "voru/layout/paint/text/text_painters.hpp"

#include "voru/layout/paint/text/tab_leader_marks.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/layout/text/paragraph_lines.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace voru {
namespace {

class TextPainters : public test::LayoutTest {
protected:
    platform::TextFormat format(bool bold = false) {
        platform::TextFormat f;
        f.family = bold ? session.families.bold : session.families.regular;
        f.size = 16;
        return f;
    }
    std::vector<PaintItem> items_of(const platform::LayoutJob& job, ViewPoint origin = {0, 0}) {
        std::vector<PaintItem> items;
        galley_to_paint_items(items, session, *session.text.layout(job), origin, {0, 0});
        return items;
    }
    static std::vector<std::string> texts(const std::vector<PaintItem>& items) {
        std::vector<std::string> out;
        for (const PaintItem& item : items)
            if (const auto* text = std::get_if<PaintText>(&item.kind)) out.push_back(text->text);
        return out;
    }
};

TEST_F(TextPainters, OneItemPerFormatAndRow) {
    platform::LayoutJob plain;
    plain.append("two words", 0, format());
    const auto one = items_of(plain, {30, 60});
    ASSERT_EQ(one.size(), 1U);
    const auto& text = std::get<PaintText>(one[0].kind);
    EXPECT_EQ(text.text, "two words");
    EXPECT_FLOAT_EQ(text.x, 30 / kPxPerPoint);
    EXPECT_FLOAT_EQ(text.size, 16 / kPxPerPoint);
    EXPECT_EQ(text.face, 0);
    EXPECT_EQ((std::array{text.r, text.g, text.b}), (std::array<std::uint8_t, 3>{15, 23, 42}));

    platform::LayoutJob mixed;
    mixed.append("a ", 0, format());
    mixed.append("b", 0, format(true));
    mixed.append(" c", 0, format());
    const auto three = items_of(mixed);
    EXPECT_EQ(texts(three), (std::vector<std::string>{"a ", "b", " c"}));
    EXPECT_EQ(std::get<PaintText>(three[1].kind).face, 1);

    platform::LayoutJob rows;
    rows.append("first\nsecond", 0, format());
    EXPECT_EQ(texts(items_of(rows)), (std::vector<std::string>{"first", "second"}));
}

// Every field of the text and rectangle items, floats exactly.
std::vector<std::string> described(const std::vector<PaintItem>& items) {
    std::vector<std::string> out;
    for (const PaintItem& item : items) {
        std::ostringstream line;
        line << std::hexfloat;
        if (const auto* text = std::get_if<PaintText>(&item.kind)) {
            line << "text " << text->text << ' ' << text->x << ' ' << text->y << ' ' << text->size << ' '
                 << text->underline << text->strike << ' ' << int{text->face} << ' ' << int{text->r} << ','
                 << int{text->g} << ',' << int{text->b} << ' ' << text->letter_spacing;
        } else if (const auto* rect = std::get_if<PaintRect>(&item.kind)) {
            line << "rect " << rect->x << ' ' << rect->y << ' ' << rect->width << ' ' << rect->height << ' '
                 << int{rect->r} << ',' << int{rect->g} << ',' << int{rect->b};
        } else {
            line << "other";
        }
        out.push_back(line.str());
    }
    return out;
}

// A paragraph's lines keep their text and font choices packed, indexing tables the lines
// share and later lines grew, and place their glyphs again once let go: the export draws
// the same items before and after, for plain, justified and centred lines.
TEST_F(TextPainters, LinesPaintTheSameAfterLettingGoOfTheirGlyphs) {
    const docx::Body body = test::body_of(
        R"(<w:p><w:r><w:t xml:space="preserve">Some words that wrap over the lines </w:t></w:r>)"
        R"(<w:r><w:rPr><w:b/><w:highlight w:val="yellow"/></w:rPr><w:t>bold and marked</w:t></w:r>)"
        R"(<w:r><w:tab/><w:t xml:space="preserve">after a tab, more words to fill the lines, </w:t></w:r>)"
        R"(<w:r><w:rPr><w:caps/><w:u w:val="single"/></w:rPr><w:t>capitals underlined at the end</w:t></w:r></w:p>)");
    for (const docx::ParagraphAlignment alignment :
         {docx::ParagraphAlignment::Left, docx::ParagraphAlignment::Justify, docx::ParagraphAlignment::Center}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        docx::ParagraphProps props;
        props.alignment = alignment;
        const ParagraphContext context{*body.blocks.at(0), {}, {}, styles, props, 160};
        const ParagraphLines lines = layout_paragraph_lines(session, context, {});
        ASSERT_GT(lines.lines.size(), 3U);
        const auto paint = [&] {
            std::vector<PaintItem> items;
            for (const LineLayout& line : lines.lines)
                galley_to_paint_items(items, session, *line.galley(), {line.x, line.y}, {0, 0});
            return described(items);
        };
        const std::vector<std::string> before = paint();
        platform::forget_recent_glyphs();
        EXPECT_EQ(paint(), before);
        EXPECT_NE(
            std::ranges::find(before, "text CAPITALS", [](const std::string& item) { return item.substr(0, 13); }),
            before.end());
    }
}

TEST_F(TextPainters, BlankCollapsedAndHighlightedText) {
    platform::LayoutJob spaces;
    spaces.append("   ", 0, format());
    EXPECT_TRUE(items_of(spaces).empty());

    platform::LayoutJob collapsed;
    platform::TextFormat tiny = format();
    tiny.size = 0.01F;
    collapsed.append("kept ", 0, format());
    collapsed.append("deleted", 0, tiny);
    EXPECT_EQ(texts(items_of(collapsed)), (std::vector<std::string>{"kept "}));

    // A highlighted word gets a filled rectangle over its row before its text.
    platform::LayoutJob highlighted;
    platform::TextFormat yellow = format();
    yellow.background = {255, 255, 0, 255};
    yellow.underline.width = 1;
    highlighted.append("plain ", 0, format());
    highlighted.append("marked", 0, yellow);
    const auto items = items_of(highlighted);
    ASSERT_EQ(items.size(), 3U);
    const auto& rect = std::get<PaintRect>(items[1].kind);
    const auto& marked = std::get<PaintText>(items[2].kind);
    EXPECT_EQ(marked.text, "marked");
    EXPECT_TRUE(marked.underline);
    EXPECT_FLOAT_EQ(rect.x, marked.x);
    EXPECT_FLOAT_EQ(rect.y, 0);
    EXPECT_GT(rect.width, 0);
    EXPECT_EQ((std::array{rect.r, rect.g, rect.b}), (std::array<std::uint8_t, 3>{255, 255, 0}));
}

TEST(TabLeaderMarks, DotsOnTheGridOfTheLine) {
    // 100 px at 16 px: a step of 4.448 px, the first dot at the first multiple of the
    // step at or after x0 + 2.224.
    const TabLeader dots{10, 110, 20, 16, {0, 0, 0, 255}, docx::TabLeaderKind::Dot};
    const LeaderMarks marks = tab_leader_marks(dots);
    ASSERT_FALSE(marks.dots.empty());
    EXPECT_NEAR(marks.dots[0].x, 3 * 4.448F, 1e-4);
    EXPECT_NEAR(marks.dots[1].x - marks.dots[0].x, 4.448F, 1e-4);
    EXPECT_LE(marks.dots.back().x, 110 - 2.224F);
    EXPECT_FLOAT_EQ(marks.dots[0].y, 20 - 0.8F);
    EXPECT_FLOAT_EQ(marks.dots[0].radius, 0.72F);

    // 100 -> 200 at size 10: first dot 102.86, last 197.38.
    const LeaderMarks ten = tab_leader_marks({100, 200, 0, 10, {}, docx::TabLeaderKind::Dot});
    EXPECT_NEAR(ten.dots.front().x, 102.86F, 1e-3);
    EXPECT_NEAR(ten.dots.back().x, 197.38F, 1e-3);

    const LeaderMarks hyphens = tab_leader_marks({0, 50, 20, 10, {}, docx::TabLeaderKind::Hyphen});
    ASSERT_FALSE(hyphens.strokes.empty());
    EXPECT_LE(hyphens.strokes.back().x2, 50 - 1.39F);
    EXPECT_FLOAT_EQ(hyphens.strokes[0].width, 0.7F);

    const LeaderMarks heavy = tab_leader_marks({0, 50, 20, 20, {}, docx::TabLeaderKind::Heavy});
    ASSERT_EQ(heavy.strokes.size(), 1U);
    EXPECT_FLOAT_EQ(heavy.strokes[0].width, 2);
    EXPECT_FLOAT_EQ(heavy.strokes[0].y, 22);

    // A leader of size 0 has no step to walk: no marks, and no endless loop.
    EXPECT_TRUE(tab_leader_marks({0, 50, 20, 0, {}, docx::TabLeaderKind::Dot}).dots.empty());
    EXPECT_TRUE(tab_leader_marks({0, 50, 20, 16, {}, docx::TabLeaderKind::None}).dots.empty());
}

TEST_F(TextPainters, LeadersAndCellsInPoints) {
    std::vector<PaintItem> items;
    const TabLeader leader{0, 40, 20, 16, platform::kPlaceholderColour, docx::TabLeaderKind::Dot};
    paint_tab_leaders(items, session, std::span(&leader, 1), {100, 100}, {0, 0});
    ASSERT_FALSE(items.empty());
    const auto& square = std::get<PaintRect>(items[0].kind);
    EXPECT_FLOAT_EQ(square.width, 2 * 0.72F / kPxPerPoint);
    EXPECT_EQ(square.r, 15);

    // Cells above the clip range, one that begins in it and runs past its foot (a row
    // taller than a page: painted down to the foot), one below. The clip top sits a
    // rounding above the second cell's bottom, as on the page after it.
    const auto cell_at = [&](float top, float bottom) {
        CellLayout cell;
        cell.rect = {0, top, 100, bottom};
        cell.look = CellLook{.shading = platform::Rgba{200, 200, 200, 255}, .top = CellBorder{1, {255, 0, 0, 255}}};
        platform::LayoutJob job;
        job.append("cell", 0, format());
        LineLayout line;
        line.set_galley(session.text.layout(std::move(job)));
        ParagraphLines lines;
        lines.lines.push_back(line);
        cell.paragraphs.push_back({5, top + 2, lines});
        return cell;
    };
    const std::vector<CellLayout> cells{cell_at(0, 50), cell_at(50, 100), cell_at(100, 220), cell_at(150, 200)};
    std::vector<PaintItem> painted;
    paint_cells(painted, session, cells, {0, 0}, {0, 0}, 99.99F, 150);
    ASSERT_EQ(painted.size(), 3U);  // shading, text, top border of the third cell
    EXPECT_FLOAT_EQ(std::get<PaintRect>(painted[0].kind).y, 100 / kPxPerPoint);
    EXPECT_FLOAT_EQ(std::get<PaintRect>(painted[0].kind).height, 50 / kPxPerPoint);
    EXPECT_EQ(std::get<PaintText>(painted[1].kind).text, "cell");
    EXPECT_EQ(std::get<PaintLine>(painted[2].kind).r, 255);
    // On the next page the rest of that cell: its shading and border from the page's top,
    // but not its line again, which began on the page before.
    std::vector<PaintItem> continued;
    paint_cells(continued, session, std::span(&cells[2], 1), {0, 0}, {0, 0}, 150, 300);
    ASSERT_EQ(continued.size(), 2U);
    EXPECT_FLOAT_EQ(std::get<PaintRect>(continued[0].kind).y, 150 / kPxPerPoint);
    EXPECT_FLOAT_EQ(std::get<PaintRect>(continued[0].kind).height, 70 / kPxPerPoint);
    EXPECT_EQ(std::get<PaintLine>(continued[1].kind).r, 255);

    // A table nested in a cell is painted with it.
    CellLayout outer = cell_at(0, 50);
    auto inner = std::make_shared<TableLayout>();
    inner->cells.push_back(cell_at(0, 20));
    outer.tables.push_back({10, 10, inner});
    std::vector<PaintItem> nested;
    constexpr float inf = std::numeric_limits<float>::infinity();
    paint_cells(nested, session, std::span(&outer, 1), {0, 0}, {0, 0}, -inf, inf);
    EXPECT_EQ(texts(nested), (std::vector<std::string>{"cell", "cell"}));
}

// Text past the bottom of a row of exact height would lie over the next row: only the
// lines that fit the row are painted, and the next row's text still is.
TEST_F(TextPainters, AnExactHeightRowPaintsOnlyTheLinesThatFitIt) {
    const TableLayout table = test::table_with_an_overflowing_exact_row(session);
    ASSERT_EQ(table.cells.size(), 2U);
    const float bottom = table.row_extents.at(0).second / kPxPerPoint;
    std::vector<PaintItem> items;
    constexpr float inf = std::numeric_limits<float>::infinity();
    paint_cells(items, session, std::span(&table.cells[0], 1), {0, 0}, {0, 0}, -inf, inf);
    EXPECT_EQ(texts(items), (std::vector<std::string>{"line 0"}));
    for (const PaintItem& item : items)
        if (const auto* text = std::get_if<PaintText>(&item.kind)) EXPECT_LE(text->y, bottom) << text->text;
    std::vector<PaintItem> whole;
    paint_cells(whole, session, table.cells, {0, 0}, {0, 0}, -inf, inf);
    EXPECT_EQ(texts(whole), (std::vector<std::string>{"line 0", "next"}));
}

}  // namespace
}  // namespace voru
