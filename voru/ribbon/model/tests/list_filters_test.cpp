// The ribbon's lazy lists: a group's rows and the tabs that have headers for the open
// document.

#include "docx/drawings/new_pictures.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/model/ribbon_rows.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

// Checks that ribbon_rows yields rows by ascending number, skips the empty ones and keeps record
// order inside each row.
TEST(RibbonRows, EachRowInTurnWithItsControlsInRecordOrder) {
    // "b" stands between "a" and "c" in the records but belongs to row 2, so row 1 must give "a",
    // "c" without it.
    const RibbonControl mixed[] = {{.label = "a", .row = 1}, {.label = "b", .row = 2}, {.label = "c", .row = 1}};
    // Nothing is in row 1 here, so a walk over rows 1 to 2 must give a single row, not an empty
    // one followed by "x", "y".
    const RibbonControl second_only[] = {{.label = "x", .row = 2}, {.label = "y", .row = 2}};
    using Rows = std::vector<std::vector<std::string_view>>;
    struct Case {
        const char* group;
        std::span<const RibbonControl> controls;
        std::uint8_t first, last;
        Rows expected;
    };
    const Case cases[] = {
        {"rows 1 and 2", mixed, 1, 2, {{"a", "c"}, {"b"}}},
        {"row 2 alone", mixed, 2, 2, {{"b"}}},
        {"only row 2 filled", second_only, 1, 2, {{"x", "y"}}},
        {"no controls", {}, 1, 2, {}},
        {"rows past the controls", mixed, 3, 5, {}},
    };
    for (const Case& c : cases) {
        Rows rows;
        // Each RibbonRow is made during the walk and only refers to the case's controls, so the
        // arrays above must outlive the loop.
        for (const RibbonRow& row : ribbon_rows(c.controls, c.first, c.last)) {
            std::vector<std::string_view>& labels = rows.emplace_back();
            row.for_each([&](const RibbonControl& control) { labels.push_back(control.label); });
        }
        EXPECT_EQ(rows, c.expected) << c.group;
    }
}

// Collects the names by walking the lazy list once. The views point into the constant tab records,
// so they stay valid after the function returns.
std::vector<std::string_view> tab_names(const Editor& editor, const ViewSettings& view) {
    std::vector<std::string_view> names;
    for (const RibbonTab& tab : listed_tabs(tab_conditions(editor, view))) names.push_back(tab.name);
    return names;
}

// Runs all cases on one editor and one view in order. What a case sets stays set for the next, so
// reordering them can change the results.
TEST(ListedTabs, ContextTabsFollowTheOpenDocument) {
    const std::vector<std::string_view> ordinary = {"File",       "Home",     "Insert", "Design", "Layout",
                                                    "References", "Mailings", "Review", "View"};
    // Builds the expected names by filtering ribbon_tabs(), so they come out in display order and
    // a case may name its extra tabs in any order.
    const auto with = [&](std::vector<std::string_view> extra) {
        std::vector<std::string_view> names;
        for (const RibbonTab& tab : ribbon_tabs())
            if (std::ranges::count(ordinary, tab.name) || std::ranges::count(extra, tab.name)) names.push_back(tab.name);
        return names;
    };
    // A table, then a paragraph: each holds "ab" and a picture.
    const std::string picture_paragraph =
        "<w:p><w:r><w:t>ab</w:t></w:r>" + docx::inline_picture_run_xml("rId5", 1000, 2000, 1, "p.png") + "</w:p>";
    // Block 0 of the body is the table and block 1 the paragraph. In both, "ab" covers offsets 0
    // to 2 and the picture is the one character from 2 to 3.
    Editor editor = test::editor_of(test::table(test::row(test::cell(picture_paragraph))) + picture_paragraph);
    ViewSettings view;
    struct Case {
        const char* state;
        // A plain function pointer is enough because the lambdas below capture nothing; they reach
        // the editor and view through their parameters.
        void (*set)(Editor&, ViewSettings&);
        std::vector<std::string_view> extra;
    };
    const Case cases[] = {
        {"caret in the text",
         [](Editor& e, ViewSettings&) { test::select(e, test::body_place(1, 1), test::body_place(1, 1)); },
         {}},
        {"caret in a cell",
         [](Editor& e, ViewSettings&) {
             test::select(e, test::cell_place(0, 0, 0, 0, 1), test::cell_place(0, 0, 0, 0, 1));
         },
         {"Table design", "Table layout"}},
        {"picture selected",
         [](Editor& e, ViewSettings&) { test::select(e, test::body_place(1, 2), test::body_place(1, 3)); },
         {"Picture format"}},
        {"picture selected in a cell",
         [](Editor& e, ViewSettings&) {
             // The selection is inside a cell and covers the picture, so both conditions hold at
             // once and the tabs of both are listed.
             test::select(e, test::cell_place(0, 0, 0, 0, 2), test::cell_place(0, 0, 0, 0, 3));
         },
         {"Table design", "Table layout", "Picture format"}},
        {"outline view",
         [](Editor& e, ViewSettings& v) {
             // Moves the caret back to the text; the selection of the case before would keep the
             // table and picture tabs listed.
             test::select(e, test::body_place(1, 1), test::body_place(1, 1));
             v.view_mode = ViewMode::Outline;
         },
         {"Outlining"}},
        {"Reading Room over the outline",
         [](Editor&, ViewSettings& v) { v.reading_room = ReadingRoom{}; },
         {"Outlining", "Reading Room"}},
    };
    for (const Case& c : cases) {
        c.set(editor, view);
        EXPECT_EQ(tab_names(editor, view), with(c.extra)) << c.state;
    }
}

}  // namespace
}  // namespace voru
