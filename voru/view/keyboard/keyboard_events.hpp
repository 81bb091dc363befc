#pragma once
// The page view's keyboard input of one frame as an ordered list of events: clipboard
// requests, typed text, input-method text and the key presses the page view acts on.

#include <cstdint>
#include <imgui.h>
#include <string>
#include <variant>
#include <vector>

namespace voru {

// The keys that do something in the page view; every other key is left alone.
enum class PageKey : std::uint8_t { Enter, Tab, Backspace, Delete, A, Left, Right, Up, Down, Home, End };

struct KeyModifiers {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool super = false;  // Cmd on macOS
    bool mac = false;  // the platform's shortcuts use Cmd, and words move with Alt

    // Ctrl, or Cmd on macOS.
    bool command() const { return mac ? super : ctrl; }
    // The modifier that makes Left, Right, Backspace and Delete go by word.
    bool word() const { return mac ? alt : ctrl; }
};

struct KeyPress {
    PageKey key = PageKey::Enter;
    KeyModifiers modifiers;
};

struct CopyRequest {};
struct CutRequest {};
struct PasteRequest {
    std::string text;
};
// Text the keyboard typed, UTF-8.
struct TypedText {
    std::string text;
};
// What an input method is composing; empty when it stopped.
struct ImePreedit {
    std::string text;
};
struct ImeCommit {
    std::string text;
};

using KeyboardEvent = std::variant<CopyRequest, CutRequest, PasteRequest, TypedText, ImePreedit, ImeCommit, KeyPress>;

// The events of the current frame read from the toolkit's input state: Ctrl+C, Ctrl+X
// and Ctrl+V (Cmd on macOS) as clipboard requests, the paste holding the system
// clipboard's text; then each typed character as text of its own; then the keys
// pressed this frame (held keys repeat). The toolkit keeps no order between keys and
// characters, so a frame lists them in this fixed order.
std::vector<KeyboardEvent> frame_keyboard_events(const ImGuiIO& io);

}  // namespace voru
