/*
 * Checks that choosing a page number preset writes the right paragraph into the header or footer
 * of the caret's section. The tests build an editor from a small document, apply a preset, then
 * follow the section's default reference to its part and compare the blocks stored there. They
 * also cover choosing a preset twice, saving and reopening, undo, replacing existing header text
 * and a read-only document. The presets are picked by position, so the gallery order checked first
 * also underlies the later tests.
 */
#include "voru/editor/pages/page_number_presets.hpp"

#include "docx/body/block_text.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/tests/package_builder.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::HeaderFooterKind;

constexpr std::string_view kPresetFinalSection = R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr>)";

// Empty when the caret's section has no default header, or no default footer if `footer` is true.
std::optional<std::string> default_ref(const Editor& editor, bool footer) {
    return docx::section_header_ref(section_properties_at_caret(editor), footer, HeaderFooterKind::Default);
}

// The loop condition tests `body` too, so an id without a readable part fails the expectation and
// gives an empty list instead of dereferencing nothing.
std::vector<std::string> part_blocks(const Editor& editor, std::string_view id) {
    std::vector<std::string> blocks;
    const auto body = docx::header_footer_body(editor.document().package, id);
    EXPECT_TRUE(body);
    for (std::size_t i = 0; body && i < body->blocks.size(); ++i) blocks.push_back(body->block_xml(i));
    return blocks;
}

TEST(PageNumberPresets, TwelveTilesInGalleryOrder) {
    std::vector<std::string> labels;
    for (const PageNumberPreset& preset : page_number_presets()) labels.push_back(page_number_preset_label(preset));
    // Six plain tiles come first, then the same six positions with the total. Later tests rely on
    // this: index 0 is top left, index 1 top centre, and the last is bottom right with Page X of
    // Y.
    EXPECT_EQ(labels, (std::vector<std::string>{"Top left", "Top centre", "Top right", "Bottom left", "Bottom centre",
                                                "Bottom right", "Top left, Page X of Y", "Top centre, Page X of Y",
                                                "Top right, Page X of Y", "Bottom left, Page X of Y",
                                                "Bottom centre, Page X of Y", "Bottom right, Page X of Y"}));
    // A left-aligned preset writes no `w:jc` element, unlike the centred and right-aligned ones
    // below.
    EXPECT_EQ(page_number_paragraph(page_number_presets()[0]),
              R"(<w:p><w:pPr><w:pStyle w:val="Header"/></w:pPr>)"
              R"(<w:fldSimple w:instr=" PAGE \* MERGEFORMAT "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)");
}

// The last preset in a section without a footer makes the footer part, its
// relationship and content type and the section's reference, as one undo step;
// choosing it again leaves the one paragraph.
TEST(PageNumberPresets, AFooterIsMadeAndHoldsOneParagraph) {
    Editor editor = test::editor_of(test::para("body") + std::string(kPresetFinalSection));
    const PageNumberPreset& last = page_number_presets().back();
    apply_page_number_preset(editor, last);
    // The streamed message is evaluated only when the expectation fails, so the dereference
    // happens only if there is a message.
    EXPECT_FALSE(editor.status_message()) << *editor.status_message();
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_TRUE(editor.unsaved_parts());
    const std::optional<std::string> id = default_ref(editor, true);
    ASSERT_TRUE(id);
    const std::string expected =
        R"(<w:p><w:pPr><w:pStyle w:val="Footer"/><w:jc w:val="right"/></w:pPr>)"
        R"(<w:r><w:t xml:space="preserve">Page </w:t></w:r>)"
        R"(<w:fldSimple w:instr=" PAGE \* MERGEFORMAT "><w:r><w:t>1</w:t></w:r></w:fldSimple>)"
        R"(<w:r><w:t xml:space="preserve"> of </w:t></w:r>)"
        R"(<w:fldSimple w:instr=" NUMPAGES \* MERGEFORMAT "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
    EXPECT_EQ(part_blocks(editor, *id), std::vector<std::string>{expected});
    const auto part = docx::header_footer_part(editor.document().package, *id);
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->is_footer);
    EXPECT_NE(docx::test::part_text(editor.document().package, "[Content_Types].xml").find("footer+xml"),
              std::string::npos);

    // The second choice has to find the footer through the existing reference: the id stays the
    // same, and the paragraph is replaced rather than added below the first.
    apply_page_number_preset(editor, last);
    EXPECT_EQ(default_ref(editor, true), id);
    EXPECT_EQ(part_blocks(editor, *id), std::vector<std::string>{expected});

    // The saved file reads back with the footer in place.
    Editor reopened = [&] {
        // An ASSERT macro returns without a value, which a lambda returning an Editor cannot do,
        // so EXPECT is used here.
        auto saved = editor.save_to_bytes();
        EXPECT_TRUE(saved);
        return *Editor::open(**saved, std::nullopt, "reopened");
    }();
    ASSERT_TRUE(default_ref(reopened, true));
    EXPECT_EQ(part_blocks(reopened, *default_ref(reopened, true)), std::vector<std::string>{expected});

    // Undo of the first choice takes the reference away again.
    editor.undo();
    // Two undos for two choices; after both, the section has no default footer reference.
    editor.undo();
    EXPECT_FALSE(default_ref(editor, true));
}

TEST(PageNumberPresets, AnExistingHeaderIsReplacedWhole) {
    Editor editor = test::editor_of(test::para("body") + std::string(kPresetFinalSection));
    const auto id = ensure_header_footer(editor, false, HeaderFooterKind::Default);
    ASSERT_TRUE(id);
    // Two lines give the header two paragraphs, so the single block found afterwards shows that
    // the preset replaced all the old content.
    ASSERT_TRUE(set_header_footer_text(editor, *id, "one\ntwo"));
    apply_page_number_preset(editor, page_number_presets()[1]);
    EXPECT_EQ(default_ref(editor, false), *id);
    const std::vector<std::string> blocks = part_blocks(editor, *id);
    ASSERT_EQ(blocks.size(), 1U);
    EXPECT_NE(blocks[0].find(R"(<w:jc w:val="center"/>)"), std::string::npos);
    EXPECT_FALSE(default_ref(editor, true));
}

TEST(PageNumberPresets, AProtectedDocumentGetsNoPageNumbers) {
    Editor editor = test::editor_of(test::para("body") + std::string(kPresetFinalSection),
                                    R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    // Refusal shows in three ways: no reference appears, the undo stack stays empty and a status
    // message is set.
    apply_page_number_preset(editor, page_number_presets()[0]);
    EXPECT_FALSE(default_ref(editor, false));
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_TRUE(editor.status_message());
}

}  // namespace
}  // namespace voru
