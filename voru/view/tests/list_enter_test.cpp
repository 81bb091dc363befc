// Enter in a list typed through the page view's keyboard: a new item after text, and
// the end of the list on an empty item.

#include "docx/format/style_edit.hpp"
#include "voru/editor/format/paragraphs/list_kind.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"
#include "voru/view/tests/keyboard_test_support.hpp"

#include <gtest/gtest.h>

namespace voru::test {
namespace {

// Enter after an item's text makes the next item; Enter on that empty item takes it out
// of the list (one undo step, nothing split), so typing goes on in a plain paragraph. A
// paragraph in a list through its style is given a w:numPr naming no list. Undo puts
// the item back in its list.
TEST(Lists, EnterOnAnEmptyItemEndsTheList) {
    const std::string styles =
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="ListBullet"><w:name w:val="List Bullet"/>)"
        R"(<w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr></w:style></w:styles>)";
    struct Case {
        std::string_view name;
        std::string item;
        std::vector<std::string> saved;  // after the second Enter
    };
    const Case cases[] = {
        {"own list", list_para("One", "1", 0), {"1/0", "-", "-"}},
        {"list through the style",
         R"(<w:p><w:pPr><w:pStyle w:val="ListBullet"/></w:pPr><w:r><w:t>One</w:t></w:r></w:p>)",
         {"-", "0/0", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig(list_editor(c.item + para("after"), default_list(0, 1, true)));
        ASSERT_TRUE(docx::set_styles_xml(test::EditorInternals::document(rig.editor), styles));
        rig.editor.set_caret(body_place(0, 3), false);
        rig.press(ImGuiKey_Enter);
        ASSERT_EQ(texts(rig.editor), (std::vector<std::string>{"One", "", "after"}));
        EXPECT_EQ(list_kind_at_selection(rig.editor), ListKind::Numbered) << "a new item";
        const std::size_t steps = rig.editor.undo_stack().size();

        rig.press(ImGuiKey_Enter);
        EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"One", "", "after"}));
        EXPECT_EQ(rig.editor.selection(), (Selection{body_place(1, 0), body_place(1, 0)}));
        EXPECT_EQ(list_kind_at_selection(rig.editor), ListKind::None);
        EXPECT_EQ(saved_list_references(rig.editor), c.saved);
        EXPECT_EQ(rig.editor.undo_stack().size(), steps + 1);
        rig.type("x");
        EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"One", "x", "after"}));

        rig.editor.undo();
        rig.editor.undo();
        EXPECT_EQ(list_kind_at_selection(rig.editor), ListKind::Numbered);
    }
}

}  // namespace
}  // namespace voru::test
