/*
 * Exercises finding, writing and vetting a part that the main part links to, with the settings
 * part as the example. Each test builds a small package in memory, calls one of the functions and
 * then reads back the parts it may have touched: the part itself, the main part's relationships
 * and [Content_Types].xml. Those three have to agree after a write, and a refused write must leave
 * all of them alone. The last test covers the separate check of whether a given name may be
 * written as a given kind of part.
 */
#include "docx/package/related_parts.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::package_with;
using test::part_text;
using test::relationship;
using test::rels_part;

const std::string settings_type = test::relationship_type_base + "settings";
const std::string content_type = "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

TEST(RelatedPartName, TakesTheFirstRelationshipThatResolves) {
    // An entry is passed over, without ending the search, when it has no Id, is external or climbs
    // out of the package. With "../../x" first, the second entry wins, and its "%73ettings.xml"
    // decodes to settings.xml. The type must match in full, so settingsX is no match, but the
    // purl.oclc.org spelling of the type is accepted.
    const struct {
        std::string relationships;
        std::optional<std::string> expected;
    } cases[] = {
        {relationship("rId1", "styles", "styles.xml") + relationship("rId2", "settings", "settings.xml"),
         "word/settings.xml"},
        {relationship("rId1", "settings", "/custom/s.xml"), "custom/s.xml"},
        {relationship("rId1", "settings", "../s.xml"), "s.xml"},
        {"<Relationship Type=\"" + settings_type + "\" Target=\"a.xml\"/>" + relationship("rId2", "settings", "b.xml"),
         "word/b.xml"},
        {relationship("rId1", "settings", "../../x") + relationship("rId2", "settings", "%73ettings.xml"),
         "word/settings.xml"},
        {relationship("rId1", "settings", "https://example.com/s.xml", " TargetMode=\"External\""), std::nullopt},
        {relationship("rId1", "settings", "s.xml", " TargetMode=\"External\""), std::nullopt},
        {relationship("rId1", "settingsX", "s.xml"), std::nullopt},
        {"<Relationship Id=\"rId1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/settings\" "
         "Target=\"strict.xml\"/>",
         "word/strict.xml"},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const Package package =
            package_with("word/document.xml", {{"word/_rels/document.xml.rels", rels_part(c.relationships)}});
        EXPECT_EQ(related_part_name(package, settings_type), c.expected) << c.relationships;
    }
}

TEST(WriteRelatedPart, NewPartGoesBesideTheMainPartWithTheFirstFreeId) {
    // Ids 1, 2, 3 and 5 are taken, so the gap at 4 must be filled. Counting the entries or going
    // one past the highest id would give rId5 or rId6 instead.
    const std::string rels = relationship("rId1", "a", "a.xml") + relationship("rId2", "b", "b.xml") +
                             relationship("rId3", "c", "c.xml") + relationship("rId5", "d", "d.xml");
    Package package = package_with("in/depth/main.xml", {{"in/depth/_rels/main.xml.rels", rels_part(rels)}});
    EXPECT_EQ(write_related_part(package, settings_type, "settings.xml", content_type, "<new/>"),
              "in/depth/settings.xml");
    EXPECT_EQ(part_text(package, "in/depth/settings.xml"), "<new/>");
    const auto relationships = parse_relationships(part_text(package, "in/depth/_rels/main.xml.rels"));
    ASSERT_EQ(relationships.size(), 5u);
    // The new entry is appended, so it comes last although rId5 stands before it.
    EXPECT_EQ(relationships.back().id, "rId4");
    EXPECT_EQ(relationships.back().type, settings_type);
    // The target is relative to the main part's folder, not the full name in/depth/settings.xml.
    EXPECT_EQ(relationships.back().target, "settings.xml");
    const std::string types = part_text(package, "[Content_Types].xml");
    // PartName starts with a slash, unlike the names used with the package. Including the closing
    // Types tag in the search shows that the entry was added as the last child.
    EXPECT_NE(
        types.find("<Override PartName=\"/in/depth/settings.xml\" ContentType=\"" + content_type + "\"/></Types>"),
        std::string::npos);

    // The second write finds the part and changes nothing else.
    EXPECT_EQ(write_related_part(package, settings_type, "settings.xml", content_type, "<newer/>"),
              "in/depth/settings.xml");
    EXPECT_EQ(part_text(package, "in/depth/settings.xml"), "<newer/>");
    EXPECT_EQ(parse_relationships(part_text(package, "in/depth/_rels/main.xml.rels")).size(), 5u);
    // Compared with the whole text saved after the first write, so a repeated Override would show
    // up here.
    EXPECT_EQ(part_text(package, "[Content_Types].xml"), types);
}

