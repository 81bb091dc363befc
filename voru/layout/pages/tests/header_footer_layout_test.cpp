/*
 * Checks which header and footer a page gets, where their lines land on it, and how often a cache
 * has to lay them out again. The helpers assemble WordprocessingML strings into a docx package
 * that is opened like any other document, and each test pairs it with a hand-made page rectangle
 * and page numbers, so the body is never cut into pages here. The choice test stops at
 * relationship ids; the others go through layout_page_header_footer or the cache and read back
 * glyphs, positions and counts. Header lines come before footer lines in a result, and the checks
 * by index rely on that order.
 */
#include "voru/layout/pages/header_footer_layout.hpp"

#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/layout/pages/detail/header_footer_parts.hpp"
#include "voru/layout/pages/header_footer_cache.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

// Begins with a space so that it can be appended straight after an element name, as in "<w:hdr"
// plus this. Each part is parsed on its own, so every root element needs the declarations.
constexpr std::string_view kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::string paragraph(const std::string& content) { return "<w:p>" + content + "</w:p>"; }
// The space attribute keeps the blanks at the ends of a text, without which "Page " and the field
// after it would run together. The text goes in unescaped, so it must hold no "&" or "<".
std::string run(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }
// The "0" is the result stored with the field. No expected text contains it, so a field that was
// not filled in shows up as a failure.
std::string field(const std::string& instruction) {
    return "<w:fldSimple w:instr=\" " + instruction + " \">" + run("0") + "</w:fldSimple>";
}

std::string ref(bool is_footer, const std::string& type, const std::string& id) {
    return std::string(is_footer ? "<w:footerReference" : "<w:headerReference") + " w:type=\"" + type + "\" r:id=\"" +
           id + "\"/>";
}

// A package with one section per entry of `sections` (the w:sectPr children), and the
// given header and footer parts, each named by a relationship of its own file name.
struct Parts {
    // An empty entry is a section without references of its own, which is how the inheritance
    // cases are written.
    std::vector<std::string> sections;
    // The id also becomes the file name: "h1" is stored as word/h1.xml. Ids must therefore differ
    // across headers and footers alike.
    std::vector<std::pair<std::string, std::string>> headers;  // relationship id, content
    std::vector<std::pair<std::string, std::string>> footers;
    bool even_and_odd = false;
};

// Builds the whole package from strings: the body with its sections, the settings, one file per
// header or footer, and the relationships that tie them together.
docx::Document document_with(const Parts& parts) {
    using namespace docx::test;
    std::string body;
    for (std::size_t k = 0; k < parts.sections.size(); ++k) {
        const std::string sect_pr = "<w:sectPr>" + parts.sections[k] + "</w:sectPr>";
        // A section's properties sit in its last paragraph, except for the final section, whose
        // properties stand directly in the body. With three sections, k = 0 and 1 take the first
        // branch and k = 2 the second.
        if (k + 1 < parts.sections.size())
            body += "<w:p><w:pPr>" + sect_pr + "</w:pPr>" + run("body") + "</w:p>";
        else
            body += paragraph(run("body")) + sect_pr;
    }
    std::string rels = relationship("rIdSettings", "settings", "settings.xml");
    std::vector<std::pair<std::string, std::string>> files = {
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", "<w:document" + std::string(kNamespaces) + "><w:body>" + body + "</w:body></w:document>"},
        {"word/settings.xml", "<w:settings" + std::string(kNamespaces) + ">" +
                                  (parts.even_and_odd ? "<w:evenAndOddHeaders/>" : "") + "</w:settings>"},
    };
    for (const bool is_footer : {false, true}) {
        // Both operands are const vectors of the same type, so the loop runs over the chosen one
        // in place without copying it.
        for (const auto& [id, content] : is_footer ? parts.footers : parts.headers) {
            rels += relationship(id, is_footer ? "footer" : "header", id + ".xml");
            const std::string root = is_footer ? "w:ftr" : "w:hdr";
            files.emplace_back("word/" + id + ".xml",
                               "<" + root + std::string(kNamespaces) + ">" + content + "</" + root + ">");
        }
    }
    // Has to come after the loops, which are still adding header and footer relationships to
    // `rels`.
    files.emplace_back("word/_rels/document.xml.rels", rels_part(rels));
    return docx::Document::open(make_archive(files)).value();
}

