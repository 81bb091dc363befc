// Table commands run from the Table layout tab in the App's frames: saved and opened
// again, each gives the table its command gives when called directly.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::CellPos;

struct RibbonCase {
    std::string_view label;
    int row;  // the strip row the control sits in; 0 for a menu item
    std::string_view command;
    CellPos anchor;
    std::optional<CellPos> focus;
    void (*direct)(Editor&);
};

TEST(TableRibbonCommands, ClickedAndDirectCommandsWriteTheSameTable) {
    const RibbonCase cases[] = {
        {"Insert below", 1, "table.insertRowBelow", {1, 1}, {}, insert_table_row_below},
        {"Delete columns", 0, "table.deleteColumn", {0, 1}, {}, delete_table_column},
        {"Merge cells", 1, "table.merge", {0, 1}, CellPos{0, 2}, merge_table_cells},
        {"Split table", 2, "table.splitTable", {2, 0}, {}, split_table},
    };
    const std::string& table = test::table_fixture("regular").table;
    for (const RibbonCase& c : cases) {
        SCOPED_TRACE(c.label);
        Editor direct = test::table_editor(table);
        test::target_cells(direct, c.anchor, c.focus);
        c.direct(direct);
        ASSERT_FALSE(direct.status_message());
        Editor expected = test::saved_and_reopened(direct);

        test::Frames frames;
        App& app = frames.app;
        app.editor.emplace(test::table_editor(table));
        app.ribbon.current_tab = "Table layout";
        test::target_cells(*app.editor, c.anchor, c.focus);
        if (c.row == 0) {
            // The Delete menu's item, handed to the executor as its menu would.
            LayoutSession layout(frames.context.text());
            RibbonControl item;
            item.label = c.label;
            item.command = c.command;
            EXPECT_TRUE(run_button_command({app.ribbon, *app.editor, layout, app.requests, document_view(app)}, item));
        } else {
            const std::optional<ImVec2> point =
                test::control_point(frames, test::control_labelled("Table layout", c.label), c.row);
            ASSERT_TRUE(point);
            // The pointer's trip along the row leaves the cells as they were chosen.
            test::target_cells(*app.editor, c.anchor, c.focus);
            test::click_here(frames);
        }
        EXPECT_EQ(app.editor->undo_stack().size(), 1U);
        Editor clicked = test::saved_and_reopened(*app.editor);
        ASSERT_EQ(clicked.document().body.blocks.size(), expected.document().body.blocks.size());
        for (std::size_t b = 0; b < expected.document().body.blocks.size(); ++b)
            EXPECT_EQ(test::table_xml(clicked, b), test::table_xml(expected, b)) << b;
        EXPECT_EQ(clicked.document().body.to_xml(), expected.document().body.to_xml());
    }
}

}  // namespace
}  // namespace voru
