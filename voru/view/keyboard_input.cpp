/*
 * Applies one frame's keyboard events to the editor and hands back the message of a refused edit,
 * if there was one. page_view_keyboard collects the events, apply_keyboard_events sends each in
 * list order through EventHandler to the function for its type, and the view settings are then
 * adjusted from the same list. refused_keys_message reads the same kind of events but applies none
 * of them: it only reports, once per run of editing keys, why editing is blocked.
 */
#include "voru/view/keyboard_input.hpp"

#include "voru/editor/core/protection.hpp"
#include "voru/editor/format/characters/autocorrect.hpp"
#include "voru/view/keyboard/caret_keys.hpp"
#include "voru/view/keyboard/typed_text.hpp"

#include <algorithm>
#include <imgui.h>
#include <utility>
#include <variant>
#include <vector>

namespace voru {
namespace {

// A failure whose error text is empty counts as nothing to report, so the callers cannot tell it
// from success.
std::optional<std::string> refusal(const std::expected<void, std::string>& result) {
    if (result || result.error().empty()) return std::nullopt;
    return result.error();
}

// Copy, and Cut when `cut`: the selection's text goes to the system clipboard and its
// formatting to the editor's own copy. A cut that cannot delete copies nothing.
std::optional<std::string> copy_selection(Editor& editor, bool cut) {
    editor.remember_copied_selection();
    const std::optional<std::string> text = editor.copy_text();
    // Without text to copy, a cut deletes nothing and the system clipboard keeps what it had.
    if (!text) return std::nullopt;
    // With a selection, deleting at the caret removes just the selection as one undo
    // step, and a refusal leaves document and history as they were.
    if (cut) {
        const auto deleted = editor.delete_at_caret(true, false);
        if (!deleted) return refusal(deleted);
    }
    // Reached by a cut only after its delete succeeded, so a refused cut does not overwrite the
    // system clipboard. The text was read before the delete, while the selection still existed.
    editor.remember_clipboard_text(*text);
    ImGui::SetClipboardText(text->c_str());
    return std::nullopt;
}

// The composition is ended before the committed text is inserted. A commit that is just one line
// break inserts nothing; paragraphs are split by the Enter key press instead.
std::optional<std::string> commit_composition(Editor& editor, const std::string& text) {
    editor.end_composition();
    if (text == "\n" || text == "\r") return std::nullopt;
    return refusal(editor.insert_text(text));
}

std::optional<std::string> press_key(Editor& editor, std::span<const BlockLayout> layout, const KeyPress& press) {
    // The Tab case reads the selection's focus without a test of its own, so this check has to
    // stay ahead of the switch.
    if (!editor.selection()) return std::nullopt;
    const KeyModifiers& m = press.modifiers;
    switch (press.key) {
        case PageKey::Enter:
            if (m.command()) return std::nullopt;
            // Shift+Enter puts a line break inside the paragraph, without the autocorrection and
            // split that plain Enter does.
            if (m.shift) return refusal(editor.insert_text("\n"));
            // The paragraph's last word is finished too.
            autocorrect_at_caret(editor, false);
            return refusal(editor.split_paragraph());
        case PageKey::Tab:
            if (m.command()) return std::nullopt;
            // In a table cell Tab moves forward and Shift+Tab back. With Alt held the cell is
            // ignored: Alt+Tab falls through to insert a tab character, and Alt+Shift+Tab stops at
            // the Shift test below.
            if (!m.alt && editor.selection()->focus.cell) {
                editor.tab_in_table(!m.shift);
                return std::nullopt;
            }
            if (m.shift) return std::nullopt;
            return refusal(editor.insert_text("\t"));
        case PageKey::Backspace:
        case PageKey::Delete:
            return refusal(editor.delete_at_caret(press.key == PageKey::Delete, m.word()));
        case PageKey::A:
            // Without the command modifier this does nothing, since the letter itself arrives
            // separately as TypedText.
            if (m.command()) editor.select_all();
            return std::nullopt;
        default:
            press_caret_key(editor, layout, press.key, m);
            return std::nullopt;
    }
}

// Composing text does not count as an edit here, only its commit does; copying, moving the caret
// and A do not count either.
bool would_edit(const KeyboardEvent& event) {
    if (std::holds_alternative<TypedText>(event) || std::holds_alternative<PasteRequest>(event) ||
        std::holds_alternative<CutRequest>(event) || std::holds_alternative<ImeCommit>(event))
        return true;
    const KeyPress* press = std::get_if<KeyPress>(&event);
    return press && (press->key == PageKey::Enter || press->key == PageKey::Tab || press->key == PageKey::Backspace ||
                     press->key == PageKey::Delete);
}

bool selects_all(const KeyboardEvent& event) {
    const KeyPress* press = std::get_if<KeyPress>(&event);
    return press && press->key == PageKey::A && press->modifiers.command();
}

// The end of the document a key sent the caret to: Ctrl+Home or Ctrl+End.
std::optional<DocumentEdge> edge_key(const KeyboardEvent& event) {
    const KeyPress* press = std::get_if<KeyPress>(&event);
    if (!press || !press->modifiers.command()) return std::nullopt;
    if (press->key == PageKey::Home) return DocumentEdge::Start;
    if (press->key == PageKey::End) return DocumentEdge::End;
    return std::nullopt;
}

// One overload for each alternative of KeyboardEvent: std::visit will not compile if a new event
// type is added without one. `layout` is the same for the whole list and is not laid out again
// between events.
struct EventHandler {
    Editor& editor;
    std::span<const BlockLayout> layout;

