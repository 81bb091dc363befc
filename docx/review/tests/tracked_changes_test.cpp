/*
 * Checks that revisions in WordprocessingML are found, accepted or rejected one at a time or all
 * together, and that paragraphs are joined where a mark went away. Inputs are short XML literals
 * compared with exact output, so element order and leftover empty elements matter as much as the
 * text. Richer blocks, and the blocks of a document read from a test file, are checked more
 * loosely: no revision markup may remain, and the visible text must be the final or the original
 * one. The mark_removed flag is tested alongside the text, because it is what tells a caller that
 * a join is still due.
 */
#include "docx/review/tracked_changes.hpp"

#include "docx/document/document.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/xml_tokens.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace docx {
namespace {

// These are plain prefixes searched for in raw text, so "<w:moveTo" and "<w:moveFrom" also catch
// the range marks. The w:del entries end in a space or a bracket, which keeps them apart from
// w:delText and w:delInstrText, listed on their own.
constexpr std::string_view kRevisionMarkup[] = {"<w:ins",       "<w:del ",     "<w:del>",
                                                "<w:moveTo",    "<w:moveFrom", "<w:rPrChange",
                                                "<w:pPrChange", "<w:delText",  "<w:delInstrText"};

// Asks twice on purpose: list_changes skips elements such as those without an id, so an empty list
// alone would not prove that the markup is gone.
void expect_no_revisions(std::string_view xml) {
    EXPECT_TRUE(list_changes(xml).empty()) << xml;
    for (const std::string_view markup : kRevisionMarkup) EXPECT_EQ(xml.find(markup), std::string_view::npos) << xml;
}

TEST(ListChanges, KindsTextsAndContainers) {
    // The literal mixes listed and skipped forms. Ids 1 and 2 sit in the paragraph mark's
    // properties, 4 is nested in 3, 5 wraps nothing, and 6 is an insertion inside a run's own
    // properties.
    const std::string_view p =
        R"(<w:p><w:pPr><w:jc w:val="left"/><w:pPrChange w:id="9"><w:pPr/></w:pPrChange>)"
        R"(<w:rPr><w:ins w:id="1" w:author="A &amp; B"/><w:rPrChange w:id="2"/></w:rPr></w:pPr>)"
        R"(<w:ins w:id="3" w:date="D"><w:r><w:t>new</w:t></w:r><w:del w:id="4"><w:r><w:delText>old</w:delText></w:r></w:del></w:ins>)"
        R"(<w:ins w:id="5"/><w:del><w:r><w:delText>no id</w:delText></w:r></w:del>)"
        R"(<w:r><w:rPr><w:b/><w:ins w:id="6"/><w:rPrChange w:id="7"><w:rPr/></w:rPrChange></w:rPr><w:t>bold</w:t></w:r></w:p>)";
    const auto changes = list_changes(p);
    ASSERT_EQ(changes.size(), 6u);  // not the empty w:ins, the one without an id, or a run's w:ins
    // Rows follow the order of start tags, so the outer insertion 3 comes before the deletion 4
    // inside it. Its text is "new" without "old", since an insertion's text leaves deleted text
    // out. The paragraph format change reports "newbold", the live text of the whole input.
    const std::tuple<ChangeKind, std::string_view, std::string_view> expected[] = {
        {ChangeKind::ParagraphFormat, "9", "newbold"},
        {ChangeKind::ParagraphMarkInsert, "1", ""},
        {ChangeKind::RunFormat, "2", ""},
        {ChangeKind::Insert, "3", "new"},
        {ChangeKind::Delete, "4", "old"},
        {ChangeKind::RunFormat, "7", "bold"},
    };
    // The index moves on only when an id matches the expected row. A missing or misplaced change
    // leaves it stuck, and the comparison with the table's size after the loop then fails.
    std::size_t i = 0;
    for (const auto& change : changes) {
        if (change.id == "5" || change.id == "6") ADD_FAILURE() << "listed " << change.id;
        if (i < std::size(expected) && change.id == std::get<1>(expected[i])) {
            EXPECT_EQ(change.kind, std::get<0>(expected[i])) << change.id;
            EXPECT_EQ(change.text, std::get<2>(expected[i])) << change.id;
            ++i;
        }
    }
    EXPECT_EQ(i, std::size(expected));
    EXPECT_EQ(changes[1].author, "A & B");
    EXPECT_EQ(changes[3].date, "D");
    // The container is optional, so its presence is asserted before it is dereferenced. For a
    // format change it is the span of the enclosing properties element, not of the change itself.
    ASSERT_TRUE(changes[0].container);
    EXPECT_TRUE(p.substr(changes[0].container->first).starts_with("<w:pPr><w:jc"));
    // Id 7 has the last start tag among the listed changes, which is why the last entry is the
    // run's format change.
    const TrackedChange& run_format = changes.back();
    ASSERT_TRUE(run_format.container);
    EXPECT_EQ(p.substr(run_format.container->first, run_format.container->second - run_format.container->first),
              R"(<w:rPr><w:b/><w:ins w:id="6"/><w:rPrChange w:id="7"><w:rPr/></w:rPrChange></w:rPr>)");
}

TEST(ResolveChange, OneChangeEachWay) {
    struct Case {
        std::string_view xml;
        bool accept;
        std::string_view result;
        bool mark_removed;
    };
    // Beyond plain unwrapping, the rows fix what happens to properties. Rejecting a run format
    // with empty old properties drops w:rPr altogether. With w:ins 2 beside w:b, the bold goes but
    // the mark stays, as it is a separate revision. For a paragraph, w:jc gives way to the old
    // w:ind while the mark's w:rPr is kept after it. Accepting or rejecting an inserted mark gives
    // the same text here, and only mark_removed differs.
    const Case cases[] = {
        {R"(<w:p><w:ins w:id="1"><w:r><w:t>x</w:t></w:r></w:ins></w:p>)", true, "<w:p><w:r><w:t>x</w:t></w:r></w:p>",
         false},
        {R"(<w:p><w:ins w:id="1"><w:r><w:t>x</w:t></w:r></w:ins></w:p>)", false, "<w:p></w:p>", false},
        {R"(<w:p><w:del w:id="1"><w:r><w:delText xml:space="preserve"> x</w:delText><w:delInstrText>PAGE</w:delInstrText></w:r></w:del></w:p>)",
         false, R"(<w:p><w:r><w:t xml:space="preserve"> x</w:t><w:instrText>PAGE</w:instrText></w:r></w:p>)", false},
        {R"(<w:r><w:rPr><w:rPrChange w:id="1"><w:rPr></w:rPr></w:rPrChange></w:rPr><w:t>x</w:t></w:r>)", false,
         "<w:r><w:t>x</w:t></w:r>", false},
        {R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="1"><w:rPr><w:i/></w:rPr></w:rPrChange></w:rPr></w:r>)", false,
         "<w:r><w:rPr><w:i/></w:rPr></w:r>", false},
        {R"(<w:p><w:pPr><w:rPr><w:ins w:id="2"/><w:b/><w:rPrChange w:id="1"><w:rPr/></w:rPrChange></w:rPr></w:pPr></w:p>)",
         false, R"(<w:p><w:pPr><w:rPr><w:ins w:id="2"/></w:rPr></w:pPr></w:p>)", false},
        {R"(<w:p><w:pPr><w:jc w:val="center"/><w:pPrChange w:id="1"><w:pPr><w:ind w:left="5"/></w:pPr></w:pPrChange><w:rPr><w:b/></w:rPr></w:pPr></w:p>)",
         false, R"(<w:p><w:pPr><w:ind w:left="5"/><w:rPr><w:b/></w:rPr></w:pPr></w:p>)", false},
        {R"(<w:p><w:pPr><w:rPr><w:ins w:id="1"/></w:rPr></w:pPr><w:r/></w:p>)", true, "<w:p><w:r/></w:p>", false},
        {R"(<w:p><w:pPr><w:rPr><w:ins w:id="1"/></w:rPr></w:pPr><w:r/></w:p>)", false, "<w:p><w:r/></w:p>", true},
        {R"(<w:p><w:pPr><w:jc/><w:rPr><w:del w:id="1"/></w:rPr></w:pPr></w:p>)", true,
         "<w:p><w:pPr><w:jc/></w:pPr></w:p>", true},
    };
    for (const Case& c : cases) {
        const auto changes = list_changes(c.xml);
        // Looked up by id rather than taken as the first entry, because one input also holds a
        // w:ins with id 2 that is listed earlier.
        const auto change = std::ranges::find(changes, "1", &TrackedChange::id);
        ASSERT_NE(change, changes.end()) << c.xml;
        const Resolution resolved = resolve_change(c.xml, *change, c.accept);
        EXPECT_EQ(resolved.text, c.result) << c.xml;
        EXPECT_EQ(resolved.mark_removed, c.mark_removed) << c.xml;
    }
}

