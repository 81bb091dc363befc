/*
 * Adds, answers and resolves comments in documents held in memory, then checks the XML of the
 * package parts and what the comment reader gets back from them. The comments live in one part and
 * their reply and done state in a second, joined by the id of a comment's last paragraph, so the
 * tests follow both the comment id and the paragraph id. add_comment returns the XML of the marks,
 * and the caller places them in the body itself. Saving and reopening between steps makes the
 * later checks read written bytes.
 */
#include "docx/review/comment_writing.hpp"

#include "docx/document/document.hpp"
#include "docx/package/part_names.hpp"
#include "docx/review/comment_ranges.hpp"
#include "docx/review/comments.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace docx {
namespace {

using test::read_test_file;

// The text holds three lines: "first line", " <b> " with spaces at both ends, and an empty one
// after the final newline. Quotes and ampersands in the name and initials need escaping in
// attributes.
constexpr NewComment kNote{"Ada \"A\" L", "A&L", "2024-01-02T03:04:05Z", "first line\r\n <b> \n"};

Document open_ok(std::vector<std::uint8_t> bytes) {
    auto document = Document::open(std::move(bytes));
    EXPECT_TRUE(document);
    return std::move(*document);
}

// Saves to bytes and parses them again, so that what follows depends on the written package and
// not on state left in the first object.
Document reopened(Document& document) {
    auto saved = document.save_to_bytes();
    EXPECT_TRUE(saved) << saved.error().fmt();
    return open_ok(std::vector<std::uint8_t>((*saved)->begin(), (*saved)->end()));
}

std::string rels_of(const Document& document) {
    return test::part_text(document.package, "word/_rels/document.xml.rels");
}

TEST(AddComment, NewPartsReplyResolveAndRangesSurviveSaving) {
    const auto original = read_test_file("plain.docx");
    Document document = open_ok(original);
    const auto first = add_comment(document, {"Ada Lovelace", "AL", "2024-01-02T03:04:05Z", "Which draft?"});
    ASSERT_TRUE(first) << first.error();
    // The marks as the task pane places them: range end, the reference run right after
    // it, then range start (a run inserted at an offset goes before what is there).
    auto& blocks = document.body.blocks;
    // All three go into block 1. The reference is put at offset 10 first, and the range end then
    // lands in front of it at the same offset. Marks add no text, so the order of the start at
    // offset 5 against these two does not shift any offset.
    ASSERT_TRUE(Body::insert_run_xml(blocks, 1, 10, first->reference_xml));
    ASSERT_TRUE(Body::insert_run_xml(blocks, 1, 10, first->range_end_xml));
    ASSERT_TRUE(Body::insert_run_xml(blocks, 1, 5, first->range_start_xml));
    const auto reply = reply_to_comment(document, first->id, {"Charles Babbage", "CB", "2024-01-03T00:00:00Z", "v3"});
    // The result has two layers, and both must hold a value before the ids are read. An unknown
    // comment id, as in the "999" call below, already leaves the outer one empty.
    ASSERT_TRUE(reply && *reply);
    EXPECT_NE((*reply)->id, first->id);
    EXPECT_FALSE(reply_to_comment(document, "999", {"X", "X", "D", "t"}));

    const std::string rels = rels_of(document);
    // Relationship targets are relative to the folder of the main document part, while the content
    // types below name the parts by their full path.
    for (const std::string_view target : {"Target=\"comments.xml\"", "Target=\"commentsExtended.xml\""})
        EXPECT_NE(rels.find(target), std::string::npos) << rels;
    const std::string types = test::part_text(document.package, "[Content_Types].xml");
    EXPECT_NE(types.find(R"(PartName="/word/comments.xml" ContentType=")" + std::string(comments_content_type)),
              std::string::npos);
    EXPECT_NE(types.find(R"(PartName="/word/commentsExtended.xml" ContentType=")" +
                         std::string(comments_extended_content_type)),
              std::string::npos);