    std::optional<std::string> operator()(const CopyRequest&) const { return copy_selection(editor, false); }
    std::optional<std::string> operator()(const CutRequest&) const { return copy_selection(editor, true); }
    std::optional<std::string> operator()(const PasteRequest& paste) const {
        return refusal(editor.paste_text(paste.text));
    }
    std::optional<std::string> operator()(const TypedText& typed) const { return type_text(editor, typed.text); }
    std::optional<std::string> operator()(const ImePreedit& preedit) const {
        editor.compose(preedit.text);
        return std::nullopt;
    }
    std::optional<std::string> operator()(const ImeCommit& commit) const {
        return commit_composition(editor, commit.text);
    }
    std::optional<std::string> operator()(const KeyPress& press) const { return press_key(editor, layout, press); }
};

}  // namespace

std::optional<std::string> apply_keyboard_events(Editor& editor, std::span<const BlockLayout> layout,
                                                 std::span<const KeyboardEvent> events) {
    std::optional<std::string> kept;
    // The last message wins, and a later success does not clear it: a refused cut followed by
    // accepted typing still returns the cut's message.
    for (const KeyboardEvent& event : events)
        if (auto message = std::visit(EventHandler{editor, layout}, event)) kept = std::move(message);
    return kept;
}

std::optional<std::string> refused_keys_message(const Editor& editor, const ImGuiIO& io, bool& in_run) {
    // A click of any mouse button ends the run, so the next editing key is answered again.
    if (std::ranges::any_of(io.MouseClicked, [](bool clicked) { return clicked; })) in_run = false;
    // The order of the two tests matters: the exchange runs only in a frame with an editing key,
    // so arrow keys neither start nor end a run. Typing in three successive frames gives the
    // message once, then nothing twice; `in_run` must therefore outlive the frame.
    if (!std::ranges::any_of(frame_keyboard_events(io), would_edit) || std::exchange(in_run, true))
        return std::nullopt;
    return std::string(blocked_editing_message(editor));
}

std::optional<std::string> page_view_keyboard(platform::GuiContext& context, Editor& editor, ViewSettings& settings,
                                              const PageViewScene& scene, const PageViewWidget&) {
    const std::span<const BlockLayout> layout = scene.layout.layout
                                                    ? std::span<const BlockLayout>(scene.layout.layout->blocks)
                                                    : std::span<const BlockLayout>();
    const std::vector<KeyboardEvent> events = frame_keyboard_events(context.io());
    std::optional<std::string> message = apply_keyboard_events(editor, layout, events);
    // Selecting everything leaves the view where it is; going to an end of the document
    // shows that end of it.
    if (!editor.selection()) return message;
    // Both adjustments follow from the keys pressed, not from whether the caret really moved. The
    // scroll is dropped before an edge is recorded, and the last edge in the list stays: with
    // Ctrl+Home and Ctrl+End in one frame that is the end, as End comes later in the key table.
    if (std::ranges::any_of(events, selects_all)) settings.drop_caret_scroll();
    for (const KeyboardEvent& event : events)
        if (const std::optional<DocumentEdge> edge = edge_key(event)) settings.caret_at_edge = edge;
    return message;
}

}  // namespace voru
