/*
 * Checks how building blocks are read from a glossary part and how a cover page control is found
 * in a body. One glossary string serves two tests: the listing test puts it in a package, reached
 * by a relationship of the document part, and the lookup test searches the string itself for the
 * range of an entry. Both see the same five entries, of which three are in a gallery that counts.
 * The cover page test uses none of this and works on a parsed body.
 */
#include "docx/body/building_blocks.hpp"

#include "docx/tests/body_test_support.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

// The arguments go in unescaped, so a name such as "Terms & Conditions" has to be passed already
// escaped. The body is the whole w:docPartBody element. An empty gallery leaves out the whole
// w:category element, and the category argument is then ignored.
std::string entry(std::string_view name, std::string_view gallery, std::string_view body,
                  std::string_view category = "General") {
    std::string out = "<w:docPart><w:docPartPr><w:name w:val=\"" + std::string(name) + "\"/>";
    if (!gallery.empty())
        out += "<w:category><w:name w:val=\"" + std::string(category) + "\"/><w:gallery w:val=\"" +
               std::string(gallery) + "\"/></w:category>";
    out +=
        "<w:behaviors><w:behavior w:val=\"content\"/></w:behaviors></w:docPartPr>" + std::string(body) + "</w:docPart>";
    return out;
}

// "Sign-off" comes twice, in different galleries, so a name alone does not identify an entry.
const std::string glossary =
    "<?xml version=\"1.0\"?>\n<w:glossaryDocument "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docParts>" +
    entry("Sign-off", "autoTxt", "<w:docPartBody><w:p><w:r><w:t>Regards</w:t></w:r></w:p></w:docPartBody>") +
    entry("Terms &amp; Conditions", "docParts", "<w:docPartBody/>", "Legal &lt;EU&gt;") +
    entry("No gallery", "", "<w:docPartBody><w:p/></w:docPartBody>") +
    entry("Other gallery", "coverPg", "<w:docPartBody><w:p/></w:docPartBody>") +
    entry("Sign-off", "docParts", "<w:docPartBody><w:p/></w:docPartBody>") + "</w:docParts></w:glossaryDocument>";

TEST(BuildingBlocks, GlossaryEntriesAreListedByGallery) {
    // The target is relative to the folder of word/document.xml, so it leads to
    // word/glossary/document.xml.
    const Package package =
        test::package_with("word/document.xml",
                           {{"word/_rels/document.xml.rels",
                             test::rels_part(test::relationship("rId4", "glossaryDocument", "glossary/document.xml"))},
                            {"word/glossary/document.xml", glossary}});
    const std::vector<BuildingBlock> blocks = building_blocks(package);
    // The entry without a gallery and the one in coverPg are left out; the other three keep their
    // file order.
    ASSERT_EQ(blocks.size(), 3U);
    EXPECT_EQ(blocks[0].name, "Sign-off");
    EXPECT_TRUE(blocks[0].auto_text);
    EXPECT_EQ(blocks[0].category, "General");
    // The body is what lies inside w:docPartBody, without that element, so the self-closed one
    // below gives an empty string.
    EXPECT_EQ(blocks[0].body, "<w:p><w:r><w:t>Regards</w:t></w:r></w:p>");
    EXPECT_EQ(blocks[1].name, "Terms & Conditions");
    EXPECT_FALSE(blocks[1].auto_text);
    EXPECT_EQ(blocks[1].category, "Legal <EU>");
    EXPECT_EQ(blocks[1].body, "");
    EXPECT_EQ(blocks[2].name, "Sign-off");
    EXPECT_FALSE(blocks[2].auto_text);

    // Without a glossary relationship the list is empty.
    EXPECT_TRUE(building_blocks(test::package_with("word/document.xml", {})).empty());
}

TEST(BuildingBlocks, FindsAnEntryByNameInItsGalleryOnly) {
    const auto auto_text = find_building_block(glossary, "Sign-off", BuildingBlockGallery::AutoText);
    const auto quick = find_building_block(glossary, "Sign-off", BuildingBlockGallery::QuickParts);
    ASSERT_TRUE(auto_text && quick);
    EXPECT_TRUE(glossary.substr(auto_text->start, auto_text->end - auto_text->start).find("Regards") !=
                std::string::npos);
    // The closing tag is 12 characters long, so the range ends just past it and covers the whole
    // entry.
    EXPECT_EQ(glossary.substr(quick->end - 12, 12), "</w:docPart>");
    EXPECT_LT(auto_text->end, quick->start);
    // The name is looked up as a reader sees it, although the glossary holds it with &amp;.
    EXPECT_TRUE(find_building_block(glossary, "Terms & Conditions", BuildingBlockGallery::QuickParts));
    EXPECT_FALSE(find_building_block(glossary, "Terms & Conditions", BuildingBlockGallery::AutoText));
    EXPECT_FALSE(find_building_block(glossary, "No gallery", BuildingBlockGallery::AutoText));
    EXPECT_FALSE(find_building_block("<w:glossaryDocument/>", "Sign-off", BuildingBlockGallery::AutoText));
    EXPECT_TRUE(parse_building_blocks("<w:glossaryDocument/>").empty());
}

TEST(CoverPage, FindsTheFirstCoverPageControl) {
    // Takes the gallery element as written, so that its quotes and spacing can differ between
    // controls.
    const auto sdt = [](std::string_view gallery) {
        return "<w:sdt><w:sdtPr><w:docPartObj>" + std::string(gallery) +
               "</w:docPartObj></w:sdtPr><w:sdtContent><w:p/></w:sdtContent></w:sdt>";
    };
    const Body body = test::body_of("<w:p/>" + sdt(R"(<w:docPartGallery w:val='Cover Pages'/>)") +
                                    sdt(R"(<w:docPartGallery  w:val="Cover Pages"/>)") +
                                    sdt(R"(<w:docPartGallery w:val="Cover Pages"/>)") +
                                    sdt(R"(<w:docPartGallery w:val="Cover Pages"/>)"));
    // Block 0 is the plain paragraph. The single-quoted and the double-spaced spellings at 1 and 2
    // do not match, and of the two that do, at 3 and 4, the first wins.
    EXPECT_EQ(cover_page_index(body), 3U);
    // The same characters as escaped text in a paragraph are no control.
    EXPECT_EQ(cover_page_index(
                  test::body_of(R"(<w:p><w:r><w:t>&lt;w:docPartGallery w:val="Cover Pages"/&gt;</w:t></w:r></w:p>)")),
              std::nullopt);
}

}  // namespace
}  // namespace docx
