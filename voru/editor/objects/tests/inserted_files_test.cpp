/*
 * Checks putting the blocks of another document after the caret's paragraph. The tests build small
 * files in memory, insert them, and look at the resulting blocks, the root's namespace
 * declarations, the status message and the undo stack. They also fix what is left behind on the
 * way: paragraphs tied to a relationship of their own file, and section properties.
 */
#include "voru/editor/objects/inserted_files.hpp"

#include "docx/body/block_text.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "docx/xml/well_formed.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

constexpr std::string_view kW14 = "http://schemas.microsoft.com/office/word/2010/wordml";

// A document whose root also declares w14 and lists it as ignorable.
std::vector<std::uint8_t> w14_file(std::string_view content) {
    using docx::test::relationship;
    using docx::test::rels_part;
    // The prefix is declared on this root alone, so a block lifted out of the file depends on the
    // receiving root to declare it.
    std::string main = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                       R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:w14=")" +
                       std::string(kW14) + R"(" mc:Ignorable="w14"><w:body>)" + std::string(content) +
                       "</w:body></w:document>";
    return docx::test::make_archive(
        {{"[Content_Types].xml", docx::test::content_types_part},
         {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
         {"word/document.xml", main}});
}

// An r:embed id has a meaning only among the relationships of its own part, so this paragraph
// cannot be carried over as it stands.
std::string picture_para() {
    return R"(<w:p><w:r><w:drawing><pic:pic><a:blip r:embed="rId5"/></pic:pic></w:drawing></w:r></w:p>)";
}

TEST(InsertTextFromFile, PutsTheBlocksAfterTheCaretParagraphLeavingOutLinkedOnes) {
    Editor editor = editor_of(para("first") + para("last"));
    editor.set_caret(body_place(0, 2), false);
    const std::string file = para("one") + para("two") +
                             R"(<w:p><w:hyperlink r:id="rId9"><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>)" +
                             para("three") + para("four");
    insert_text_from_file(editor, test::package_bytes(file));

    const auto& blocks = editor.document().body.blocks;
    // Two paragraphs were there and four of the file's five come in; the hyperlink one is left out
    // because of its r:id.
    ASSERT_EQ(blocks.size(), 6U);
    const char* expected[] = {"first", "one", "two", "three", "four", "last"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(docx::block_text(*blocks[i]), expected[i]);
    EXPECT_EQ(editor.status_message(), "1 paragraphs with pictures or links were left out.");
    EXPECT_EQ(editor.selection()->focus, body_place(0, 2));
    // All four blocks form one step, so a single undo brings the count back to 2.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_EQ(editor.document().body.blocks.size(), 2U);
}

TEST(InsertTextFromFile, DropsSectionPropertiesAndDeclaresThePrefixesTheBlocksUse) {
    Editor editor = editor_of(para("here"));
    editor.set_caret(body_place(0, 0), false);
    // The sectPr holds a sectPrChange, whose name begins the same way, and a further sectPr inside
    // that. All of them must go while the paragraph's text stays.
    const std::string file =
        R"(<w:p w14:paraId="1A2B3C4D"><w:pPr><w:sectPr><w:pgSz w:w="12240"/><w:sectPrChange w:id="1"><w:sectPr/></w:sectPrChange></w:sectPr></w:pPr>)"
        R"(<w:r><w:t>end of section</w:t></w:r></w:p>)";
    insert_text_from_file(editor, w14_file(file));

    ASSERT_EQ(editor.document().body.blocks.size(), 2U);
    const std::string inserted = editor.document().body.block_xml(1);
    EXPECT_EQ(inserted.find("sectPr"), std::string::npos) << inserted;
    EXPECT_NE(inserted.find("end of section"), std::string::npos);
    const std::string text = editor.document().body.to_xml();
    // The inserted paragraph carries w14:paraId, so the root needs the declaration. It must also
    // list the prefix as ignorable, which lets a reader that does not know it skip the attribute.
    const auto declared = docx::declared_namespaces(text, "w:document");
    EXPECT_NE(std::ranges::find(declared, docx::DeclaredNamespace{"w14", std::string(kW14)}), declared.end());
    EXPECT_EQ(docx::ignorable_prefixes(text, "w:document"), std::vector<std::string>{"w14"});
    EXPECT_EQ(docx::well_formed_root_name(text), "w:document");
    // Dropped section properties are not reported; the message counts left-out paragraphs.
    EXPECT_FALSE(editor.status_message());
}

TEST(InsertTextFromFile, RefusalsTakeNoUndoStep) {
    // The first file can be read, but both its paragraphs hold pictures, so nothing remains to
    // insert. The second is no archive, and the reason is appended to the general message.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string message;
    } cases[] = {
        {test::package_bytes(picture_para() + picture_para()), kFileHasNoText},
        {{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'},
         std::string(kFileNotRead) + "This is not a Voru document (.docx)."},
    };
    for (const auto& c : cases) {
        Editor editor = editor_of(para("a"));
        editor.set_caret(body_place(0, 0), false);
        insert_text_from_file(editor, c.bytes);
        EXPECT_EQ(editor.status_message(), c.message);
        EXPECT_TRUE(editor.undo_stack().empty());
        EXPECT_EQ(editor.document().body.blocks.size(), 1U);
    }
}

// The input covers a self-closing element, one with an attribute and a nested sectPr, and
// w:sectPrX, which merely starts with the same name and has to stay.
TEST(WithoutSectionProperties, RemovesEveryOneAndNothingElse) {
    EXPECT_EQ(without_section_properties(R"(<a/><w:sectPr/><b/><w:sectPr w:x="1"><w:sectPr/></w:sectPr><w:sectPrX/>)"),
              "<a/><b/><w:sectPrX/>");
}

}  // namespace
}  // namespace voru
