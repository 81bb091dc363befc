// "Delete cells" from the Table layout tab's Delete menu: the question it asks and
// what each answer does to the table.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(DeleteCellsQuestion, EachAnswerClosesTheGapItsWay) {
    struct Case {
        std::optional<std::string> answer;
        std::string shape;  // the grid after
        std::size_t undo_steps;
    };
    const Case cases[] = {
        {"Shift cells left", "0 1 2|0 1 >1|0 1 2", 1},
        {"Shift cells up", "0 1 2|0 1 2|0 1 2", 1},
        {"Cancel", "0 1 2|0 1 2|0 1 2", 0},
        {std::nullopt, "0 1 2|0 1 2|0 1 2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("closed"));
        test::Frames frames;
        App& app = frames.app;
        app.editor.emplace(test::table_editor(test::table_fixture("regular").table));
        app.ribbon.current_tab = "Table layout";
        test::target_cells(*app.editor, {1, 1});
        frames.dialogs->replies.push_back(c.answer);
        // The Delete menu's item, handed to the executor as its menu would.
        LayoutSession layout(frames.context.text());
        RibbonControl item;
        item.label = "Delete cells";
        item.command = "table.deleteCells";
        EXPECT_TRUE(run_button_command({app.ribbon, *app.editor, layout, app.requests, document_view(app)}, item));
        EXPECT_TRUE(app.editor->undo_stack().empty());
        frames.frame();
        ASSERT_EQ(frames.dialogs->shown.size(), 1U);
        const platform::ScriptedDialogs::Shown& shown = frames.dialogs->shown.front();
        EXPECT_EQ(shown.title, "Delete cells");
        EXPECT_EQ(shown.text, "Move the other cells to fill the gap?");
        EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Shift cells left", "Shift cells up", "Cancel"}));
        EXPECT_EQ(test::grid_shape(test::table_xml(*app.editor)), c.shape);
        EXPECT_EQ(app.editor->undo_stack().size(), c.undo_steps);
    }
}

}  // namespace
}  // namespace voru
