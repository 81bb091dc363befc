/*
 * Keeps values in the state storage of ImGui's fallback window, which ties them to the current
 * context. Numbers and flags go there directly, while context_text stores a pointer to one
 * heap-allocated map of strings and registers a shutdown hook to free it. Each access goes through
 * context_memory(), so a context must be current and have begun a frame.
 */
#include "platform/context_memory.hpp"

#include <cassert>
#include <imgui_internal.h>
#include <unordered_map>

namespace platform {

namespace {

// ImGui begins this window in every frame and keeps it for the context's whole life.
constexpr const char* kFallbackWindow = "Debug##Default";

ImGuiID modal_window_key() { return ImHashStr("vorlan-voru/modal-window"); }
ImGuiID texts_key() { return ImHashStr("vorlan-voru/texts"); }

using Texts = std::unordered_map<ImGuiID, std::string>;

// The context's texts are freed when the context shuts down.
void free_texts(ImGuiContext*, ImGuiContextHook* hook) { delete static_cast<Texts*>(hook->UserData); }

}  // namespace

ImGuiStorage& context_memory() {
    ImGuiWindow* window = ImGui::FindWindowByName(kFallbackWindow);
    assert(window && "context memory is used inside a frame");
    return window->StateStorage;
}

std::string& context_text(ImGuiID key, std::string_view initial) {
    ImGuiStorage& memory = context_memory();
    auto* texts = static_cast<Texts*>(memory.GetVoidPtr(texts_key()));
    if (!texts) {
        texts = new Texts();
        memory.SetVoidPtr(texts_key(), texts);
        // Registered only when the map is created, so each context frees its map once.
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = free_texts;
        hook.UserData = texts;
        ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
    }
    // An existing text is left alone and `initial` ignored. References handed out earlier survive
    // later insertions, since unordered_map does not move its elements.
    return texts->try_emplace(key, initial).first->second;
}

bool modal_window_open() { return context_memory().GetBool(modal_window_key(), false); }

void set_modal_window_open(bool open) { context_memory().SetBool(modal_window_key(), open); }

}  // namespace platform
