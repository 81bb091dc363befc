/*
 * Checks how selected paragraphs become named entries in the package's glossary part, and how a
 * text watermark goes into a section's header and out again. The hash is tested first because the
 * GUID of an entry is built from it. Saving an entry takes no undo step, so those tests watch the
 * revision, the unsaved-parts flag and the glossary's text; a watermark does take a step.
 */
#include "voru/editor/objects/building_block_commands.hpp"

#include "docx/body/building_blocks.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "voru/editor/text/siphash.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <numeric>
#include <regex>

namespace voru {
namespace {

using test::body_place;
using test::bytes_of;
using test::editor_of;
using test::para;

TEST(SipHash, MatchesPublishedAndIndependentValues) {
    // The reference vector of the standard variant: key 00..0F, message 00..0E.
    std::vector<std::uint8_t> message(15);
    std::iota(message.begin(), message.end(), std::uint8_t{0});
    // The key bytes 00 to 0F are read as two little-endian words, hence the descending digits. The
    // last two arguments are the rounds per block and the final rounds.
    EXPECT_EQ(siphash(message, 0x0706050403020100ULL, 0x0F0E0D0C0B0A0908ULL, 2, 4), 0xA129CA6149BE45E5ULL);
    // SipHash-1-3 with both key words zero, as a widely used runtime computes it.
    EXPECT_EQ(siphash13(bytes_of("abc")), 0xC03BC3A0042630F2ULL);
    // Seventeen bytes make two full 8-byte words and one byte over, so both the word loop and the
    // tail are exercised.
    EXPECT_EQ(siphash13(bytes_of("abcdefgh12345678x")), 0x4C323F554548C7ACULL);
    // The literal is split after \x1f because a hex escape swallows every hex digit that follows,
    // and the d of docParts is one. The GUID test below expects these same digits.
    EXPECT_EQ(siphash13(bytes_of("Address\x1f"
                                 "docParts\x1f"
                                 "General\xff")),
              0x57C6FFA3D7EBA874ULL);
}

TEST(BuildingBlockGuid, IsStableAndDiffersByGallery) {
    const std::string guid = building_block_guid("Address", "docParts");
    EXPECT_TRUE(
        std::regex_match(guid, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << guid;
    // The opening brace takes index 0, so the groups start at 1, 10 and 15. Together they spell
    // the hash value 57C6FFA3D7EBA874 checked above.
    EXPECT_EQ(guid.substr(1, 8), "57C6FFA3");
    EXPECT_EQ(guid.substr(10, 4), "D7EB");
    EXPECT_EQ(guid.substr(15, 4), "A874");
    EXPECT_EQ(building_block_guid("Address", "docParts"), guid);
    EXPECT_NE(building_block_guid("Address", "autoTxt"), guid);
}

// Gives an empty string both when the package has no glossary relationship and when the part
// cannot be read.
std::string glossary_of(const Editor& editor) {
    const auto name = docx::related_part_name(editor.document().package, kGlossaryRelationshipType);
    if (!name) return {};
    return editor.document().package.read_part_text(*name).value_or("");
}

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    // Steps on by one character rather than by the length of `what`, so overlapping matches would
    // be counted too.
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SaveBuildingBlock, SavingAgainReplacesTheEntryAndAutoTextAddsOne) {
    Editor editor = editor_of(para("Main Street 1") + para("Springfield") + para("rest"));
    // The selection runs from inside the first paragraph to inside the second, yet both are saved
    // whole; the checks on the entry's body below rely on that.
    editor.set_caret(body_place(0, 2), false);
    editor.set_caret(body_place(1, 3), true);
    const std::uint64_t revision = editor.revision();

    ASSERT_TRUE(save_building_block(editor, "  Address ", false));
    EXPECT_EQ(editor.status_message(), "Address saved.");
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_GT(editor.revision(), revision);
    EXPECT_TRUE(editor.undo_stack().empty());
    const std::string first = glossary_of(editor);
    // The first name was trimmed to "Address", so this call meets the same entry. Its GUID depends
    // on the name and gallery alone, which lets the glossary come out identical.
    ASSERT_TRUE(save_building_block(editor, "Address", false));
    EXPECT_EQ(glossary_of(editor), first);

    const auto entries = docx::parse_building_blocks(first);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "Address");
    EXPECT_EQ(entries[0].category, "General");
    EXPECT_FALSE(entries[0].auto_text);
    EXPECT_NE(entries[0].body.find("Main Street 1"), std::string::npos);
    EXPECT_NE(entries[0].body.find("Springfield"), std::string::npos);
    EXPECT_EQ(entries[0].body.find("rest"), std::string::npos);
    EXPECT_NE(first.find(building_block_guid("Address", "docParts")), std::string::npos);

    // An AutoText entry of the same name does not replace the first one; both end up in the one
    // docParts list.
    ASSERT_TRUE(save_building_block(editor, "Address", true));
    const std::string both = glossary_of(editor);
    EXPECT_EQ(docx::parse_building_blocks(both).size(), 2U);
    EXPECT_EQ(count(both, "<w:docParts>"), 1U);

    // The glossary survives saving and reopening.
    auto saved = editor.save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = docx::Document::open(std::move(saved).value());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(docx::building_blocks(reopened->package).size(), 2U);
}

TEST(SaveBuildingBlock, DeclaresTheMainTextsPrefixesAndEscapesTheName) {
    Editor editor = editor_of(para("x"));
    editor.set_caret(body_place(0, 0), false);
    ASSERT_TRUE(save_building_block(editor, "A & \"B\"", true));
    const std::string glossary = glossary_of(editor);
    EXPECT_NE(glossary.find(R"(<w:name w:val="A &amp; &quot;B&quot;"/>)"), std::string::npos) << glossary;
    const auto declared = docx::declared_namespaces(glossary, "w:glossaryDocument");
    EXPECT_EQ(declared.size(), 2U);  // w and r, each once
}

// Each refusal says why in a sentence, and nothing is saved.
TEST(SaveBuildingBlock, RefusesWithoutANameASelectionOrOutsideTheBodysText) {
    // An empty `caret` stands for a cleared selection.
    struct Case {
        const char* name;
        std::optional<Place> caret;
        const char* message;
    };
    // The first name is blank once trimmed; the second is usable but has nothing selected, and
    // both get the same message. Block 1 is the table, so the last caret stands in a cell.
    const Case cases[] = {
        {" \t ", body_place(0, 0), kBuildingBlockRefused},
        {"Nothing selected", std::nullopt, kBuildingBlockRefused},
        {"Cell", test::cell_place(1, 0, 0, 0, 0), kBuildingBlockInCell},
    };
    for (const Case& c : cases) {
        // A new editor for each case keeps a message or glossary left by one from deciding the
        // next.
        Editor editor = editor_of(para("x") + test::table(test::row(test::cell(para("c")))));
        if (c.caret)
            editor.set_caret(*c.caret, false);
        else
            editor.clear_selection();
        EXPECT_FALSE(save_building_block(editor, c.name, false)) << c.name;
        EXPECT_EQ(editor.status_message(), c.message) << c.name;
        EXPECT_EQ(glossary_of(editor), "") << c.name;
    }
}

TEST(ApplyWatermark, PutsItIntoTheSectionsHeaderAndTakesItOut) {
    Editor editor = editor_of(para("x"));
    editor.set_caret(body_place(0, 0), false);
    const std::uint64_t revision = editor.revision();
    apply_watermark(editor, docx::WatermarkSpec::for_text("DRAFT"));
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_GT(editor.revision(), revision);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    const auto mark = docx::section_watermark(editor.document(), 0);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->text, "DRAFT");

    // Passing no specification means removal, after which section 0 reports no watermark.
    apply_watermark(editor, std::nullopt);
    EXPECT_FALSE(docx::section_watermark(editor.document(), 0));
}

}  // namespace
}  // namespace voru
