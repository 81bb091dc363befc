/*
 * Checks the pure name functions for package parts: where a part's relationships are kept, which
 * folder a part sits in, and which part a relationship target leads to. Tables pair inputs with
 * expected names, and std::nullopt stands for a target that leads to no part in the package. One
 * hand-written relationships text then feeds both the parser and the lookups by id and by type, so
 * their answers can be compared against the same entries.
 */
#include "docx/package/part_names.hpp"

#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(PartNames, RelationshipsPartNames) {
    // The empty part name stands for the package itself, whose relationships sit in the root _rels
    // folder. For a real part, _rels goes between the folder and the file name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "_rels/.rels"},
        {"word/document.xml", "word/_rels/document.xml.rels"},
        {"docs/sub/main.xml", "docs/sub/_rels/main.xml.rels"},
        {"main.xml", "_rels/main.xml.rels"},
    };
    for (const auto& [part, rels] : cases) EXPECT_EQ(relationships_part_name(part), rels) << part;
    EXPECT_EQ(part_folder("word/media/image1.png"), "word/media/");
    // A part at the root has an empty folder, without a slash, so folder plus file name is still a
    // valid part name.
    EXPECT_EQ(part_folder("main.xml"), "");
}

TEST(PartNames, TargetsResolveAgainstTheSourceFolder) {
    struct Case {
        std::string source;
        std::string target;
        std::optional<std::string> part;
    };
    // Percent escapes are decoded before the path is judged: "%2E%2E" counts as ".." and "%5C" as
    // a refused backslash, while the lone "%" in "100%.png" stays as it is. Each ".." drops one
    // folder. From word/, "media/../../../x.xml" drops media, then word, then has nothing left to
    // drop, so it gives no part.
    const std::vector<Case> cases = {
        {"word/document.xml", "styles.xml", "word/styles.xml"},
        {"word/document.xml", "media/image1.png", "word/media/image1.png"},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"word/document.xml", "/docProps/core.xml", "docProps/core.xml"},
        {"word/document.xml", "./media/./a//b.png", "word/media/a/b.png"},
        {"word/document.xml", "media/my%20picture%2Epng", "word/media/my picture.png"},
        {"word/document.xml", "media/100%.png", "word/media/100%.png"},
        {"word/document.xml", "media/caf\xC3\xA9.png", "word/media/caf\xC3\xA9.png"},
        {"", "word/document.xml", "word/document.xml"},
        {"word/document.xml", "../../x.xml", std::nullopt},
        {"word/document.xml", "media/../../../x.xml", std::nullopt},
        {"word/document.xml", "%2E%2E/%2E%2E/x.xml", std::nullopt},
        {"", "../x.xml", std::nullopt},
        {"word/document.xml", "..\\x.xml", std::nullopt},
        {"word/document.xml", "media%5C..%5Cx.xml", std::nullopt},
        {"word/document.xml", "a%00b.xml", std::nullopt},
        {"word/document.xml", "http://example.com/x.xml", std::nullopt},
        {"word/document.xml", "file:///etc/passwd", std::nullopt},
        {"word/document.xml", "//server/share/x.xml", std::nullopt},
        {"word/document.xml", "", std::nullopt},
        {"word/document.xml", "..", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolve_relationship_target(c.source, Relationship{.id = "rId1", .type = "t", .target = c.target}),
                  c.part)
            << c.source << " + " << c.target;
    }
    // Without the external flag this target would give word/media/a.png, so the flag alone decides
    // the result.
    const Relationship external{.id = "rId2", .type = "t", .target = "media/a.png", .external = true};
    EXPECT_EQ(resolve_relationship_target("word/document.xml", external), std::nullopt);
}

// The entries are laid out to trip loose matching: stylesWithEffects comes before styles, rId9
// exists only inside a comment, numbering uses the purl.oclc.org type base, and two targets hold
// XML references to decode.
const char* const rels_text =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<!-- written by hand -->\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.microsoft.com/office/2007/relationships/stylesWithEffects\" "
    "Target=\"stylesWithEffects.xml\"/>"
    "<!-- <Relationship Id=\"rId9\" Type=\"x\" Target=\"commented.xml\"/> -->"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/numbering\" "
    "Target=\"a&amp;b&#x20;c.xml\"/>"
    "<Relationship Id=\"rId4\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
    "Target=\"https://example.com/?a=1&amp;b=2\" TargetMode=\"External\"/>"
    "</Relationships>";

TEST(PartNames, RelationshipsAreFoundByIdAndType) {
    const auto all = parse_relationships(rels_text);
    // Fatal on purpose, since the lines below index up to all[3]. A count of 4 also shows that the
    // commented entry was skipped.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2].target, "a&b c.xml");
    EXPECT_TRUE(all[3].external);
    EXPECT_EQ(all[3].target, "https://example.com/?a=1&b=2");

    EXPECT_EQ(test::first_relationship_of_type(rels_text, "styles")->id, "rId2");  // not stylesWithEffects
    EXPECT_EQ(test::first_relationship_of_type(rels_text, "numbering")->id, "rId3");
    EXPECT_FALSE(test::first_relationship_of_type(rels_text, "footer"));
    EXPECT_EQ(find_relationship_by_id(rels_text, "rId4")->type,
              "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink");
    EXPECT_FALSE(find_relationship_by_id(rels_text, "rId9"));
    // Text without a root element gives an empty list, not a failure.
    EXPECT_TRUE(parse_relationships("").empty());
    EXPECT_TRUE(parse_relationships("<?xml version=\"1.0\"?>").empty());
}

}  // namespace
}  // namespace docx
