#pragma once
// An editor over a fixture or a generated document with what a menu item acts on, and
// the menu items of the ribbon's records found by their tab, control and label.

#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/menus/dropdown_menu.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <vector>

namespace voru::test {

inline const MenuItem& item_labelled(const RibbonControl& control, std::string_view label) {
    for (const MenuItem& item : control.items)
        if (item.label == label) return item;
    ADD_FAILURE() << control.label << ": " << label;
    std::abort();
}

// The editor and everything around it that a chosen menu item reaches.
struct MenuBench {
    std::unique_ptr<platform::GuiContext> own_gui;  // none on a shared context
    platform::GuiContext& gui;
    RibbonState ribbon;
    Editor editor;
    LayoutSession layout{gui.text()};
    UiRequests requests;
    ViewSettings view;

    explicit MenuBench(Editor opened)
        : own_gui(std::make_unique<platform::GuiContext>()), gui(*own_gui), editor(std::move(opened)) {}
    // On a GUI context that benches made one after another share: making a context of
    // its own is most of what a bench costs.
    MenuBench(Editor opened, platform::GuiContext& shared) : gui(shared), editor(std::move(opened)) {}

    ButtonTarget target() { return {ribbon, editor, layout, requests, view}; }

    // Chooses the item in a headless frame, as a click on its row does; whether a rule
    // carried it out.
    bool choose(std::string_view tab, std::string_view control, std::string_view item) {
        const RibbonControl& menu = control_labelled(tab, control);
        bool carried_out = false;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            carried_out = run_menu_item(target(), menu, item_labelled(menu, item));
        });
        return carried_out;
    }

    // Clicks the control (its main part) in a headless frame; whether it was handled.
    bool click(const RibbonControl& control) {
        bool handled = false;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            handled = run_button_command(target(), control);
        });
        return handled;
    }

    bool click(std::string_view tab, std::string_view control) { return click(control_labelled(tab, control)); }

    bool enabled(std::string_view tab, std::string_view control, std::string_view item) {
        const RibbonControl& menu = control_labelled(tab, control);
        return menu_item_enabled(menu, item_labelled(menu, item), read_menu_facts(editor, view, menu));
    }

    bool checked(std::string_view tab, std::string_view control, std::string_view item) {
        const RibbonControl& menu = control_labelled(tab, control);
        return menu_item_checked(editor, read_menu_facts(editor, view, menu), menu, item_labelled(menu, item));
    }

    std::vector<UiRequest> taken() {
        std::vector<UiRequest> out;
        while (std::optional<UiRequest> request = requests.take()) out.push_back(*request);
        return out;
    }
};

}  // namespace voru::test
