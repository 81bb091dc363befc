/*
 * Checks how cited works are kept in a package: as entries of a bibliography part under customXml,
 * which the main part reaches through a relationship. Small builders make the sources text, a
 * package holding given items, and a snapshot of part bytes. The saving tests write through
 * save_source and then look at the raw part text, the parsed list or both, so the stored form and
 * the read form are pinned together. Refused calls are checked by comparing snapshots from before
 * and after. The remaining tests call the tag, root, style and GUID functions directly on strings.
 */
#include "docx/references/sources.hpp"

#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/package/part_names.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace docx {
namespace {

using test::package_with;
using test::part_text;
using test::relationship;
using test::rels_part;

// The namespace is what marks a root as the sources list; the prefix bound to it may be b: or
// none, and the tests use both.
const std::string kBib = "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";

// The prefix must be "b:" or empty, because a prefix that is not empty still gets its namespace
// declared as xmlns:b. With the empty prefix the namespace becomes the default one and the tags
// are plain Sources.
std::string sources_doc(std::string_view entries, std::string_view prefix = "b:") {
    std::string p(prefix);
    std::string text = "<?xml version=\"1.0\"?><" + p + "Sources SelectedStyle=\"\\APA.xsl\" StyleName=\"APA\"";
    text += p.empty() ? " xmlns=\"" + kBib + "\">" : " xmlns:b=\"" + kBib + "\">";
    text.append(entries).append("</" + p + "Sources>");
    return text;
}

// A package whose main part relates to the custom XML items given, in order.
Package package_with_items(std::vector<std::pair<std::string, std::string>> items) {
    std::string rels;
    // Item i gets the id rId(i + 1), so the relationships stand in the order of the items. The
    // targets climb out of word/ with "../", since they are relative to the folder of the main
    // part.
    for (std::size_t i = 0; i < items.size(); ++i)
        rels += relationship("rId" + std::to_string(i + 1), "customXml", "../" + items[i].first);
    // Added after the loop, so that the relationships part does not get a relationship to itself.
    items.emplace_back("word/_rels/document.xml.rels", rels_part(rels));
    return package_with("word/document.xml", std::move(items));
}

// What a failed call must leave alone: the names and every override.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> state_of(const Package& package) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> state;
    // Bytes are compared and not text, so a part that is not valid text can be in the snapshot
    // too. A part that cannot be read counts as empty bytes and still keeps its name in the list.
    for (const std::string& name : package.names())
        state.emplace_back(name, package.read_part_bytes(name).value_or(std::vector<std::uint8_t>{}));
    return state;
}

// The title is fixed, so a source made here is not refused for want of a title or author. The
// source type stays at its default, which is written as Book.
Source book(std::string authors, std::string year, std::string tag = {}) {
    Source source;
    source.authors = std::move(authors);
    source.year = std::move(year);
    source.tag = std::move(tag);
    source.title = "A Title";
    return source;
}

