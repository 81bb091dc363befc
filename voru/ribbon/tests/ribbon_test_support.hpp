#pragma once
// Finding a ribbon control of a tab by its label, and a document whose selection lists
// the tabs of each context, for the ribbon's tests.

#include "docx/drawings/new_pictures.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace voru::test {

// A table (block 0), a paragraph with a picture after "ab" (block 1), a paragraph that is
// a text box (block 2) and plain text (block 3).
inline std::string every_context() {
    const std::string text_box =
        "<w:p><w:r><w:drawing><wp:anchor><wp:extent cx=\"1\" cy=\"1\"/><wp:docPr id=\"3\" name=\"B\"/>"
        "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>Box</w:t></w:r></w:p>"
        "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>";
    return test::table(test::row(test::cell(test::para("Cell")))) + "<w:p><w:r><w:t>ab</w:t></w:r>" +
           docx::inline_picture_run_xml("rId5", 1000, 2000, 1, "p.png") + "</w:p>" + text_box + test::para("Text");
}

// Puts the editor and its view settings in the state that lists tabs of this context.
inline void make_listed(Editor& editor, ViewSettings& view, TabContext context) {
    view.view_mode = context == TabContext::OutlineView ? ViewMode::Outline : ViewMode::PrintLayout;
    view.reading_room.reset();
    if (context == TabContext::ReadingRoom) view.reading_room.emplace();
    Selection selection{test::body_place(3, 0), test::body_place(3, 0)};
    if (context == TabContext::InTable) selection = {test::cell_place(0, 0, 0, 0, 1), test::cell_place(0, 0, 0, 0, 1)};
    if (context == TabContext::PictureSelected) selection = {test::body_place(1, 2), test::body_place(1, 3)};
    if (context == TabContext::TextBoxSelected) selection = {test::body_place(2, 0), test::body_place(2, 1)};
    editor.select_exactly(selection);
}

// The first control of the tab with that label; the test stops when there is none.
inline const RibbonControl& control_labelled(std::string_view tab_name, std::string_view label) {
    if (const RibbonTab* tab = find_tab(tab_name))
        for (const RibbonGroup& group : tab->groups)
            for (const RibbonControl& control : group.controls)
                if (control.label == label) return control;
    ADD_FAILURE() << tab_name << ": " << label;
    std::abort();
}

}  // namespace voru::test
