// Inline pictures at a page's foot: where the export puts them and their captions.

#include "platform/text_system.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace voru {
namespace {

constexpr float kBottomMargin = 72;
constexpr long kEmuPerPoint = 12700;

// A run with an inline picture of the document's one picture part, `height` points tall.
std::string tall_picture_run(long height) {
    return R"(<w:r><w:drawing><wp:inline><wp:extent cx="4000000" cy=")" + std::to_string(height * kEmuPerPoint) +
           R"("/><a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed="rId5"/></pic:blipFill></pic:pic>)"
           R"(</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
}

std::string words_paragraph(const std::string& words) { return "<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>"; }

// The index of the page that paints a text item holding `words`; none when no page does.
std::optional<std::size_t> page_showing(const PaintList& pages, std::string_view words) {
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PaintItem& item : pages[p].items)
            if (const auto* text = std::get_if<PaintText>(&item.kind); text && text->text.contains(words)) return p;
    return std::nullopt;
}

// A picture that does not fit in the room left on its page goes to the next one, its
// caption with it, whichever line of its paragraph it stands on; one taller than a page
// stands on a page of its own, cut at the bottom margin. Nothing of the body is painted
// below the bottom margin, where the footer is.
TEST(Pictures, ATallInlinePictureMovesToTheNextPage) {
    std::string filler;
    for (int i = 0; i < 40; ++i) filler += words_paragraph("Filler line " + std::to_string(i));
    const std::string words = "<w:r><w:t>" + std::string(12, 'w') + " words after the picture " + std::string(40, 'x') +
                              " and more " + std::string(40, 'y') + "</w:t></w:r>";
    struct Case {
        const char* name;
        std::string picture_paragraph;
        std::size_t picture_page;
        std::size_t caption_page;
    };
    const Case cases[] = {
        {"alone in its paragraph", "<w:p>" + tall_picture_run(300) + "</w:p>", 1, 1},
        {"on the first line of a paragraph under automatic spacing",
         R"(<w:p><w:pPr><w:widowControl w:val="0"/><w:spacing w:line="276" w:lineRule="auto"/></w:pPr>)" +
             tall_picture_run(300) + words + "</w:p>",
         1, 1},
        {"after a line of text",
         R"(<w:p><w:pPr><w:spacing w:line="276" w:lineRule="auto"/></w:pPr>)" + words + tall_picture_run(300) +
             "</w:p>",
         1, 1},
        {"taller than a page", "<w:p>" + tall_picture_run(800) + "</w:p>", 1, 2},
    };
    using docx::test::relationship;
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"word/_rels/document.xml.rels", docx::test::rels_part(relationship("rId5", "image", "media/image1.png"))},
        {"word/media/image1.png", "PNG BYTES"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const docx::Document document = test::document_with_body(
            filler + c.picture_paragraph + words_paragraph("Figure 1: the caption") + test::kA4Section, "", parts);
        platform::TextSystem text;
        LayoutSession session{text};
        const PaintList pages = paint_document_for_export(session, document, 1, 1, MarkupMode::NoMarkup);
        std::optional<std::size_t> picture_page;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const float foot = pages[p].height - kBottomMargin + 0.01F;
            for (const PaintItem& item : pages[p].items) {
                if (const auto* image = std::get_if<PaintImage>(&item.kind)) {
                    picture_page = p;
                    EXPECT_LE(image->y + image->height, foot) << "page " << p;
                    EXPECT_GE(image->crop_bottom, 0.0F);
                    EXPECT_LT(image->crop_bottom, 1.0F);
                } else if (const auto* line = std::get_if<PaintText>(&item.kind)) {
                    EXPECT_LE(line->y, foot) << line->text;
                }
            }
        }
        EXPECT_EQ(picture_page, c.picture_page);
        EXPECT_EQ(page_showing(pages, "Filler line 39"), 0U);
        EXPECT_EQ(page_showing(pages, "the caption"), c.caption_page);
    }
}

}  // namespace
}  // namespace voru
