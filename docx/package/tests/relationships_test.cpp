/*
 * Covers reading and extending the relationships of any part, not just the main one. Most tests
 * open a small archive with a chosen relationships part, then look up targets or add an entry and
 * compare the resulting text. Lookups give names of parts inside the package or std::nullopt,
 * while adding returns the new id or an error. A relationships part that is absent is started
 * fresh, but a damaged one is refused and left untouched.
 */
#include "docx/package/relationships.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::bytes_of;

const std::string rels_namespace = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string type_base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The relationships are inserted as raw XML, which lets tests pass entries that lack attributes or
// use another type base.
std::string rels_xml(std::string_view relationships) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"" + rels_namespace + "\">";
    text.append(relationships).append("</Relationships>");
    return text;
}

// Nothing is escaped here, so arguments must already be valid inside an attribute. The kind is
// appended to type_base, which is why purl.oclc.org types are written out in full elsewhere. The
// extra text has to begin with its own space, as it follows the closing quote of Target.
std::string relationship_xml(std::string_view id, std::string_view kind, std::string_view target,
                         std::string_view extra = "") {
    std::string text = "<Relationship Id=\"";
    text.append(id).append("\" Type=\"").append(type_base).append(kind);
    text.append("\" Target=\"").append(target).append("\"").append(extra).append("/>");
    return text;
}

// A package whose main part is word/document.xml, plus the given parts.
Package package_of_parts(std::vector<std::pair<std::string, std::string>> parts) {
    const std::string package_rels = rels_xml(relationship_xml("rId1", "officeDocument", "word/document.xml"));
    // These two go in front of the caller's parts, so callers pass only further parts and do not
    // repeat these names.
    parts.insert(parts.begin(), {{"_rels/.rels", package_rels}, {"word/document.xml", "<w:document/>"}});
    auto package = Package::from_bytes(test::make_archive(parts));
    // The streamed message is evaluated only when the check fails, so error() is not called on a
    // package that opened.
    EXPECT_TRUE(package) << package.error().fmt();
    return std::move(package).value();
}

std::string package_part_text(const Package& package, std::string_view name) {
    // A part that cannot be read is recorded as a failure, but the empty string lets the test run
    // on to its other checks.
    const auto text = package.read_part_text(name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

const std::string main_rels = "word/_rels/document.xml.rels";

TEST(Relationships, MissingPartIsStartedFromTheEmptyDocument) {
    Package package = package_of_parts({});
    // With no relationships part, lookups answer std::nullopt and do not fail.
    EXPECT_EQ(relationship_target(package, "word/document.xml", "rId1"), std::nullopt);
    EXPECT_EQ(part_for_relationship_type(package, "word/document.xml", "styles"), std::nullopt);

    EXPECT_EQ(add_relationship(package, "word/document.xml", type_base + "styles", "styles.xml"), "rId1");
    // The whole text is compared, so the declaration, namespace and attribute order of a newly
    // started part are all fixed here.
    EXPECT_EQ(package_part_text(package, main_rels),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" +
                  type_base +
                  "styles\" Target=\"styles.xml\"/>"
                  "</Relationships>");
    EXPECT_EQ(relationship_target(package, "word/document.xml", "rId1"), "word/styles.xml");
}

TEST(Relationships, NewIdIsTheSmallestFreeNumber) {
    // Ids are compared whole: rId10 and rId11 do not make rId1 taken, although both begin with it.
    // The first case fills the gap after 2 even though rId5 exists, and the third goes below the
    // lowest id in use.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {relationship_xml("rId1", "a", "a") + relationship_xml("rId2", "b", "b") + relationship_xml("rId5", "c", "c"), "rId3"},
        {relationship_xml("rId10", "a", "a") + relationship_xml("rId11", "b", "b"), "rId1"},
        {relationship_xml("rId2", "a", "a"), "rId1"},
        {relationship_xml("rId1", "a", "a"), "rId2"},
    };
    for (const auto& [existing, id] : cases) {
        Package package = package_of_parts({{main_rels, rels_xml(existing)}});
        EXPECT_EQ(add_relationship(package, "word/document.xml", type_base + "x", "x.xml"), id) << existing;
        // The returned id must be the one actually stored, in an entry added after the existing
        // ones.
        EXPECT_EQ(parse_relationships(package_part_text(package, main_rels)).back().id, id);
    }
}

TEST(Relationships, AttributeValuesSurviveAWriteAndReread) {
    Package package = package_of_parts({{main_rels, rels_xml(relationship_xml("rId1", "styles", "styles.xml"))}});
    // Holds each character that could break an attribute: both quotes, an ampersand, angle
    // brackets and a tab. XML turns a literal tab in an attribute value into a space when read, so
    // it survives only if written as a character reference.
    const std::string target = "https://example.com/?q=\"a\"&b=<c>\t'd'";
    const std::string type = type_base + "hyperlink\"<&>";
    const auto id = add_relationship(package, "word/document.xml", type, target, TargetMode::External);
    ASSERT_EQ(id, "rId2");

    // Going through a written archive shows that the escaped text survives saving and opening, not
    // just a read from memory.
    const Package reopened = Package::from_bytes(package.write_zip().value()).value();
    const std::string text = package_part_text(reopened, main_rels);
    // External mode is written as the last attribute of an entry placed right before the closing
    // root tag.
    EXPECT_NE(text.find("TargetMode=\"External\"/></Relationships>"), std::string::npos) << text;
    const auto stored = find_relationship_by_id(text, "rId2");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->target, target);
    EXPECT_EQ(stored->type, type);
    EXPECT_TRUE(stored->external);
    // The entry is stored and can be found by id, yet it resolves to no part because it is
    // external.
    EXPECT_EQ(relationship_target(reopened, "word/document.xml", "rId2"), std::nullopt);
    EXPECT_EQ(relationship_target(reopened, "word/document.xml", "rId1"), "word/styles.xml");
}

