/*
 * Checks the reading side of comments from the bottom up: splitting XML into tokens, decoding
 * entities, deriving initials, taking text out of runs, and joining the two comment parts into one
 * list. In the join, the id of a comment's last paragraph selects the entry that gives its done
 * state and parent. The inputs are literals except in the last test, which opens a document from
 * disk.
 */
#include "docx/review/comments.hpp"

#include "docx/document/document.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::read_test_file;

TEST(XmlTokens, KindsNamesAndSpans) {
    const std::string_view text = R"(<a x="1>2">t<!--c--><w:t/></ w:r ><?pi?><b y='>')";
    const auto tokens = xml_tokens(text);
    ASSERT_EQ(tokens.size(), 7u);
    const XmlTokenKind kinds[] = {XmlTokenKind::StartTag, XmlTokenKind::Text,   XmlTokenKind::Other,
                                  XmlTokenKind::EmptyTag, XmlTokenKind::EndTag, XmlTokenKind::Other,
                                  XmlTokenKind::StartTag};
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].kind, kinds[i]) << i;
    // The ">" inside the quoted value does not end the tag. Token 0 starts at 0, so its end offset
    // also serves as its length here.
    EXPECT_EQ(text.substr(tokens[0].start, tokens[0].end), R"(<a x="1>2">)");
    EXPECT_EQ(tokens[3].name, "w:t");
    // The spaces around the name in the end tag are not part of it.
    EXPECT_EQ(tokens[4].name, "w:r");
    // Cut off inside a quoted value: the partial tag is the last token.
    EXPECT_EQ(tokens[6].name, "b");
    // The only ">" after this tag's name is inside quotes, so the tag never closes and runs to the
    // end of the text.
    EXPECT_EQ(tokens[6].end, text.size());
}

// Decoding makes a single pass, so an escaped ampersand followed by "lt;" gives the text of an
// entity, not "<". Whatever cannot be decoded stays as written: a capital X, missing digits, a
// surrogate code point, an unknown or empty name.
TEST(DecodeEntities, Cases) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"&#65;&#x41;&#+66;", "AAB"}, {"&#X41;&#x;&#xD800;&nbsp;&;", "&#X41;&#x;&#xD800;&nbsp;&;"},
        {"a &amp;lt; b", "a &lt; b"}, {"&averyverylong;&amp;", "&averyverylong;&"},  // the long name keeps its "&"
        {"&a&amp;", "&a&amp;"},  // one name up to the ";"
        {"R&amp;D", "R&D"},           {"no end &amp", "no end &amp"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(decode_entities(in), out) << in;
}

// At most three words count, and words may be split by any white space, including the ideographic
// space. Upper-casing can lengthen the result: "ß" becomes "SS", so two words give three letters.
TEST(InitialsFromName, Cases) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ada  lovelace", "AL"}, {"a b c d", "ABC"}, {"", ""},
        {" \t\u3000", ""},       {"ßig x", "SSX"},   {"Tom & Jerry", "T&J"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(initials_from_name(in), out) << in;
}

// Only content inside runs counts, so the tab stop, the loose break and the loose text give
// nothing. Page, column and line breaks become "\f", "\x0E" and "\n"; the second argument adds
// deleted text.
TEST(RunsXmlText, TabsBreaksAndDeletedText) {
    const std::string_view p =
        R"(<w:p><w:pPr><w:tabs><w:tab w:val="left"/></w:tabs></w:pPr><w:br/>loose)"
        R"(<w:r><w:tab/><w:t>a&amp;b</w:t></w:r><w:r><w:br w:type="page"/><w:br w:type="column"/><w:br/></w:r>)"
        R"(<w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>)";
    EXPECT_EQ(runs_xml_text(p, false), "\ta&b\f\x0E\n");
    EXPECT_EQ(runs_xml_text(p, true), "\ta&b\f\x0E\ngone");
}

// Holds the awkward entries for the join: a done value in capitals, a parent id that matches
// nothing, an entry without a paragraph id, and a parent "2" that is a comment id rather than a
// paragraph id.
constexpr std::string_view kExtended =
    R"(<w15:commentsEx xmlns:w15="x"><w15:commentEx w15:paraId="P1" w15:done="1"/>)"
    R"(<w15:commentEx w15:paraId="P2" w15:paraIdParent="P1" w15:done="TRUE"></w15:commentEx>)"
    R"(<w15:commentEx w15:paraId="P3" w15:paraIdParent="NONE"/><w15:commentEx w15:done="1"/>)"
    R"(<w15:commentEx w15:paraId="P4" w15:paraIdParent="2"/></w15:commentsEx>)";

