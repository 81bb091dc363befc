/*
 * Turns ImGui's input state for the current frame into a flat list of KeyboardEvent values.
 * Clipboard shortcuts go in first, then the queued characters, each as its own TypedText, then the
 * page keys in table order. One snapshot of the modifiers is taken up front and copied into each
 * KeyPress, so whoever applies the list needs no further look at the io state.
 */
#include "voru/view/keyboard/keyboard_events.hpp"

#include "docx/xml/utf8.hpp"
#include "platform/key_presses.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace voru {
namespace {

constexpr std::array<std::pair<ImGuiKey, PageKey>, 12> kPageKeys{{
    {ImGuiKey_Enter, PageKey::Enter},
    {ImGuiKey_KeyPadEnter, PageKey::Enter},
    {ImGuiKey_Tab, PageKey::Tab},
    {ImGuiKey_Backspace, PageKey::Backspace},
    {ImGuiKey_Delete, PageKey::Delete},
    {ImGuiKey_A, PageKey::A},
    {ImGuiKey_LeftArrow, PageKey::Left},
    {ImGuiKey_RightArrow, PageKey::Right},
    {ImGuiKey_UpArrow, PageKey::Up},
    {ImGuiKey_DownArrow, PageKey::Down},
    {ImGuiKey_Home, PageKey::Home},
    {ImGuiKey_End, PageKey::End},
}};

bool pressed(ImGuiKey key, bool repeat) { return platform::key_pressed(platform::named_key(key), repeat); }

bool is_high_surrogate(ImWchar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(ImWchar c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The queued characters one by one; a surrogate pair (from a platform layer that
// delivers UTF-16) is one character, and a lone surrogate is no character at all.
void add_typed_characters(const ImVector<ImWchar>& queue, std::vector<KeyboardEvent>& events) {
    for (int i = 0; i < queue.Size; ++i) {
        char32_t c = queue[i];
        if (is_high_surrogate(queue[i]) && i + 1 < queue.Size && is_low_surrogate(queue[i + 1])) {
            // Each half carries ten bits above 0x10000: 0xD83D followed by 0xDE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. The extra step of `i` then keeps the low half from being
            // read again as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (queue[i + 1] - 0xDC00);
            ++i;
        } else if (is_high_surrogate(queue[i]) || is_low_surrogate(queue[i])) {
            continue;
        }
        std::string text;
        docx::append_utf8(text, c);
        events.push_back(TypedText{std::move(text)});
    }
}

// The clipboard of another program may hold bytes that are not UTF-8: each bad byte
// becomes U+FFFD.
std::string valid_utf8(std::string_view text) {
    if (!docx::find_invalid_utf8(text)) return std::string(text);
    std::string out;
    // The decoding call advances `at` itself, which is why the loop header has no increment.
    for (std::size_t at = 0; at < text.size();) docx::append_utf8(out, docx::next_char_or_replacement(text, at));
    return out;
}

}  // namespace

std::vector<KeyboardEvent> frame_keyboard_events(const ImGuiIO& io) {
    const KeyModifiers modifiers{.alt = io.KeyAlt,
                                 .ctrl = io.KeyCtrl,
                                 .shift = io.KeyShift,
                                 .super = io.KeySuper,
                                 .mac = io.ConfigMacOSXBehaviors};
    std::vector<KeyboardEvent> events;
    // Alt is ruled out because Windows reports AltGr as Ctrl+Alt, and such a combination types a
    // character. Repeat is off for these three, so holding Ctrl+V pastes once.
    if (modifiers.command() && !modifiers.alt) {
        if (pressed(ImGuiKey_C, false)) events.emplace_back(CopyRequest{});
        if (pressed(ImGuiKey_X, false)) events.emplace_back(CutRequest{});
        if (pressed(ImGuiKey_V, false)) {
            const char* text = ImGui::GetClipboardText();
            if (text != nullptr) events.emplace_back(PasteRequest{valid_utf8(text)});
        }
    }
    add_typed_characters(io.InputQueueCharacters, events);
    for (const auto& [imgui_key, key] : kPageKeys)
        if (pressed(imgui_key, true)) events.emplace_back(KeyPress{key, modifiers});
    return events;
}

}  // namespace voru