// References without the parts they name. That is enough for the choice test, which compares ids
// and never lays a part out.
Parts sections(std::vector<std::string> sect_prs, bool even_and_odd = false) {
    return {.sections = std::move(sect_prs), .headers = {}, .footers = {}, .even_and_odd = even_and_odd};
}

// `index_in_section` counts from 0 and tells whether a page is its section's first; `number` is
// the one shown and decides odd or even. They are passed separately so that a case can make them
// disagree.
PageNumberInfo page(std::size_t section, std::size_t index_in_section, std::uint32_t number) {
    PageNumberInfo info;
    info.section = section;
    info.index_in_section = index_in_section;
    info.number = number;
    return info;
}

// A page of 612 by 792 points, 8.5 by 11 inches, at zoom 1. Its left edge is at 100, so expected x
// positions start from there, and `setup` keeps its defaults unless a test replaces it.
PageFrame letter_page(float top) {
    PageFrame frame;
    frame.page_rect = {100, top, 100 + 612 * kPxPerPoint, top + 792 * kPxPerPoint};
    return frame;
}

std::u32string shown(const PlacedGalley& line) {
    std::u32string out;
    for (const platform::Glyph& glyph : line.galley->glyphs()) out += glyph.chr;
    return out;
}

// Text inside tables is not included, since tables are returned apart from the lines.
std::vector<std::u32string> shown_lines(const HeaderFooterLayout& layout) {
    std::vector<std::u32string> out;
    for (const PlacedGalley& line : layout.lines) out.push_back(shown(line));
    return out;
}

using Choice = std::pair<std::optional<std::string>, std::optional<std::string>>;