// Follows one document from no sources at all through the first save, a reopening and two further
// saves, since the later saves must find the part that the first one made.
TEST(BibliographySources, FirstSaveMakesTheCustomXmlItemAndReopensWithTheSource) {
    auto doc = Document::open(blank_docx());
    ASSERT_TRUE(doc);
    EXPECT_TRUE(sources(doc->package).empty());
    EXPECT_EQ(save_source(doc->package, book("Smith, John", "2020")), "Smi20");

    const std::string main = doc->package.main_part();
    const auto rel =
        test::first_relationship_of_type(part_text(doc->package, relationships_part_name(main)), "customXml");
    ASSERT_TRUE(rel);
    // The target is relative to word/, the folder of the main part, while the properties target
    // further down is relative to customXml/ and so is a bare file name.
    EXPECT_EQ(rel->target, "../customXml/item1.xml");
    const std::string props = part_text(doc->package, "customXml/itemProps1.xml");
    // The item id must be an upper-case GUID in braces. It is random, so its form is matched and
    // not its value.
    EXPECT_TRUE(std::regex_search(props, std::regex("ds:itemID=\"\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}\"")))
        << props;
    EXPECT_NE(props.find("ds:schemaRef ds:uri=\"" + kBib + "\""), std::string::npos);
    const auto item_rel =
        test::first_relationship_of_type(part_text(doc->package, "customXml/_rels/item1.xml.rels"), "customXmlProps");
    ASSERT_TRUE(item_rel);
    EXPECT_EQ(item_rel->target, "itemProps1.xml");
    const std::string types = part_text(doc->package, "[Content_Types].xml");
    // The blank document has a Default for xml, so the item needs no Override.
    EXPECT_EQ(types.find("/customXml/item1.xml"), std::string::npos);
    // The properties part has a content type of its own, which the Default for xml cannot give, so
    // it needs an Override even here.
    EXPECT_NE(types.find("<Override PartName=\"/customXml/itemProps1.xml\" "
                         "ContentType=\"application/vnd.openxmlformats-officedocument.customXmlProperties+xml\"/>"),
              std::string::npos);

    const auto saved = doc->save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = Document::open(*saved);
    ASSERT_TRUE(reopened);
    const auto listed = sources(reopened->package);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].tag, "Smi20");
    EXPECT_EQ(listed[0].authors, "Smith, John");
    EXPECT_EQ(citation_style(reopened->package), CitationStyle::APA);

    // A second source goes into the same part; generated tags skip taken ones in any case.
    EXPECT_EQ(save_source(reopened->package, book("", "", "smi201")), "smi201");
    // Smi20 belongs to the first source and smi201 blocks Smi201, so the next number tried gives
    // Smi202.
    EXPECT_EQ(save_source(reopened->package, book("Smith, Jane", "2020")), "Smi202");
    EXPECT_EQ(sources(reopened->package).size(), 3u);
    EXPECT_FALSE(reopened->package.has_part("customXml/item2.xml"));
}

// A refusal must come before anything is written. On the blank document this means that not even
// an empty sources item may be left behind, and later that the one stored source stays byte for
// byte the same.
TEST(BibliographySources, RefusedSourcesLeaveThePackageAsItWas) {
    auto doc = Document::open(blank_docx());
    ASSERT_TRUE(doc);
    const auto empty_state = state_of(doc->package);
    Source blank;
    // Blanks and tabs alone do not count as a title or an author.
    blank.title = "  ";
    blank.authors = "\t";
    EXPECT_EQ(save_source(doc->package, blank), std::unexpected(std::string(kSourceNeedsTitleOrAuthor)));
    EXPECT_EQ(state_of(doc->package), empty_state);

    // A given tag loses its white space inside as well as at the ends, so " Smi 20 " is stored as
    // Smi20. The next call then clashes with it as smi20, because tags are compared without regard
    // to case.
    ASSERT_EQ(save_source(doc->package, book("Smith, John", "2020", " Smi 20 ")), "Smi20");
    const auto one_state = state_of(doc->package);
    EXPECT_EQ(save_source(doc->package, book("Doe", "1999", "smi20")), std::unexpected(std::string(kSourceTagTaken)));
    EXPECT_EQ(state_of(doc->package), one_state);
}

// A generated tag is three characters from the author, or from the title when there is no author,
// then the last two digits of the year. A number is added when the result is taken.
TEST(BibliographySources, GeneratedTags) {
    struct Case {
        std::string authors, title, year;
        std::vector<std::string> taken;
        std::string tag;
    };
    // The title 1984 with the year 1949 gives 198 and 49. From "c. 2004/05" the last two digits
    // found are 05, and the year 7 gives its single digit. A title of marks alone leaves nothing
    // to use, so Src stands in. The three letters of Ölu are characters and not bytes, as Ö takes
    // two bytes in UTF-8.
    const std::vector<Case> cases = {
        {"Smith, John", "", "2020", {}, "Smi20"},
        {"Smith, John", "", "2020", {"Smi20", "smi201"}, "Smi202"},
        {"", "1984", "1949", {}, "19849"},
        {"", "!!!", "", {}, "Src"},
        {"Smith, John", "", "c. 2004/05", {}, "Smi05"},
        {"World Health Organization", "", "7", {}, "Wor7"},
        {"Ölund, Åsa", "", "", {}, "Ölu"},
    };
    for (const Case& c : cases) {
        Source source;
        source.authors = c.authors;
        source.title = c.title;
        source.year = c.year;
        EXPECT_EQ(generated_source_tag(source, c.taken), c.tag) << c.authors << c.title;
    }
}

