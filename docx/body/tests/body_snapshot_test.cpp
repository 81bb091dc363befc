/*
 * Checks that a body put back from a snapshot writes exactly the XML it wrote when the snapshot
 * was taken. The tests parse a small document, snapshot it, then edit or replace the body and
 * compare XML text, block pointers or span entries. Blocks are shared until one is written to, so
 * an edit that reached a shared block or shared span entries would show up in the snapshot as
 * well.
 */
#include "docx/body/body_snapshot.hpp"

#include "docx/body/table.hpp"
#include "docx/tests/body_test_support.hpp"

#include <functional>

namespace docx {
namespace {

using test::body_of;
using test::document;
using test::parse_ok;

// A kept element (the table) between two paragraphs: after a re-parse its old span
// number points at other bytes, so a restore that kept the new source would write
// the wrong element there.
constexpr std::string_view kContent =
    "<w:p><w:r><w:t>first</w:t></w:r></w:p>"
    "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
    "<w:bookmarkStart w:id=\"7\" w:name=\"b\"/>"
    "<w:p><w:r><w:t>last</w:t></w:r></w:p>";

// The callback returns void because a failing ASSERT_TRUE inside it returns from the callback
// alone; the loop goes on after it.
struct ReplacementCase {
    const char* name;
    std::function<void(Body&)> replace;
};

TEST(BodySnapshot, RestoreWritesTheOldTextAfterTheSourceWasReplaced) {
    const ReplacementCase cases[] = {
        {"adopting a text with another frame (full re-parse)",
         [](Body& body) {
             std::string text = document("<w:p><w:r><w:t>other</w:t></w:r></w:p><w:p/><w:p/><w:p/><w:p/>");
             text.replace(text.find("<w:body>"), 8, "<w:body>\n");
             ASSERT_TRUE(body.adopt_xml(text));
         }},
        {"saving and reading the saved text back", [](Body& body) { body = parse_ok(body.to_xml()); }},
        {"an override of the final section properties, then a re-parse",
         [](Body& body) {
             body.sectpr_override = R"(<w:sectPr><w:pgSz w:w="1"/></w:sectPr>)";
             ASSERT_TRUE(body.adopt_xml(document("<w:p/>")));
         }},
    };
    for (const ReplacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Body body = body_of(kContent);
        // Unsaved edits before the snapshot: one changed paragraph, one untouched table.
        ASSERT_TRUE(body.insert_text(3, 0, "new "));
        // Holds the edit in block 3 (paragraph 0, table 1, bookmark 2, last paragraph 3), so
        // restoring the source text alone would not be enough to match it.
        const std::string before = body.to_xml();
        const BodySnapshot snapshot = body.snapshot();

        // Needed by the case that saves and reads back: without this x the body would write the
        // same text as before, and the ASSERT_NE below would fail.
        ASSERT_TRUE(body.insert_text(0, 0, "x"));
        c.replace(body);
        ASSERT_NE(body.to_xml(), before);

        body.restore(snapshot);
        EXPECT_EQ(body.to_xml(), before);
        // No override was set when the snapshot was taken, so restore has to clear the one the
        // third case leaves behind.
        EXPECT_FALSE(body.sectpr_override);
    }
}

TEST(BodySnapshot, SharesBlocksAndLaterEditsLeaveItIntact) {
    Body body = body_of(kContent);
    const BodySnapshot snapshot = body.snapshot();
    ASSERT_EQ(snapshot.blocks.size(), body.blocks.size());
    for (std::size_t i = 0; i < body.blocks.size(); ++i) EXPECT_EQ(snapshot.blocks[i], body.blocks[i]);

    ASSERT_TRUE(body.insert_text(0, 0, "changed "));
    EXPECT_EQ(test::runs_text(snapshot.blocks[0]->paragraph()->runs), "|first|");
    // Only the edited block is replaced by a copy; block 1 is still the same object on both sides.
    EXPECT_NE(snapshot.blocks[0], body.blocks[0]);
    EXPECT_EQ(snapshot.blocks[1], body.blocks[1]);
}

constexpr std::string_view kParagraphs =
    "<w:p><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p><w:p><w:r><w:t>three</w:t></w:r></w:p>";

// The span entries are shared with snapshots and copies as well: edits that add or drop
// blocks must change the body's entries only.
TEST(BodySnapshot, EditsThatAddOrDropBlocksLeaveSnapshotAndCopyIntact) {
    const std::function<void(Body&)> edits[] = {
        [](Body& body) { ASSERT_TRUE(body.split_paragraph(0, 2)); },
        [](Body& body) { ASSERT_TRUE(body.merge_with_previous(2)); },
        [](Body& body) {
            // From after the o of "one" to after the t of "three", so the whole middle paragraph
            // lies inside the range.
            ASSERT_TRUE(body.delete_range(Pos{0, 1}, Pos{2, 1}));
        },
        [](Body& body) { ASSERT_TRUE(body.adopt_xml(document(std::string(kParagraphs) + "<w:p/>"))); },
    };
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        SCOPED_TRACE(e);
        Body body = body_of(kParagraphs);
        const std::string before = body.to_xml();
        const BodySnapshot snapshot = body.snapshot();
        const Body copy = body.clone_deep();

        edits[e](body);
        ASSERT_NE(body.to_xml(), before);
        EXPECT_TRUE(snapshot.span_index.is_identity(3));
        EXPECT_TRUE(copy.span_index.is_identity(3));
        EXPECT_EQ(copy.to_xml(), before);
        EXPECT_FALSE(copy.is_changed());

        body.restore(snapshot);
        EXPECT_EQ(body.to_xml(), before);
        // The snapshot came from an unedited body, so restore must bring back the unchanged state
        // too, not just equal text.
        EXPECT_FALSE(body.is_changed());
    }
}

}  // namespace
}  // namespace docx