    Document again = reopened(document);
    auto list = comments(again);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].author, "Ada Lovelace");
    EXPECT_EQ(list[0].initials, "AL");
    EXPECT_EQ(list[0].paragraphs, std::vector<std::string>{"Which draft?"});
    // The paragraph id handed out by add_comment must be the one read back after saving, since the
    // done state is set through it.
    EXPECT_EQ(list[0].para_id, first->para_id);
    // The reader turns the stored parent paragraph id into the parent's comment id.
    EXPECT_EQ(list[1].parent, first->id);
    EXPECT_FALSE(list[0].done);

    // This takes the paragraph id, not the comment id. The second save then shows that the flag
    // was written and that the reply's own flag stayed as it was.
    ASSERT_TRUE(set_comment_done(again, first->para_id, true));
    Document resolved = reopened(again);
    list = comments(resolved);
    EXPECT_TRUE(list[0].done);
    EXPECT_FALSE(list[1].done);

    const auto marks = comment_ranges(resolved.body.block_xml(1));
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].kind, CommentMarkKind::RangeStart);
    // The offsets are those used for the insertions, 5 and 10, now read from a body that has been
    // saved and parsed twice.
    EXPECT_EQ(marks[0].offset, 5u);
    EXPECT_EQ(marks[1].kind, CommentMarkKind::RangeEnd);
    EXPECT_EQ(marks[1].offset, 10u);
    EXPECT_EQ(marks[2].kind, CommentMarkKind::Reference);
    for (const CommentMark& mark : marks) EXPECT_EQ(mark.id, first->id);

    // Every entry the comments did not touch is stored as before.
    const auto before = read_zip_directory(original);
    auto saved = resolved.save_to_bytes();
    ASSERT_TRUE(saved && before);
    const ByteView after(**saved);
    const auto after_entries = read_zip_directory(after);
    ASSERT_TRUE(after_entries);
    // Adding comments has to change these three: the body gets the marks, and the other two list
    // the new parts.
    const std::string_view touched[] = {"word/document.xml", "word/_rels/document.xml.rels", "[Content_Types].xml"};
    std::size_t compared = 0;
    for (const ZipEntry& old_entry : *before) {
        if (std::ranges::find(touched, old_entry.name) != std::end(touched)) continue;
        // Entries are matched by name, so their order in the saved package does not matter.
        const auto match = std::ranges::find(*after_entries, old_entry.name, &ZipEntry::name);
        ASSERT_NE(match, after_entries->end()) << old_entry.name;
        const ByteView x = test::stored_data(original, old_entry);
        const ByteView y = test::stored_data(after, *match);
        EXPECT_TRUE(std::ranges::equal(x, y)) << old_entry.name;
        ++compared;
    }
    // Guards the loop against passing without comparing anything. Exactly the three touched names
    // may be skipped, so each of them must also exist in the original. The new comment parts are
    // only in the saved package and are not counted.
    EXPECT_EQ(compared, before->size() - 3);
}

TEST(AddComment, WritesTheCommentElementExactly) {
    Document document = open_ok(read_test_file("plain.docx"));
    const auto added = add_comment(document, kNote);
    ASSERT_TRUE(added) << added.error();
    const std::string text = test::part_text(document.package, "word/comments.xml");
    EXPECT_TRUE(text.starts_with(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        R"(<w:comments xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
        R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" )"
        R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="w14"><w:comment )"))
        << text;
    const auto comment = find_element_span(text, "w:comment");
    ASSERT_TRUE(comment);
    // The offsets of the child paragraphs below are relative to this element, not to the whole
    // part.
    const std::string_view element = std::string_view(text).substr(comment->start, comment->end - comment->start);
    // Inside attribute values the double quote and the ampersand must both be escaped, or the tag
    // would end early or fail to parse.
    EXPECT_NE(element.find(R"(w:author="Ada &quot;A&quot; L" w:date="2024-01-02T03:04:05Z" w:initials="A&amp;L">)"),
              std::string_view::npos);
    const auto paragraphs = child_elements(element);
    // One paragraph for each line: the "\r\n" pair counts as a single break, and the final newline
    // opens an empty third paragraph.
    ASSERT_EQ(paragraphs.size(), 3u);
    std::vector<std::string> ids;
    for (const ChildElement& p : paragraphs)
        ids.emplace_back(*attribute_value(start_tag_of(element.substr(p.start)), "w14:paraId"));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    // The comment is known by the id of its last paragraph, here the empty one, and the entry in
    // the extended part below uses the same id.
    EXPECT_EQ(ids[2], added->para_id);
    const std::string p1(element.substr(paragraphs[1].start, paragraphs[1].end - paragraphs[1].start));
    // The spaces around the escaped text survive only because the text element asks for them to be
    // preserved.
    EXPECT_EQ(p1, R"(<w:p w14:paraId=")" + ids[1] +
                      R"(" w14:textId="77777777"><w:pPr><w:pStyle w:val="CommentText"/></w:pPr>)"
                      R"(<w:r><w:t xml:space="preserve"> &lt;b&gt; </w:t></w:r></w:p>)");
    // The mark run comes before the text in the first paragraph. "first line" has no space at
    // either end, so its text element carries no preserve attribute.
    EXPECT_NE(element.find(R"(<w:annotationRef/></w:r><w:r><w:t>first line</w:t>)"), std::string_view::npos);
    EXPECT_EQ(std::ranges::count(element, '\r'), 0);
    // The empty last line has no text run and the only mark run is in the first paragraph.
    EXPECT_TRUE(element.substr(paragraphs[2].start)
                    .starts_with("<w:p w14:paraId=\"" + ids[2] +
                                 R"(" w14:textId="77777777"><w:pPr><w:pStyle w:val="CommentText"/></w:pPr></w:p>)"));
    EXPECT_EQ(added->range_start_xml, "<w:commentRangeStart w:id=\"" + added->id + "\"/>");
    EXPECT_EQ(added->reference_xml,
              R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:commentReference w:id=")" + added->id +
                  "\"/></w:r>");
    // A new comment gets its extended entry at once, with done set to 0, though it is neither a
    // reply nor resolved.
    EXPECT_EQ(test::part_text(document.package, "word/commentsExtended.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              R"(<w15:commentsEx xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml" )"
              R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="w15">)"
              R"(<w15:commentEx w15:paraId=")" +
                  added->para_id + R"(" w15:done="0"/></w15:commentsEx>)");
}