// Saves four sources that differ in how their names and types are stored, checks the elements
// written for them, and then expects the parsed list to equal the input apart from one blank
// field.
TEST(BibliographySources, EntriesRoundTripThroughTheirElements) {
    auto doc = Document::open(blank_docx());
    ASSERT_TRUE(doc);
    std::vector<Source> saved;
    Source people = book("Smith, John Paul; Doe, Jane", "2001", "a");
    people.publisher = "A & B";
    people.city = "   ";
    saved.push_back(people);
    Source statute;
    statute.tag = "s";
    statute.title = "Privacy Act 1988";
    // A statute has no type name of its own in the part. It is stored as Misc with the medium
    // Statute, and reading must turn that pair back into the kind.
    statute.source_type = {SourceType::Kind::Statute, {}};
    saved.push_back(statute);
    Source corporate = book("World Health Organization", "", "c");
    corporate.source_type = {SourceType::Kind::InternetSite, {}};
    corporate.url = "https://example.org/?a=1&b=2";
    saved.push_back(corporate);
    // The comma with nothing before it makes this a person without a last name. It must come back
    // as ", Ann" and not turn into an organization called Ann.
    Source lone_first = book(", Ann", "", "f");
    lone_first.source_type = {SourceType::Kind::Other, "Film"};
    saved.push_back(lone_first);
    for (const Source& source : saved) ASSERT_TRUE(save_source(doc->package, source));

    const std::string text = part_text(doc->package, "customXml/item1.xml");
    // Semicolons part the persons and the comma parts last name from given names. The first given
    // name goes to First and the rest to Middle, so "Smith, John Paul" fills three elements.
    EXPECT_NE(text.find("<b:NameList><b:Person><b:Last>Smith</b:Last><b:First>John</b:First><b:Middle>Paul</b:Middle>"
                        "</b:Person><b:Person><b:Last>Doe</b:Last><b:First>Jane</b:First></b:Person></b:NameList>"),
              std::string::npos);
    EXPECT_NE(text.find("<b:Publisher>A &amp; B</b:Publisher>"), std::string::npos);
    EXPECT_EQ(text.find("<b:City>"), std::string::npos);
    EXPECT_NE(text.find("<b:SourceType>Misc</b:SourceType>"), std::string::npos);
    EXPECT_NE(text.find("<b:Medium>Statute</b:Medium></b:Source>"), std::string::npos);
    // An author text without a comma is kept whole as a corporate name and is not split at its
    // blanks.
    EXPECT_NE(text.find("<b:Corporate>World Health Organization</b:Corporate>"), std::string::npos);
    EXPECT_NE(text.find("<b:Person><b:First>Ann</b:First></b:Person>"), std::string::npos);

    std::vector<Source> expected = saved;
    // The city was only blanks, so no element was written for it and it reads back empty. The
    // other fields must survive unchanged, including the ampersands in the publisher and the
    // address.
    expected[0].city.clear();
    EXPECT_EQ(sources(doc->package), expected);
}

TEST(BibliographySources, TypesAndTagsAreReadAsWritten) {
    // The medium is matched in any case, so STATUTE is a statute, but type names are matched
    // exactly, so "book" becomes Other with its text kept. Misc without a medium is likewise
    // Other. The b:Other element and the x:Source, whose prefix is not that of the root, are
    // passed over, which leaves three entries.
    const std::string text = sources_doc(
        "<b:Source><b:Tag>m</b:Tag><b:SourceType>Misc</b:SourceType><b:Medium>STATUTE</b:Medium></b:Source>"
        "<b:Source><b:SourceType>Misc</b:SourceType><b:Title>t</b:Title></b:Source>"
        "<b:Other/><b:Source><b:Tag>k</b:Tag><b:SourceType>book</b:SourceType></b:Source>"
        "<x:Source><b:Tag>x</b:Tag></x:Source>");
    const auto parsed = parse_sources_xml(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->sources.size(), 3u);
    EXPECT_EQ(parsed->sources[0].source_type, (SourceType{SourceType::Kind::Statute, {}}));
    EXPECT_EQ(parsed->sources[1].source_type, (SourceType{SourceType::Kind::Other, "Misc"}));
    EXPECT_EQ(parsed->sources[1].tag, "");
    EXPECT_EQ(parsed->sources[2].source_type, (SourceType{SourceType::Kind::Other, "book"}));

    const auto index = source_tags(text);
    ASSERT_TRUE(index);
    // The tag index lists the same three entries as the parser. The untagged one keeps its place
    // with an empty tag, so positions in the two lists agree.
    ASSERT_EQ(index->entries.size(), 3u);
    EXPECT_EQ(index->entries[1].tag, "");
    const SourceTagSpan& last = index->entries[2];
    // The span runs from the first byte of the entry to one past its last, so cutting it out gives
    // the whole element with both of its tags.
    EXPECT_EQ(text.substr(last.start, last.end - last.start),
              "<b:Source><b:Tag>k</b:Tag><b:SourceType>book</b:SourceType></b:Source>");
}

