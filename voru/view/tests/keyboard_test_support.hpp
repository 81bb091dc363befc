#pragma once
// A page view's keyboard driven through windowless frames: synthetic key presses and
// typed characters go through the toolkit's input state, and the system clipboard is
// a string of the test.

#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/view/keyboard_input.hpp"

#include <imgui.h>
#include <optional>
#include <string>
#include <string_view>

namespace voru::test {

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

class KeyboardRig {
public:
    explicit KeyboardRig(Editor opened) : editor(std::move(opened)) {
        ImGuiIO& io = context.io();
        for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
        io.ClipboardUserData = &clipboard;
        io.SetClipboardTextFn = [](void* data, const char* text) { *static_cast<std::string*>(data) = text; };
        io.GetClipboardTextFn = [](void* data) { return static_cast<std::string*>(data)->c_str(); };
    }
    KeyboardRig(const KeyboardRig&) = delete;
    KeyboardRig& operator=(const KeyboardRig&) = delete;

    // The document as the page view shows it now: laid out and paginated at a fixed
    // place on the screen.
    PageViewScene scene() {
        PageViewScene scene;
        scene.layout = layout_document(session, editor.document(), editor.document_id(), editor.revision());
        scene.view = session.view;
        scene.centre_x = 800;
        scene.top_y = 24;
        scene.frames =
            paginate(scene.layout.layout->blocks, scene.layout.layout->section_setups, scene.centre_x, scene.top_y,
                     scene.view, PageNotes{scene.layout.footnotes.get(), scene.layout.endnotes.get()});
        return scene;
    }

    // The blocks of the current layout.
    std::span<const BlockLayout> layout() {
        last_scene = scene();
        return last_scene.layout.layout->blocks;
    }

    // One frame in which the page view has the keyboard; the input set up before it
    // is what the frame sees.
    void frame() {
        const PageViewScene now = scene();
        platform::run_headless_frame(context, {}, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
            PageViewWidget widget;
            widget.has_focus = true;
            if (auto refused = page_view_keyboard(gui, editor, settings, now, widget)) message = std::move(refused);
        });
    }

    // A key pressed in one frame with the modifiers held and released in the next.
    void press(ImGuiKey key, Modifiers held = {}) {
        ImGuiIO& io = context.io();
        io.KeyCtrl = held.ctrl;
        io.KeyShift = held.shift;
        io.KeyAlt = held.alt;
        io.KeysDown[key] = true;
        frame();
        io.KeysDown[key] = false;
        io.KeyCtrl = io.KeyShift = io.KeyAlt = false;
        frame();
    }

    // Each character typed in a frame of its own, as a keyboard delivers them.
    void type(std::string_view utf8) {
        for (std::size_t at = 0; at < utf8.size();) {
            std::size_t next = at + 1;
            while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
            context.io().AddInputCharactersUTF8(std::string(utf8.substr(at, next - at)).c_str());
            frame();
            at = next;
        }
    }

    platform::GuiContext context;
    LayoutSession session{context.text()};
    Editor editor;
    ViewSettings settings;
    std::string clipboard;
    std::optional<std::string> message;  // the newest refusal of any frame
    PageViewScene last_scene;
};

}  // namespace voru::test