// The paragraph whose mark went away goes before the content of the next one, under the
// next one's start tag and properties; nothing joins a table, or a paragraph that ends
// a section.
TEST(JoinParagraphXml, ContentUnderTheMarkThatIsLeft) {
    struct Case {
        const char* what;
        std::string_view first;
        std::string_view next;
        std::optional<std::string> joined;
    };
    // In the first row "a" lands before the bookmark and "b", while Heading1 disappears with the
    // first paragraph's mark. The last row makes sure that w:pPr is not taken for a w:p just
    // because its name starts the same way.
    const Case cases[] = {
        {"two paragraphs",
         R"(<w:p w14:paraId="1"><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>)",
         R"(<w:p w14:paraId="2"><w:pPr><w:jc w:val="center"/></w:pPr><w:bookmarkStart w:id="0"/><w:r><w:t>b</w:t></w:r></w:p>)",
         R"(<w:p w14:paraId="2"><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>a</w:t></w:r><w:bookmarkStart w:id="0"/><w:r><w:t>b</w:t></w:r></w:p>)"},
        {"an emptied paragraph", R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr></w:p>)",
         "<w:p><w:r><w:t>b</w:t></w:r></w:p>", "<w:p><w:r><w:t>b</w:t></w:r></w:p>"},
        {"into an empty element", "<w:p><w:r><w:t>a</w:t></w:r></w:p>", "<w:p/>", "<w:p><w:r><w:t>a</w:t></w:r></w:p>"},
        {"from an empty element", "<w:p/>", R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr></w:p>)",
         R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr></w:p>)"},
        {"a table next", "<w:p/>", "<w:tbl><w:tr/></w:tbl>", std::nullopt},
        {"a section break", R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="100"/></w:sectPr></w:pPr></w:p>)", "<w:p/>",
         std::nullopt},
        {"properties' own name", "<w:pPr/>", "<w:p/>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(join_paragraph_xml(c.first, c.next), c.joined);
    }
}