// A page that calls for a first or even header its section lacks gets none, not the default one.
// Inheritance works between sections and for each reference by itself: the third section can bring
// its own footer f9 and still take h1 from the first.
TEST(HeaderFooterChoice, KindsInheritanceAndNoFallback) {
    struct Case {
        const char* name;
        Parts parts;
        PageNumberInfo info;
        Choice expected;
    };
    const std::string defaults = ref(false, "default", "h1") + ref(true, "default", "f1");
    // An empty expected pair means neither header nor footer. In the val 1 case the page shows
    // number 9 and still gets the first-page footer, because its index in the section is 0. In the
    // even case the footer is missing because only an even header is given, although a default
    // footer exists.
    const std::vector<Case> cases = {
        {"title page, first page without a first header", sections({"<w:titlePg/>" + defaults}), page(0, 0, 1), {}},
        {"title page, second page", sections({"<w:titlePg/>" + defaults}), page(0, 1, 2), {"h1", "f1"}},
        {"title page off by val 0", sections({"<w:titlePg w:val=\"0\"/>" + defaults}), page(0, 0, 1), {"h1", "f1"}},
        {"title page on by val true",
         sections({"<w:titlePg w:val=\"true\"/>" + defaults + ref(false, "first", "h2")}),
         page(0, 0, 1),
         {"h2", std::nullopt}},
        {"title page on by val 1",
         sections({"<w:titlePg w:val=\"1\"/>" + ref(true, "first", "f2")}),
         page(0, 0, 9),
         {std::nullopt, "f2"}},
        {"even by the shown number",
         sections({defaults + ref(false, "even", "h3")}, true),
         page(0, 1, 2),
         {"h3", std::nullopt}},
        {"odd shown number on an even position",
         sections({defaults + ref(false, "even", "h3")}, true),
         page(0, 0, 1),
         {"h1", "f1"}},
        {"even pages off in the settings",
         sections({defaults + ref(false, "even", "h3")}),
         page(0, 1, 2),
         {"h1", "f1"}},
        {"inherited from the first section", sections({defaults, ""}), page(1, 0, 3), {"h1", "f1"}},
        {"own footer, inherited header",
         sections({defaults, "", ref(true, "default", "f9")}),
         page(2, 0, 4),
         {"h1", "f9"}},
        {"section past the list", sections({defaults}), page(3, 0, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const docx::Document document = document_with(c.parts);
        const PageHeaderFooter chosen = page_header_footer(header_footer_sources(document), c.info);
        EXPECT_EQ(chosen.header, c.expected.first);
        EXPECT_EQ(chosen.footer, c.expected.second);
    }
}

class HeaderFooterLayoutTest : public test::LayoutTest {};

TEST_F(HeaderFooterLayoutTest, PageFieldsFilledPerPage) {
    const docx::Document document =
        document_with({.sections = {ref(false, "default", "h1") + "<w:pgNumType w:fmt=\"upperRoman\"/>"},
                       .headers = {{"h1", paragraph(run("Page ") + field("PAGE") + run(" of ") + field("NUMPAGES") +
                                                    run(", ") + field("SECTIONPAGES"))}},
                       .footers = {},
                       .even_and_odd = false});
    // The fourth page of the section, showing number 4. Only PAGE follows the roman format and
    // gives IV; the totals 12 and 7 stay in decimal digits.
    PageNumberInfo info = page(0, 3, 4);
    info.format = "upperRoman";
    info.total = 12;
    info.section_pages = 7;
    const HeaderFooterLayout layout = layout_page_header_footer(session, document, letter_page(0), info);
    EXPECT_EQ(shown_lines(layout), std::vector<std::u32string>{U"Page IV of 12, 7"});
    // Same document and frame with only the number changed, so the text must come from the page
    // info and not from an earlier layout.
    info.number = 5;
    EXPECT_EQ(shown_lines(layout_page_header_footer(session, document, letter_page(0), info)),
              std::vector<std::u32string>{U"Page V of 12, 7"});
}

TEST_F(HeaderFooterLayoutTest, HeaderAtItsDistanceAndFooterEndingAtItsDistance) {
    // Distances are in twentieths of a point: header 720 is 36 pt, footer 600 is 30 pt and the
    // left margin 1800 is 90 pt, the figures used in the checks below.
    const std::string sect_pr = ref(false, "default", "h1") + ref(true, "default", "f1") +
                                "<w:pgMar w:top=\"1440\" w:bottom=\"1440\" w:left=\"1800\" w:right=\"1800\""
                                " w:header=\"720\" w:footer=\"600\"/>";
    const auto footer_of = [&](int lines) {
        std::string content;
        for (int k = 0; k < lines; ++k) content += paragraph(run("line"));
        return document_with({.sections = {sect_pr},
                              .headers = {{"h1", paragraph(run("head"))}},
                              .footers = {{"f1", content}},
                              .even_and_odd = false});
    };
    PageFrame frame = letter_page(500);
    // The frame carries the same section properties as the document, so that margins and distances
    // agree between the two.
    frame.setup = docx::PageSetup::from_sect_pr("<w:sectPr>" + sect_pr + "</w:sectPr>");
    const HeaderFooterLayout three = layout_page_header_footer(session, footer_of(3), frame, page(0, 0, 1));
    const HeaderFooterLayout four = layout_page_header_footer(session, footer_of(4), frame, page(0, 0, 1));
    // One header line plus three footer lines; the footer therefore starts at index 1.
    ASSERT_EQ(three.lines.size(), 4U);
    ASSERT_EQ(four.lines.size(), 5U);

    const float s = kPxPerPoint;
    EXPECT_EQ(shown(three.lines[0]), U"head");  // the header comes first
    EXPECT_FLOAT_EQ(three.lines[0].x, 100 + 90 * s);
    EXPECT_FLOAT_EQ(three.lines[0].y, 500 + 36 * s);

    // The line height is measured from two neighbouring footer lines, so the checks do not depend
    // on the font's metrics.
    const float line = three.lines[2].y - three.lines[1].y;
    // With a height of zero, lines lying on top of one another could pass the checks that follow.
    ASSERT_GT(line, 0);
    // The bottom of the last line, not its top, is 30 pt above the page's bottom edge.
    EXPECT_NEAR(three.lines[3].y + line, frame.page_rect.bottom - 30 * s, 0.01);
    // A footer grows upwards: a fourth line raises the first by one line height and leaves the
    // last where it was.
    EXPECT_NEAR(four.lines[1].y, three.lines[1].y - line, 0.01);
    EXPECT_NEAR(four.lines[4].y, three.lines[3].y, 0.01);
}

TEST_F(HeaderFooterLayoutTest, ContentControlsTakeNoRoomAndTablesArePlaced) {
    const std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc>" +
                              paragraph(run("cell")) + "</w:tc></w:tr></w:tbl>";
    const docx::Document document =
        document_with({.sections = {ref(false, "default", "h1")},
                       .headers = {{"h1", "<w:sdt><w:sdtContent>" + paragraph(run("hidden")) +
                                              "</w:sdtContent></w:sdt>" + table + paragraph(run("after"))}},
                       .footers = {},
                       .even_and_odd = false});
    const PageFrame frame = letter_page(0);
    const HeaderFooterLayout layout = layout_page_header_footer(session, document, frame, page(0, 0, 1));
    ASSERT_EQ(layout.tables.size(), 1U);
    const PlacedTable& placed = layout.tables[0];
    EXPECT_FLOAT_EQ(placed.x, 100 + 72 * kPxPerPoint);
    // The content control comes before the table, so the table starting right at the header
    // distance of 36 pt shows that "hidden" took no height.
    EXPECT_FLOAT_EQ(placed.y, 36 * kPxPerPoint);
    // "cell" belongs to the table and "hidden" is left out, which leaves one line.
    ASSERT_EQ(layout.lines.size(), 1U);
    EXPECT_EQ(shown(layout.lines[0]), U"after");
    EXPECT_NEAR(layout.lines[0].y, placed.y + placed.layout->height, 0.01);
}

TEST_F(HeaderFooterLayoutTest, AnUnreadableHeaderLeavesTheFooter) {
    // No relationship has the id "missing", so the header cannot be found while the footer can.
    const docx::Document document =
        document_with({.sections = {ref(false, "default", "missing") + ref(true, "default", "f1")},
                       .headers = {},
                       .footers = {{"f1", paragraph(run("foot"))}},
                       .even_and_odd = false});
    const HeaderFooterLayout layout = layout_page_header_footer(session, document, letter_page(0), page(0, 0, 1));
    EXPECT_EQ(shown_lines(layout), std::vector<std::u32string>{U"foot"});
}

TEST_F(HeaderFooterLayoutTest, FixtureShowsItsFirstPageHeaderOnTheFirstPageOnly) {
    auto document = docx::Document::open(docx::test::read_test_file("sections.docx"));
    ASSERT_TRUE(document);
    // Two sections of two pages each, with the shown number starting again at 1 in the second.
    const std::vector<PageNumberInfo> pages = {page(0, 0, 1), page(0, 1, 2), page(1, 0, 1), page(1, 1, 2)};
    std::vector<std::vector<std::u32string>> shown_pages;
    // Copied on purpose, since the totals are filled in on each copy.
    for (PageNumberInfo info : pages) {
        info.total = 4;
        info.section_pages = 2;
        shown_pages.push_back(shown_lines(layout_page_header_footer(session, *document, letter_page(0), info)));
    }
    const std::vector<std::vector<std::u32string>> expected = {
        {U"Section 1 first-page header", U"Section 1 first-page footer, page 1"},
        {U"Section 1 header", U"Section 1 footer, page 2 of 4"},
        {U"Section 2 header (landscape)", U"Section 2 footer, page 1"},
        {U"Section 2 header (landscape)", U"Section 2 footer, page 2"},
    };
    EXPECT_EQ(shown_pages, expected);
}

TEST_F(HeaderFooterLayoutTest, CacheLaysEachPageOutOncePerRevision) {
    const docx::Document document =
        document_with({.sections = {ref(false, "default", "h1") + ref(true, "default", "f1")},
                       .headers = {{"h1", paragraph(run("Header"))}},
                       .footers = {{"f1", paragraph(field("PAGE"))}},
                       .even_and_odd = false});
    HeaderFooterCache cache;
    const std::vector<PageFrame> frames = {letter_page(0), letter_page(1100), letter_page(2200)};
    // Thirty calls in all; the rounds after the first must be answered from what is kept.
    for (int repeat = 0; repeat < 10; ++repeat) {
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const PageNumberInfo info = page(0, k, static_cast<std::uint32_t>(k + 1));
            const HeaderFooterLayout cached = cache.layout(session, document, 7, 1, frames[k], info);
            // Laid out without the cache as the reference. The frames have different tops, so
            // comparing y also shows that a kept header or footer is placed for the page asked
            // for.
            const HeaderFooterLayout fresh = layout_page_header_footer(session, document, frames[k], info);
            ASSERT_EQ(shown_lines(cached), shown_lines(fresh));
            ASSERT_EQ(cached.lines.size(), 2U);
            EXPECT_FLOAT_EQ(cached.lines[1].y, fresh.lines[1].y);
        }
    }
    // The header, without page fields, once for every page; the footer once per page number.
    EXPECT_EQ(cache.parts_laid_out(), 4U);

    // Header and footer are both laid out again for revision 2: 4 + 2 = 6.
    cache.layout(session, document, 7, 2, frames[0], page(0, 0, 1));
    EXPECT_EQ(cache.parts_laid_out(), 6U);  // a new revision lays out again
    // Kept layouts hold for one zoom only, so both parts are laid out once more, 6 + 2 = 8, and
    // the header distance doubles in pixels.
    session.view.zoom = 2;
    const HeaderFooterLayout zoomed = cache.layout(session, document, 7, 2, frames[0], page(0, 0, 1));
    EXPECT_EQ(cache.parts_laid_out(), 8U);
    EXPECT_FLOAT_EQ(zoomed.lines[0].y, 36 * 2 * kPxPerPoint);
}

// However long a part, the layouts kept stay within a few megabytes of its markup: a
// footer of over a megabyte is kept for three pages at a time.
TEST_F(HeaderFooterLayoutTest, CacheKeepsLongPartsForFewPages) {
    // 2^20 characters in an element that is neither paragraph nor table: they add to the length of
    // the markup but not to the height of the footer.
    const std::string takes_no_room = "<w:x>" + std::string(std::size_t{1} << 20, 'x') + "</w:x>";
    const docx::Document document = document_with({.sections = {ref(true, "default", "f1")},
                                                   .headers = {},
                                                   .footers = {{"f1", paragraph(field("PAGE")) + takes_no_room}},
                                                   .even_and_odd = false});
    HeaderFooterCache cache;
    // Shows one page and returns the running count of layouts. There is no header, so a rise of
    // one means the footer was laid out again. `number` must be at least 1, because the index is
    // one less.
    const auto show = [&](std::uint32_t number) {
        cache.layout(session, document, 7, 1, letter_page(0), page(0, number - 1, number));
        return cache.parts_laid_out();
    };
    for (std::uint32_t number = 1; number <= 3; ++number) show(number);
    EXPECT_EQ(show(1), 3U);  // kept
    // The fourth footer does not fit beside the three kept ones, which are dropped to make room.
    // Page 4 is then answered from the cache, while page 1 has to be laid out again and brings the
    // count to 5.
    EXPECT_EQ(show(4), 4U);  // the fourth starts over
    EXPECT_EQ(show(4), 4U);
    EXPECT_EQ(show(1), 5U);
}

}  // namespace
}  // namespace voru
