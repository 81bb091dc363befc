#include "voru/layout/text/paragraph_lines.hpp"

#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

class ParagraphLinesTest : public test::LayoutTest {
protected:
    docx::ParagraphProps props;
    std::vector<NoteLabel> footnotes{{12, "a"}, {13, "long label"}};
    std::vector<NoteLabel> endnotes{{12, "i"}};

    ParagraphLines lines_of(const std::string& blocks_xml) {
        const docx::Body body = test::body_of(blocks_xml);
        const ParagraphContext context{*body.blocks.at(0), footnotes, endnotes, styles, props, 500};
        return layout_paragraph_lines(session, context, {});
    }
    static std::u32string shown(const ParagraphLines& lines) {
        std::u32string out;
        for (const LineLayout& line : lines.lines) {
            for (const platform::Glyph& glyph : line.galley()->glyphs()) out += glyph.chr;
        }
        return out;
    }
};

std::string note_run(std::string_view element, std::string_view id) {
    return "<w:r><w:" + std::string(element) + " w:id=\"" + std::string(id) + "\"/></w:r>";
}

TEST_F(ParagraphLinesTest, NoteReferencesShowTheirLabelsPaddedToTheirLength) {
    const struct {
        std::string run;
        std::u32string shown;
    } cases[] = {
        {note_run("footnoteReference", "12"), U"x a\u200B y"},
        {note_run("endnoteReference", "12"), U"x i\u200B y"},
        {note_run("footnoteReference", "13"), U"x long label y"},
        {note_run("footnoteReference", "99"), U"x 99 y"},  // no label: the run as it is
    };
    for (const auto& c : cases) {
        const ParagraphLines lines = lines_of("<w:p><w:r><w:t xml:space=\"preserve\">x </w:t></w:r>" + c.run +
                                              "<w:r><w:t xml:space=\"preserve\"> y</w:t></w:r></w:p>");
        EXPECT_EQ(shown(lines), c.shown) << c.run;
    }
    const ParagraphLines lines = lines_of("<w:p>" + note_run("footnoteReference", "12") + "</w:p>");
    const platform::LayoutJob& job = lines.lines.at(0).galley()->job();
    EXPECT_EQ(job.sections.at(0).format.valign, platform::VerticalAlign::Top);
}

TEST_F(ParagraphLinesTest, OtherBlocksShowTheirDisplayRuns) {
    const ParagraphLines lines =
        lines_of("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    EXPECT_EQ(shown(lines), U"cell");
    EXPECT_GT(lines.height, 0.0F);
}

}  // namespace
}  // namespace voru