TEST(BibliographySources, RootsAndStyles) {
    // The XML declaration is 21 bytes long, so the root starts at 21, and its end is the end of
    // the text because nothing follows the closing tag.
    EXPECT_EQ(find_sources_root(sources_doc("", "")), (SourcesRoot{"", 21, sources_doc("", "").size()}));
    // The name and prefix are right here, but the namespace is another one, so this is no sources
    // root.
    EXPECT_FALSE(find_sources_root("<b:Sources xmlns:b=\"urn:other\"/>"));
    // The comment holds an unfinished tag, which must not be taken for an element. Its 11 bytes
    // follow the 21 of the declaration, so the root starts at 32.
    const std::string commented = "<?xml version=\"1.0\"?><!-- <x --><b:Sources xmlns:b=\"" + kBib + "\"/>";
    EXPECT_EQ(find_sources_root(commented), (SourcesRoot{"b:", 32, commented.size()}));

    struct Case {
        std::string tag;
        CitationStyle style;
    };
    // When both attributes are given, the style file decides the first case, MLA over APA, while
    // the name AGLC stands against an IEEE file. With one attribute that one is used, in any case
    // of letters, and with neither the style is APA.
    const std::vector<Case> cases = {
        {R"(<b:Sources StyleName="APA" SelectedStyle="\MLASeventhEditionOfficeOnline.xsl">)", CitationStyle::MLA},
        {R"(<b:Sources StyleName="AGLC" SelectedStyle="\IEEE2006OfficeOnline.xsl">)", CitationStyle::AGLC},
        {R"(<b:Sources>)", CitationStyle::APA},
        {R"(<b:Sources StyleName="chicago">)", CitationStyle::Chicago},
        {R"(<b:Sources SelectedStyle="\IEEE2006OfficeOnline.xsl"/>)", CitationStyle::IEEE},
    };
    for (const Case& c : cases) EXPECT_EQ(style_of_sources_root(c.tag), c.style) << c.tag;
}

// The first related item has a root of another namespace, so the search must go on to the second
// and not stop at the first custom XML item.
TEST(BibliographySources, TheSourcesItemIsFoundWhereverItIsListed) {
    const std::string entry = "<Source><Tag>d</Tag><Title>Default</Title></Source>";
    Package package = package_with_items(
        {{"customXml/item1.xml", "<root xmlns=\"urn:other\"/>"}, {"customXml/item2.xml", sources_doc(entry, "")}});
    EXPECT_EQ(sources_part_name(package), "customXml/item2.xml");
    ASSERT_EQ(sources(package).size(), 1u);
    EXPECT_EQ(sources(package)[0].title, "Default");

    // A source added to a default-namespace part is written without a prefix.
    ASSERT_EQ(save_source(package, book("Lee, Ann", "1990")), "Lee90");
    const std::string text = part_text(package, "customXml/item2.xml");
    // The new entry goes directly after the one already there, whose text is left as it was.
    EXPECT_NE(text.find(entry + "<Source><Tag>Lee90</Tag><SourceType>Book</SourceType><Guid>{"), std::string::npos);
    EXPECT_NE(text.find("</Source></Sources>"), std::string::npos);

    // Targets are resolved against the main part's folder, "." and empty segments folded.
    Package odd = package_with(
        "word/document.xml",
        {{"customXml/item2.xml", sources_doc("")},
         {"word/_rels/document.xml.rels", rels_part(relationship("rId1", "customXml", "..//customXml/./item2.xml"))}});
    EXPECT_EQ(sources_part_name(odd), "customXml/item2.xml");
}

