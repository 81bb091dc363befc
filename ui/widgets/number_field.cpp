#include "ui/widgets/number_field.hpp"

#include "platform/key_presses.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <utility>

namespace ui {

namespace {

constexpr ImGuiDataType data_type_of(float) { return ImGuiDataType_Float; }
constexpr ImGuiDataType data_type_of(int) { return ImGuiDataType_S32; }

// The value typed into the field and not yet committed, kept in the window's storage under
// the field's id; beside it, under an id of its own, whether the field was being typed into.
float kept_value(const ImGuiStorage& storage, ImGuiID id, float fallback) { return storage.GetFloat(id, fallback); }
int kept_value(const ImGuiStorage& storage, ImGuiID id, int fallback) { return storage.GetInt(id, fallback); }
void keep_value(ImGuiStorage& storage, ImGuiID id, float value) { storage.SetFloat(id, value); }
void keep_value(ImGuiStorage& storage, ImGuiID id, int value) { storage.SetInt(id, value); }

template <class T>
bool typed_or_dragged(const char* id, T& value, const NumberLimits<T>& limits) {
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const ImGuiID item = ImGui::GetID(id);
    const ImGuiID typing_key = ImHashStr("##typing", 0, item);
    const bool was_typing = storage.GetBool(typing_key, false);
    T shown = was_typing ? kept_value(storage, item, value) : value;
    // A click without a drag turns the field into text at once, for this field alone.
    ImGuiIO& io = ImGui::GetIO();
    const bool click_types = std::exchange(io.ConfigDragClickToInputText, true);
    const bool changed = ImGui::DragScalar(id, data_type_of(T{}), &shown, limits.speed, &limits.low, &limits.high,
                                           limits.format, ImGuiSliderFlags_AlwaysClamp);
    io.ConfigDragClickToInputText = click_types;
    const bool typing = ImGui::TempInputIsActive(item);
    storage.SetBool(typing_key, typing);
    if (typing) {
        // Each key changes the text, not yet the value: it may still be on its way to one.
        keep_value(storage, item, shown);
        return false;
    }
    if (was_typing) {
        // Escape drops what was typed, and so does an emptied field.
        const ImGuiInputTextState* text = ImGui::GetInputTextState(item);
        if (platform::key_pressed(platform::named_key(ImGuiKey_Escape), false) || (text && text->CurLenW == 0) ||
            shown == value)
            return false;
        value = shown;
        return true;
    }
    if (changed) value = shown;
    return changed;
}

}  // namespace

bool number_field(const char* id, float& value, const NumberLimits<float>& limits) {
    return typed_or_dragged(id, value, limits);
}

bool number_field(const char* id, int& value, const NumberLimits<int>& limits) {
    return typed_or_dragged(id, value, limits);
}

}  // namespace ui