TEST(WriteRelatedPart, NeverWritesUnderAnEscapedOrTakenName) {
    // The relationship climbs out of the package and a part of the new name exists
    // without being related: both are left alone.
    const std::string rels = relationship("rId1", "settings", "../../settings.xml");
    Package package = package_with(
        "word/document.xml", {{"word/_rels/document.xml.rels", rels_part(rels)}, {"word/settings.xml", "<old/>"}});
    // Since word/settings.xml is taken by an unrelated part, a number is added to the name:
    // settings2.xml.
    EXPECT_EQ(write_related_part(package, settings_type, "settings.xml", content_type, "<new/>"), "word/settings2.xml");
    EXPECT_EQ(part_text(package, "word/settings.xml"), "<old/>");
    // The old relationship is still first but does not resolve, so the lookup moves on to the one
    // just added.
    EXPECT_EQ(related_part_name(package, settings_type), "word/settings2.xml");
    for (const std::string& name : package.names()) EXPECT_EQ(name.find(".."), std::string::npos) << name;
}

TEST(WriteRelatedPart, ARelatedPartMissingFromThePackageGetsItsContentType) {
    // The relationship resolves to word/settings.xml, but the package has no such part. The write
    // must reuse that name and the existing entry, and add only the part and its content type.
    const std::string rels = relationship("rId7", "settings", "settings.xml");
    Package package = package_with("word/document.xml", {{"word/_rels/document.xml.rels", rels_part(rels)}});
    EXPECT_EQ(write_related_part(package, settings_type, "settings.xml", content_type, "<new/>"), "word/settings.xml");
    EXPECT_NE(part_text(package, "[Content_Types].xml").find("PartName=\"/word/settings.xml\""), std::string::npos);
    // Still one relationship: rId7 already leads to the part.
    EXPECT_EQ(parse_relationships(part_text(package, "word/_rels/document.xml.rels")).size(), 1u);
}

TEST(WriteRelatedPart, ADamagedRelationshipsPartIsRefusedWithNothingStored) {
    Package package = package_with("word/document.xml", {{"word/_rels/document.xml.rels", "<NotRelationships/>"}});
    // Without a Relationships root there is no place to add an entry, so the whole write has to
    // fail.
    const auto written = write_related_part(package, settings_type, "settings.xml", content_type, "<new/>");
    EXPECT_FALSE(written);
    // Nothing may be stored ahead of the failure, or the package would be left with a settings
    // part that no relationship leads to.
    EXPECT_TRUE(package.overrides().empty());
}

TEST(CheckRelatedPartTarget, LeavesAloneWhatIsNotAReadablePartOfTheKind) {
    const std::string w = " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    // The last three parts each fail to read in a different way: an element that is never closed,
    // a byte that is not valid UTF-8, and a document type declaration with an entity.
    Package package = package_with(
        "word/document.xml",
        {{"word/_rels/document.xml.rels", rels_part(relationship("rId1", "styles", "look.xml"))},
         {"word/look.xml", "<w:styles" + w + "/>"},
         {"word/settings.xml", "<?xml version=\"1.0\"?>\n<w:settings" + w + "><w:zoom/></w:settings>"},
         {"word/numbering.xml", "<w:numbering" + w + "/>"},
         {"word/open.xml", "<w:settings" + w + "><w:zoom></w:settings>"},
         {"word/binary.xml", "<w:settings" + w + ">\xFF</w:settings>"},
         {"word/entities.xml", "<!DOCTYPE w:settings [<!ENTITY a \"b\">]><w:settings" + w + ">&a;</w:settings>"}});
    package.set_part_text("word/stored.xml", "plain text");  // stored by a writer of this session
    package.set_part_text("word/stored2.xml", "<w:styles/>");  // likewise, but of another kind
    // A free name is allowed, and an empty root accepts any kind, as for numbering.xml. The main
    // part, relationships parts and [Content_Types].xml are refused even when the root fits or is
    // left empty, and the main part also when its name differs only in case. Plain text stored in
    // this session may be overwritten, but stored2.xml, which reads as styles, may not be replaced
    // by settings.
    const struct {
        std::string name;
        std::string root;
        bool allowed;
    } cases[] = {
        {"word/settings.xml", "settings", true},    {"word/new.xml", "settings", true},
        {"word/stored.xml", "settings", true},      {"word/look.xml", "styles", true},
        {"word/numbering.xml", "", true},           {"word/document.xml", "settings", false},
        {"WORD/Document.XML", "document", false},   {"word/_rels/document.xml.rels", "Relationships", false},
        {"word/_rels/missing.xml.rels", "", false}, {"[Content_Types].xml", "Types", false},
        {"word/look.xml", "settings", false},       {"word/numbering.xml", "settings", false},
        {"word/stored2.xml", "settings", false},    {"word/open.xml", "settings", false},
        {"word/binary.xml", "settings", false},     {"word/entities.xml", "settings", false},
    };
    for (const auto& c : cases) {
        const auto checked = check_related_part_target(package, c.name, c.root);
        EXPECT_EQ(checked.has_value(), c.allowed) << c.name << " as " << c.root;
        if (!checked) {
            // The error is a plain string that has to name the part, so that a caller can report
            // which one was refused.
            EXPECT_NE(checked.error().find(c.name), std::string::npos) << checked.error();
        }
    }
}

}  // namespace
}  // namespace docx