// A self-closing root has no end tag to insert before. The blanks and slash are dropped, the entry
// is added and an end tag with the same prefix is written.
TEST(BibliographySources, ASelfClosingRootIsOpenedAroundTheEntry) {
    Package package = package_with_items({{"customXml/item1.xml", "<b:Sources xmlns:b=\"" + kBib + "\"  />"}});
    ASSERT_TRUE(save_source(package, book("Lee, Ann", "1990")));
    const std::string text = part_text(package, "customXml/item1.xml");
    EXPECT_TRUE(text.starts_with("<b:Sources xmlns:b=\"" + kBib + "\"><b:Source><b:Tag>Lee90</b:Tag>")) << text;
    EXPECT_TRUE(text.ends_with("</b:Source></b:Sources>"));
}

// A number is free only if neither the item nor its properties part uses it. Here item1 blocks 1
// and itemProps2 blocks 2, so the new pair gets 3. The content types are replaced by an empty list
// without a Default for xml, so the item needs an Override as well.
TEST(BibliographySources, NewItemsTakeTheFirstFreeNumberAndTheirContentTypes) {
    Package package =
        package_with("word/document.xml", {{"customXml/item1.xml", "<a/>"}, {"customXml/itemProps2.xml", "<a/>"}});
    package.set_part_text("[Content_Types].xml",
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"></Types>");
    ASSERT_TRUE(write_sources_xml(package, sources_doc("")));
    EXPECT_EQ(part_text(package, "customXml/item3.xml"), sources_doc(""));
    const std::string types = part_text(package, "[Content_Types].xml");
    EXPECT_NE(types.find("<Override PartName=\"/customXml/item3.xml\" ContentType=\"application/xml\"/>"
                         "<Override PartName=\"/customXml/itemProps3.xml\""),
              std::string::npos)
        << types;
    EXPECT_EQ(sources_part_name(package), "customXml/item3.xml");

    // Storing again changes only that part.
    const std::size_t names = package.names().size();
    // The second store must find item3 through its relationship. Had the lookup missed it, a
    // further pair would be made and the count of names would grow.
    ASSERT_TRUE(write_sources_xml(package, sources_doc("<b:Source/>")));
    EXPECT_EQ(package.names().size(), names);
    EXPECT_EQ(part_text(package, "customXml/item3.xml"), sources_doc("<b:Source/>"));
}

TEST(BibliographySources, AnUnreadableSourcesPartIsReportedAndKept) {
    // Cut off inside an entry: its root is recognised but the part does not parse.
    const std::string damaged = "<b:Sources xmlns:b=\"" + kBib + "\"><b:Source><b:Tag>x</b:Tag>";
    Package cut = package_with_items({{"customXml/item1.xml", damaged}});
    const auto before = state_of(cut);
    EXPECT_EQ(save_source(cut, book("Lee, Ann", "1990")), std::unexpected(std::string(kSourcesUnreadable)));
    // Replacing the whole text is refused as well, although the new text does not depend on the
    // damaged one, since it would destroy what the part still holds.
    EXPECT_EQ(write_sources_xml(cut, sources_doc("")), std::unexpected(std::string(kSourcesUnreadable)));
    EXPECT_EQ(state_of(cut), before);

    // An item that cannot be read as text may hold the sources: no second part is made.
    Package bad_bytes = package_with_items({{"customXml/item1.xml", "<b:Sources \xff\xfe\xfd"}});
    // Reading gives an empty list without an error, so an empty list does not prove that the
    // document has no sources. The save below is what reports the trouble.
    EXPECT_TRUE(sources(bad_bytes).empty());
    const auto bad_before = state_of(bad_bytes);
    EXPECT_EQ(save_source(bad_bytes, book("Lee, Ann", "1990")), std::unexpected(std::string(kSourcesUnreadable)));
    EXPECT_EQ(state_of(bad_bytes), bad_before);
}

// new_guid gives the bare form without braces, in upper case. It can fail, so each result is
// tested before it is used, and the set then shows that 200 calls gave 200 different values.
TEST(BibliographySources, GuidsAreWellFormedAndUnique) {
    std::set<std::string> seen;
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    for (int i = 0; i < 200; ++i) {
        const auto guid = new_guid();
        ASSERT_TRUE(guid);
        EXPECT_TRUE(std::regex_match(*guid, form)) << *guid;
        seen.insert(*guid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace docx