TEST(Relationships, SelfClosingAndPrefixedRootsTakeTheNewRelationship) {
    // A self-closing root has to be opened to take a child, and the white space before its "/>"
    // goes away. The declaration and its line break stay as they were. With a prefixed root the
    // new element takes the same pr: prefix; without it, the element would fall outside the
    // namespace.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Relationships xmlns=\"" + rels_namespace + "\"/>",
         "<Relationships xmlns=\"" + rels_namespace +
             "\"><Relationship Id=\"rId1\" Type=\"t\" Target=\"a.xml\"/>"
             "</Relationships>"},
        {"<?xml version=\"1.0\"?>\r\n<Relationships xmlns=\"" + rels_namespace + "\" \r\n />",
         "<?xml version=\"1.0\"?>\r\n<Relationships xmlns=\"" + rels_namespace +
             "\"><Relationship Id=\"rId1\" Type=\"t\" Target=\"a.xml\"/></Relationships>"},
        {"<pr:Relationships xmlns:pr=\"" + rels_namespace + "\"></pr:Relationships>",
         "<pr:Relationships xmlns:pr=\"" + rels_namespace +
             "\"><pr:Relationship Id=\"rId1\" Type=\"t\" Target=\"a.xml\"/></pr:Relationships>"},
    };
    for (const auto& [before, after] : cases) {
        Package package = package_of_parts({{main_rels, before}});
        EXPECT_EQ(add_relationship(package, "word/document.xml", "t", "a.xml"), "rId1");
        EXPECT_EQ(package_part_text(package, main_rels), after);
        // Looking the new entry up shows that the edited text still parses, in the prefixed form
        // too.
        EXPECT_EQ(relationship_target(package, "word/document.xml", "rId1"), "word/a.xml");
    }
}

TEST(Relationships, DamagedPartIsRefusedAndLeftAsItWas) {
    // In order: no XML at all, a root that is never closed, another root, a declaration with no
    // root, and a byte that is not valid UTF-8. parse_relationships reads the declaration alone as
    // an empty list, but adding needs a root to insert into and so is stricter.
    for (const std::string damaged : {"not xml at all", "<Relationships xmlns=\"x\">", "<Types></Types>",
                                      "<?xml version=\"1.0\"?>", "<Relationships>\xFF</Relationships>"}) {
        Package package = package_of_parts({{main_rels, damaged}});
        const auto id = add_relationship(package, "word/document.xml", "t", "a.xml");
        // Must be fatal, as error() below may be read only when there is no id.
        ASSERT_FALSE(id) << damaged;
        EXPECT_EQ(id.error(), "This document's list of linked parts is damaged, so nothing can be added to it.");
        // A refused addition stores no replacement, so the damaged text remains for the user as it
        // was.
        EXPECT_TRUE(package.overrides().empty());
    }
}

TEST(Relationships, TargetsResolveAgainstTheSourcePart) {
    // Targets start from word/, the folder of the source part, so "../customXml/item1.xml" lands
    // at the root, while a leading slash starts from the root itself. The second ".." of rId4 has
    // no folder left to drop.
    const Package package = package_of_parts(
        {{main_rels,
          rels_xml(relationship_xml("rId1", "image", "media/a.png") + relationship_xml("rId2", "image", "/word/media/b.png") +
                    relationship_xml("rId3", "x", "../customXml/item1.xml") + relationship_xml("rId4", "image", "../../x.png") +
                    relationship_xml("rId5", "hyperlink", "media/a.png", " TargetMode=\"External\"") +
                    "<Relationship Id=\"rId6\" Type=\"t\"/>")}});
    // The last four give no part for different reasons: rId4 leaves the package, rId5 is external,
    // rId6 has no Target and rId7 does not exist.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"rId1", "word/media/a.png"}, {"rId2", "word/media/b.png"}, {"rId3", "customXml/item1.xml"},
        {"rId4", std::nullopt},       {"rId5", std::nullopt},       {"rId6", std::nullopt},
        {"rId7", std::nullopt},
    };
    for (const auto& [id, part] : cases) EXPECT_EQ(relationship_target(package, "word/document.xml", id), part) << id;
}