TEST(ParseComments, JoinsExtensionsByParagraphId) {
    const std::string comments_part =
        R"(<?xml version="1.0"?><w:comments xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:comment w:id="1" w:author="Tom &amp; Jerry" w:date="D"><w:p w14:paraId="X"><w:r><w:t>one</w:t></w:r></w:p>)"
        R"(<w:p w14:paraId="P1"><w:r><w:t>two</w:t></w:r></w:p></w:comment>)"
        R"(<w:comment w:author="no id"/>)"
        R"(<w:comment w:id="2" w:initials=""><w:p w14:paraId="P2"/></w:comment>)"
        R"(<w:comment w:id="3" w:initials="&amp;amp;"><w:p w14:paraId="P1"/></w:comment>)"
        R"(<w:comment w:id="4"><w:p w14:paraId="P3"/></w:comment>)"
        R"(<w:comment w:id="5"><w:p/></w:comment>)"
        R"(<w:comment w:id="6"><w:p w14:paraId="P4"/></w:comment></w:comments>)";
    const auto comments = parse_comments(comments_part, kExtended);
    // Seven comments go in; the one without an id is dropped, so the later ones sit one place
    // lower in the list.
    ASSERT_EQ(comments.size(), 6u);
    EXPECT_EQ(comments[0].author, "Tom & Jerry");
    // Initials come from the author only when the attribute is absent. Comment 2 has an empty one
    // and keeps it.
    EXPECT_EQ(comments[0].initials, "T&J");
    EXPECT_EQ(comments[0].date, "D");
    EXPECT_EQ(comments[0].paragraphs, (std::vector<std::string>{"one", "two"}));
    // The first comment has paragraphs X and P1; the last one is its key.
    EXPECT_EQ(comments[0].para_id, "P1");
    EXPECT_TRUE(comments[0].done);
    EXPECT_FALSE(comments[0].parent);
    EXPECT_EQ(comments[1].id, "2");
    EXPECT_EQ(comments[1].initials, "");
    EXPECT_FALSE(comments[1].done);  // "TRUE" is not done
    EXPECT_EQ(comments[1].parent, "1");  // the first comment with paragraph id P1
    // Attribute values are decoded once, so one level of escaping remains.
    EXPECT_EQ(comments[2].initials, "&amp;");
    EXPECT_TRUE(comments[2].done);  // shares P1, so takes the same extension
    EXPECT_FALSE(comments[3].parent);  // the parent's paragraph id is unknown
    EXPECT_FALSE(comments[4].para_id);
    EXPECT_EQ(comments[5].parent, "2");  // no paragraph id "2": the comment whose w:id it is
}

// Extended entries alone never produce a comment.
TEST(ParseComments, NoCommentsRootGivesNothing) {
    EXPECT_TRUE(parse_comments("", kExtended).empty());
    EXPECT_TRUE(parse_comments("<w:other/>", kExtended).empty());
}

TEST(ParseComments, OtherPrefixDefaultNamespaceAndCutOffParts) {
    const std::string other =
        R"(<c:comments xmlns:c="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<c:comment c:id="7" c:author="A B"><c:p><c:r><c:t>hi</c:t></c:r></c:p></c:comment></c:comments>)";
    // A default namespace does not apply to attributes, so the elements have no prefix while their
    // attributes still need "w".
    const std::string default_ns = R"(<comments xmlns="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                                   R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                                   R"(<comment w:id="7" w:author="A B"><p><r><t>hi</t></r></p></comment></comments>)";
    // Here the root has no namespace declaration and is never closed, and the second comment
    // breaks off inside its tag. The complete first comment must still be read.
    const std::string cut =
        R"(<w:comments><w:comment w:id="7" w:author="A B"><w:p><w:r><w:t>hi</w:t></w:r></w:p></w:comment><w:comment w:id="8")";
    for (const std::string& part : {other, default_ns, cut}) {
        const auto comments = parse_comments(part, "");
        ASSERT_FALSE(comments.empty()) << part;
        EXPECT_EQ(comments[0].id, "7");
        EXPECT_EQ(comments[0].initials, "AB");
        EXPECT_EQ(comments[0].paragraphs, std::vector<std::string>{"hi"});
    }
}

TEST(DocumentComments, ReadsTheFixture) {
    auto document = Document::open(read_test_file("review.docx"));
    ASSERT_TRUE(document);
    const auto list = comments(*document);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].author, "Ada Lovelace");
    EXPECT_EQ(list[0].initials, "AL");
    EXPECT_EQ(list[1].paragraphs, std::vector<std::string>{"Reply: it was version 3 of the draft."});
    EXPECT_FALSE(list[1].done);
    EXPECT_EQ(list[2].para_id, "01000000");
    EXPECT_TRUE(list[2].done);
}

}  // namespace
}  // namespace docx
