// Deleting across objects: a tracked deletion records every run in its range, objects
// included, or refuses; an untracked one never takes characters outside its range.

#include "docx/body/body.hpp"
#include "docx/body/typing.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/tracked_changes_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// Deletions made after this call are recorded under this author; without it they are untracked.
void track_objects(Body& body) { body.revision = RevisionInfo{"Author", "2024-05-06T07:08:09Z"}; }

// "one " + the object + " two" in a paragraph.
std::string around(std::string_view object) {
    // The spaces next to the object belong to the text, hence xml:space="preserve". "one " takes
    // offsets 0 to 3, so the object starts at offset 4, which the positions in the tests below
    // rely on.
    return std::string(R"(<w:p><w:r><w:t xml:space="preserve">one </w:t></w:r>)") + std::string(object) +
           R"(<w:r><w:t xml:space="preserve"> two</w:t></w:r></w:p>)";
}

TEST(TrackedDeletion, RecordsObjectsSoThatAcceptingRemovesThem) {
    struct Case {
        std::string object;
        // The text the object adds to the paragraph, and so the number of characters it takes up
        // in positions; a picture counts as one U+FFFC.
        std::string display;
        std::string marker;  // what only the object's XML holds
    };
    const Case cases[] = {
        {R"(<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteReference w:id="7"/></w:r>)", "7",
         "<w:footnoteReference"},
        {"<w:r><w:drawing><wp:inline><a:graphic><a:graphicData><pic:pic/></a:graphicData></a:graphic></wp:inline>"
         "</w:drawing></w:r>",
         "\xEF\xBF\xBC", "<pic:pic"},
        {R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>12</w:t></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)",
         "12", "PAGE"},
        {R"(<w:fldSimple w:instr=" DATE \@ &quot;d&quot; "><w:r><w:rPr><w:i/></w:rPr><w:t>5</w:t></w:r></w:fldSimple>)",
         "5", "DATE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Body body = test::body_of(around(c.object));
        const std::string original = "one " + c.display + " two";
        ASSERT_EQ(test::block_text(body, 0), original);
        track_objects(body);
        // From inside "one" to inside "two".
        const std::size_t display_chars = c.display == "\xEF\xBF\xBC" ? 1 : c.display.size();
        // Positions count characters, while U+FFFC is three bytes long. For the field showing 12
        // the end is 4 + 2 + 2 = 8, so [2, 8) of "one 12 two" goes and the caret lands at 2.
        ASSERT_EQ(body.delete_range(Pos{0, 2}, Pos{0, 4 + display_chars + 2}), (Pos{0, 2}));
        for (const docx::Run& run : test::paragraph_of(body, 0).runs) {
            // Raw runs can only come from the object here, as the text around it is plain, so each
            // of them must lie in the recorded deletion.
            if (run.raw) {
                EXPECT_TRUE(run.wrapper && run.wrapper->starts_with("<w:del ")) << *run.raw;
            }
        }

        // Saved and opened again, the paragraph is still editable and holds the same.
        const Body reopened = test::reparsed(body);
        ASSERT_NE(reopened.blocks[0]->paragraph(), nullptr);
        EXPECT_EQ(test::block_text(reopened, 0), original);
        const std::string xml = reopened.to_xml();
        const std::string accepted = test::accept_all(xml);
        // "on" from before the range and "wo" from after it.
        EXPECT_EQ(test::block_texts(accepted).at(0), "onwo");
        // The texts alone could match while the object's XML stayed behind, so the marker is
        // looked for as well; after rejecting, it must be back.
        EXPECT_EQ(accepted.find(c.marker), std::string::npos) << accepted;
        const std::string rejected = test::reject_all(xml);
        EXPECT_EQ(test::block_texts(rejected).at(0), original);
        EXPECT_NE(rejected.find(c.marker), std::string::npos) << rejected;
    }
}

TEST(TrackedDeletion, FieldInstructionsAreDeletedAsInstructions) {
    Body body = test::body_of(around(R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>3</w:t></w:r></w:fldSimple>)"));
    track_objects(body);
    // "one 3 two" has 9 characters, so the range is the whole paragraph.
    ASSERT_TRUE(body.delete_range(Pos{0, 0}, Pos{0, 9}));
    const std::string xml = body.to_xml();
    // The instruction was an attribute of w:fldSimple. In the deletion it is an element of its
    // own, and the w:fldSimple is gone.
    EXPECT_NE(xml.find(R"(<w:delInstrText xml:space="preserve"> PAGE </w:delInstrText>)"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<w:instrText"), std::string::npos);
    EXPECT_EQ(xml.find("<w:fldSimple"), std::string::npos);
    EXPECT_NE(xml.find("<w:delText>3</w:delText>"), std::string::npos);
}

TEST(DeleteRange, RefusesWhatItCannotDoWhole) {
    const std::string hyperlink =
        R"(<w:hyperlink r:id="rId4"><w:r><w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr><w:t>link text</w:t></w:r></w:hyperlink>)";
    const std::string field = R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>page 12</w:t></w:r></w:fldSimple>)";
    struct Case {
        std::string object;
        // Offsets in the paragraph: the link text takes [4, 13) and the field's "page 12" takes
        // [4, 11). So {0, 2} to {0, 15} covers the link whole, while an end at 6 or 7 falls inside
        // the object.
        Pos a, b;
        bool tracked;
        DeleteRefusal refusal;
    };
    const Case cases[] = {
        // A deletion may not hold a hyperlink.
        {hyperlink, {0, 2}, {0, 15}, true, DeleteRefusal::CannotRecordDeletion},
        // Cutting into text kept as written that cannot be divided there.
        {hyperlink, {0, 6}, {0, 20}, false, DeleteRefusal::CutsUndividableContent},
        {hyperlink, {0, 0}, {0, 6}, true, DeleteRefusal::CutsUndividableContent},
        {field, {0, 2}, {0, 7}, false, DeleteRefusal::CutsUndividableContent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Body body = test::body_of(around(c.object));
        if (c.tracked) track_objects(body);
        const Body before = body.clone_deep();
        const std::uint32_t next_id = body.next_id;
        const auto result = body.delete_range(c.a, c.b);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.refusal);
        EXPECT_EQ(body.blocks, before.blocks);
        // A refused deletion must not use up a w:id either.
        EXPECT_EQ(body.next_id, next_id);
        EXPECT_FALSE(refusal_message(c.refusal).empty());
    }
}

}  // namespace
}  // namespace docx