// Ids inside a header belong to the header's own relationships part.
TEST(Relationships, EachPartHasItsOwnRelationships) {
    // Both parts use rId1 for different images, so reading the wrong relationships part would give
    // the wrong bytes, not merely nothing.
    Package package = package_of_parts({
        {main_rels, rels_xml(relationship_xml("rId1", "image", "media/main.png") +
                              relationship_xml("rId2", "header", "sub/header1.xml"))},
        {"word/sub/header1.xml", "<w:hdr/>"},
        {"word/sub/_rels/header1.xml.rels", rels_xml(relationship_xml("rId1", "image", "../media/header.png"))},
        {"word/media/main.png", "main"},
        {"word/media/header.png", "header"},
    });
    EXPECT_EQ(related_part_bytes(package, "word/document.xml", "rId1"), bytes_of("main"));
    EXPECT_EQ(related_part_bytes(package, "word/sub/header1.xml", "rId1"), bytes_of("header"));
    // The header has no rId2 of its own at this point. The main part's rId2 must not be used in
    // its place.
    EXPECT_EQ(related_part_bytes(package, "word/sub/header1.xml", "rId2"), std::nullopt);
    EXPECT_EQ(related_part_bytes(package, "word/document.xml", "rId2"), bytes_of("<w:hdr/>"));

    // Numbering is per source part: rId2 is free in the header's list although the main part
    // already uses it.
    EXPECT_EQ(add_relationship(package, "word/sub/header1.xml", type_base + "image", "../media/main.png"), "rId2");
    EXPECT_EQ(related_part_bytes(package, "word/sub/header1.xml", "rId2"), bytes_of("main"));
    // The main part's rId2 still leads to the header, so the addition went to the header's list
    // alone.
    EXPECT_EQ(find_relationship_by_id(package_part_text(package, main_rels), "rId2")->target, "sub/header1.xml");
}

TEST(Relationships, PartForTypeTakesTheFirstThatResolves) {
    // None of the targets exists as a part in this package, so the lookup promises a resolved name
    // and not that the part is there. The entry for commentsExtended comes first to show that
    // "comments" must match the whole last segment of the type.
    const Package package = package_of_parts(
        {{main_rels,
          rels_xml(
              relationship_xml("rId1", "commentsExtended", "commentsExtended.xml") +
              relationship_xml("rId2", "comments", "../../outside.xml") + relationship_xml("rId3", "comments", "comments.xml") +
              "<Relationship Id=\"rId4\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/footnotes\" "
              "Target=\"notes/footnotes.xml\"/>")}});
    // rId2 has the right type but climbs out of the package, so the search goes on to rId3.
    EXPECT_EQ(part_for_relationship_type(package, "word/document.xml", "comments"), "word/comments.xml");
    EXPECT_EQ(part_for_relationship_type(package, "word/document.xml", "footnotes"), "word/notes/footnotes.xml");
    EXPECT_EQ(part_for_relationship_type(package, "word/document.xml", "endnotes"), std::nullopt);
}

TEST(Relationships, PartsForTypesTakeEachThatResolvesOnceInOrder) {
    const Package package = package_of_parts(
        {{main_rels, rels_xml(relationship_xml("rId1", "footer", "footer1.xml") +
                              relationship_xml("rId2", "comments", "../../outside.xml") +
                              relationship_xml("rId3", "header", "header1.xml") +
                              relationship_xml("rId4", "styles", "styles.xml") +
                              relationship_xml("rId5", "header", "./header1.xml") +
                              relationship_xml("rId6", "comments", "comments.xml"))}});
    constexpr std::string_view kinds[] = {"header", "footer", "comments"};
    // The order is that of the relationships, not of the kinds asked for: footer1 comes first
    // though "header" heads the list. rId5 resolves to the same header as rId3 and is dropped,
    // rId2 leaves the package, and styles was not asked for.
    EXPECT_EQ(parts_for_relationship_types(package, "word/document.xml", kinds),
              (std::vector<std::string>{"word/footer1.xml", "word/header1.xml", "word/comments.xml"}));
    // A source without a relationships part gives an empty list.
    EXPECT_TRUE(parts_for_relationship_types(package, "word/header1.xml", kinds).empty());
}

TEST(Relationships, TargetsForNewParts) {
    // A part under the source's folder gets a relative target, any other a full path with a
    // leading slash. The folder is compared with its slash, so wordy/x.xml does not count as lying
    // under word/. A source at the root has an empty folder, so its targets are relative too.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"word/document.xml", "word/media/image1.png", "media/image1.png"},
        {"word/header1.xml", "word/header2.xml", "header2.xml"},
        {"other/part.xml", "word/media/image1.png", "/word/media/image1.png"},
        {"document.xml", "media/image1.png", "media/image1.png"},
        {"word/document.xml", "wordy/x.xml", "/wordy/x.xml"},
    };
    for (const auto& [source, part, target] : cases) {
        EXPECT_EQ(target_for_part(source, part), target);
        // Resolving the target must lead back to the same part, which is the property that both
        // forms have to keep.
        EXPECT_EQ(resolve_relationship_target(source, {.id = "rId1", .type = "t", .target = target}), part);
    }
}

}  // namespace
}  // namespace docx