// Relies on id choice being repeatable: the same comment added to the same fixture gets the same
// paragraph id, which lets the test plant that id in a second copy and force a clash.
TEST(AddComment, ParagraphIdsAvoidValuesTheDocumentHolds) {
    Document plain = open_ok(read_test_file("plain.docx"));
    const auto first = add_comment(plain, {"A", "A", "D", "x"});
    ASSERT_TRUE(first);
    // The same comment in a document that holds that id as some attribute value.
    Document document = open_ok(read_test_file("plain.docx"));
    // The id is planted as a style name, not as a paragraph id, so the search for used values has
    // to look beyond paragraph id attributes.
    const std::string blocker = R"(<w:r><w:rPr><w:rStyle w:val=")" + first->para_id + R"("/></w:rPr></w:r>)";
    ASSERT_TRUE(Body::insert_run_xml(document.body.blocks, 1, 0, blocker));
    const auto second = add_comment(document, {"A", "A", "D", "x"});
    ASSERT_TRUE(second);
    // Only the paragraph id moves. The comment id is chosen separately and does not depend on the
    // planted value.
    EXPECT_EQ(second->id, first->id);
    // Paragraph ids are hexadecimal, and a taken one is passed over by stepping to the next
    // number.
    EXPECT_EQ(std::stoul(second->para_id, nullptr, 16), std::stoul(first->para_id, nullptr, 16) + 1);
}

TEST(AddComment, ExistingRootsAreExtendedInTheirOwnPrefixes) {
    constexpr std::string_view w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    // The existing part binds the main namespace to the prefix "c" and declares no w14, which the
    // paragraph ids of new comments need.
    const std::string comments_part = std::string(R"(<c:comments xmlns:c=")") + std::string(w) +
                                      R"("><c:comment c:id="0" c:author="Old"><c:p/></c:comment></c:comments>)";
    Document document = open_ok(test::make_archive(
        {{"[Content_Types].xml", test::content_types_part},
         {"_rels/.rels", test::rels_part(test::relationship("rId1", "officeDocument", "/word/document.xml"))},
         {"word/document.xml", std::string(R"(<w:document xmlns:w=")") + std::string(w) +
                                   R"("><w:body><w:p><w:r><w:t>hi</w:t></w:r></w:p></w:body></w:document>)"},
         {"word/_rels/document.xml.rels", test::rels_part(test::relationship("rId1", "comments", "comments.xml"))},
         {"word/comments.xml", comments_part}}));
    const auto added = add_comment(document, {"New", "N", "D", "t"});
    ASSERT_TRUE(added) << added.error();
    const std::string text = test::part_text(document.package, "word/comments.xml");
    // The missing declaration goes in as the first attribute of the root; the root keeps its
    // prefix and its own declaration.
    EXPECT_TRUE(
        text.starts_with(R"(<c:comments xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" xmlns:c=)"))
        << text;
    // New elements and attributes follow the prefix of the root, and the id is the next after the
    // existing 0.
    EXPECT_NE(text.find(R"(<c:comment c:id="1" c:author="New")"), std::string::npos) << text;
    const auto list = comments(document);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].author, "Old");
    EXPECT_EQ(list[1].paragraphs, std::vector<std::string>{"t"});
}