TEST(ResolveAllChanges, MoveRangeMarksAndUnchangedText) {
    const std::string_view marks =
        R"(<w:p><w:moveFromRangeStart w:id="1"/><w:r><w:t>x</w:t></w:r><w:moveFromRangeEnd w:id="1"/>)"
        R"(<w:moveToRangeStart w:id="2"></w:moveToRangeStart></w:p>)";
    // Range marks are not changes with a kind of their own, so nothing is listed here and only the
    // final sweep acts. It cuts the marks written as empty tags; the w:moveToRangeStart written as
    // a start and end pair stays.
    const Resolution resolved = resolve_all_changes(marks, true);
    EXPECT_EQ(resolved.text, R"(<w:p><w:r><w:t>x</w:t></w:r><w:moveToRangeStart w:id="2"></w:moveToRangeStart></w:p>)");
    EXPECT_FALSE(resolved.mark_removed);
}

// A block rich in revisions, and its text once all are accepted and once rejected.
constexpr std::string_view kRevised =
    R"(<w:p><w:pPr><w:jc w:val="center"/><w:pPrChange w:id="1"><w:pPr/></w:pPrChange>)"
    R"(<w:rPr><w:del w:id="2"/></w:rPr></w:pPr>)"
    R"(<w:r><w:t xml:space="preserve">Keep </w:t></w:r>)"
    R"(<w:ins w:id="3"><w:r><w:t>added </w:t></w:r><w:del w:id="4"><w:r><w:delText>typo </w:delText></w:r></w:del></w:ins>)"
    R"(<w:del w:id="5"><w:r><w:delText xml:space="preserve">gone </w:delText></w:r></w:del>)"
    R"(<w:moveFromRangeStart w:id="6" w:name="m"/><w:moveFrom w:id="7"><w:r><w:t>moved </w:t></w:r></w:moveFrom>)"
    R"(<w:moveFromRangeEnd w:id="6"/>)"
    R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="8"><w:rPr><w:i/></w:rPr></w:rPrChange></w:rPr><w:t>bold</w:t></w:r></w:p>)";