// Four parts that cannot be extended: for each kind one with an unexpected root and one cut short.
// In the third case the namespace is the usual one but the prefix is not w15, which is refused in
// the extended part, unlike another prefix in the comments part.
TEST(AddComment, UnrecognisedOrDamagedPartsAreRefusedAndKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"comments", R"(<notes xmlns="urn:other"><keep/></notes>)"},
        {"comments",
         R"(<w:comments xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:comment w:id="0">)"},
        {"commentsExtended", R"(<x:commentsEx xmlns:x="http://schemas.microsoft.com/office/word/2012/wordml"/>)"},
        {"commentsExtended",
         R"(<w15:commentsEx xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml"><w15:commentEx )"},
    };
    for (const auto& [kind, text] : cases) {
        SCOPED_TRACE(text);
        // The part is called part.xml in all cases, so it can be found only through its
        // relationship type.
        const std::string type = kind == "comments" ? test::relationship("rId1", "comments", "part.xml")
                                                    : R"(<Relationship Id="rId1" Type=")" +
                                                          std::string(comments_extended_relationship_type) +
                                                          R"(" Target="part.xml"/>)";
        Document document = open_ok(test::make_archive(
            {{"[Content_Types].xml", test::content_types_part},
             {"_rels/.rels", test::rels_part(test::relationship("rId1", "officeDocument", "/word/document.xml"))},
             {"word/document.xml",
              R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/></w:body></w:document>)"},
             {"word/_rels/document.xml.rels", test::rels_part(type)},
             {"word/part.xml", text}}));
        const std::string rels = rels_of(document);
        const auto added = add_comment(document, {"A", "A", "D", "t"});
        ASSERT_FALSE(added);
        EXPECT_TRUE(added.error().ends_with(".")) << added.error();
        // A refusal must be complete: the part, the relationships and the list of parts all stay
        // as they were. In the extended cases the package has no comments part yet, and the failed
        // call must not leave a new one behind.
        EXPECT_EQ(test::part_text(document.package, "word/part.xml"), text);
        EXPECT_EQ(rels_of(document), rels);
        EXPECT_FALSE(document.package.has_part("word/comments.xml"));
        // Resolving a comment writes to the same extended part and is refused for the same reason.
        if (kind == "commentsExtended") {
            EXPECT_FALSE(set_comment_done(document, "P", true));
        }
    }
}

TEST(CommentsExtended, AppendAndMarkDone) {
    // The namespace is just "u", so these functions recognise entries by the w15 prefix and not by
    // the address bound to it.
    const std::string root = R"(<w15:commentsEx xmlns:w15="u">)";
    // The parent "A" has no entry yet. It gets one ahead of the reply, so that the reply's parent
    // id refers to an entry that exists.
    const auto with_parent = append_comment_ex(root + "</w15:commentsEx>", "B", "A");
    ASSERT_TRUE(with_parent);
    EXPECT_EQ(*with_parent,
              root + R"(<w15:commentEx w15:paraId="A" w15:done="0"/>)"
                     R"(<w15:commentEx w15:paraId="B" w15:paraIdParent="A" w15:done="0"/></w15:commentsEx>)");
    const auto second_reply = append_comment_ex(*with_parent, "C", "A");
    ASSERT_TRUE(second_reply);
    // The three are A's own entry and the parent attributes of B and C; a repeated parent entry
    // would make it four.
    EXPECT_EQ(std::ranges::count(*second_reply, 'A'), 3);  // no second entry for the parent

    // Three shapes of entry: A with a done attribute, B without one and with spare spaces before
    // its end, and C with a child element that must be kept.
    const std::string entries = root +
                                R"(<w15:commentEx w15:paraId="A" w15:done="0"/>)"
                                R"(<w15:commentEx w15:paraId="B"  /><w15:commentEx w15:paraId="C"><x/></w15:commentEx>)"
                                "</w15:commentsEx>";
    // (paragraph id, done, the old text, what replaces it)
    const std::tuple<std::string_view, bool, std::string_view, std::string_view> cases[] = {
        {"A", true, R"(w15:paraId="A" w15:done="0"/>)", R"(w15:paraId="A" w15:done="1"/>)"},
        {"B", true, R"(w15:paraId="B"  />)", R"(w15:paraId="B" w15:done="1"/>)"},
        {"C", false, R"(w15:paraId="C"><x/>)", R"(w15:paraId="C" w15:done="0"><x/>)"},
        {"D", true, "</w15:commentsEx>", R"(<w15:commentEx w15:paraId="D" w15:done="1"/></w15:commentsEx>)"},
    };
    for (const auto& [id, done, old_text, new_text] : cases) {
        std::string expected = entries;
        // Replaces the first match only, so each old text has to be specific enough to hit the
        // intended entry.
        expected.replace(expected.find(old_text), old_text.size(), new_text);
        EXPECT_EQ(set_comment_done_xml(entries, id, done), expected);
    }
    // Empty input stands for a part that does not exist yet and gives a complete new root; a
    // foreign root is refused.
    const auto fresh = set_comment_done_xml("", "A", true);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->find(R"(mc:Ignorable="w15"><w15:commentEx w15:paraId="A" w15:done="1"/>)"), std::string::npos);
    EXPECT_FALSE(set_comment_done_xml("<other/>", "A", true));
}

}  // namespace
}  // namespace docx