constexpr std::string_view kRevisedTable =
    R"(<w:tbl><w:tr><w:tc><w:p><w:pPr><w:rPr><w:ins w:id="10"/></w:rPr></w:pPr><w:ins w:id="11"><w:r><w:t>cell new</w:t></w:r></w:ins></w:p></w:tc>)"
    R"(<w:tc><w:p><w:del w:id="12"><w:r><w:delText>cell old</w:delText></w:r></w:del>)"
    R"(<w:moveToRangeStart w:id="13" w:name="m"/><w:moveTo w:id="14"><w:r><w:t> moved</w:t></w:r></w:moveTo><w:moveToRangeEnd w:id="13"/></w:p></w:tc></w:tr></w:tbl>)";

TEST(ResolveAllChanges, RichBlocksGiveTheFinalAndTheOriginalText) {
    struct Case {
        std::string_view xml;
        bool accept;
        std::string_view text;
        bool mark_removed;
    };
    // For kRevised, accepting keeps "added " but drops the nested "typo ", "gone " and "moved ".
    // Rejecting drops insertion 3 together with its nested deletion and brings "gone " and "moved
    // " back. Only the accepted w:del in the paragraph mark sets mark_removed.
    const Case cases[] = {
        {kRevised, true, "Keep added bold", true},
        {kRevised, false, "Keep gone moved bold", false},
        {kRevisedTable, true, "cell new moved", false},
        // The rejected mark's paragraph is its cell's last: it joins nothing, and the
        // table's own end stays.
        {kRevisedTable, false, "cell old", false},
    };
    for (const Case& c : cases) {
        const Resolution resolved = resolve_all_changes(c.xml, c.accept);
        SCOPED_TRACE(resolved.text);
        expect_no_revisions(resolved.text);
        EXPECT_EQ(resolved.text.find("RangeStart"), std::string::npos);
        EXPECT_EQ(runs_xml_text(resolved.text, false), c.text);
        EXPECT_EQ(resolved.mark_removed, c.mark_removed);
    }
    // Text alone would not show leftover property elements, so the rejected markup is looked at
    // directly too.
    const std::string rejected = resolve_all_changes(kRevised, false).text;
    EXPECT_TRUE(rejected.starts_with("<w:p><w:r>"));  // the old properties and the mark held nothing
    EXPECT_NE(rejected.find("<w:rPr><w:i/></w:rPr><w:t>bold"), std::string::npos);
}

TEST(ResolveAllChanges, FixtureBlocks) {
    auto document = Document::open(test::read_test_file("review.docx"));
    ASSERT_TRUE(document);
    // Each block is resolved by itself and contributes one line, so an emptied block still shows
    // up as an empty line. That is why the rejected text is expected to end its sentence with two
    // line breaks: the inserted paragraph has lost its words but not its place.
    std::string accepted_text;
    std::string rejected_text;
    bool accept_removed = false;
    bool reject_removed = false;
    for (std::size_t i = 0; i < document->body.blocks.size(); ++i) {
        const std::string xml = document->body.block_xml(i);
        const Resolution accepted = resolve_all_changes(xml, true);
        const Resolution rejected = resolve_all_changes(xml, false);
        expect_no_revisions(accepted.text);
        expect_no_revisions(rejected.text);
        accepted_text += runs_xml_text(accepted.text, false) + "\n";
        rejected_text += runs_xml_text(rejected.text, false) + "\n";
        // The flags are gathered over all blocks, so the checks at the end say whether at least
        // one block lost its own mark in either direction.
        accept_removed = accept_removed || accepted.mark_removed;
        reject_removed = reject_removed || rejected.mark_removed;
    }
    EXPECT_NE(accepted_text.find("Tracked changes: these words were inserted, while , and this phrase was made bold.\n"
                                 "This whole paragraph was inserted as a tracked change.\n"),
              std::string::npos)
        << accepted_text;
    EXPECT_NE(
        rejected_text.find("Tracked changes: , while these words were deleted, and this phrase was made bold.\n\n"),
        std::string::npos)
        << rejected_text;
    EXPECT_FALSE(accept_removed);
    EXPECT_TRUE(reject_removed);  // the inserted paragraph mark goes
}

}  // namespace
}  // namespace docx
