#include "platform/context_memory.hpp"

#include <cassert>
#include <imgui_internal.h>

namespace platform {

namespace {

// ImGui begins this window in every frame and keeps it for the context's whole life.
constexpr const char* kFallbackWindow = "Debug##Default";

ImGuiID modal_window_key() { return ImHashStr("vorlan-voru/modal-window"); }

}  // namespace

ImGuiStorage& context_memory() {
    ImGuiWindow* window = ImGui::FindWindowByName(kFallbackWindow);
    assert(window && "context memory is used inside a frame");
    return window->StateStorage;
}

bool modal_window_open() { return context_memory().GetBool(modal_window_key(), false); }

void set_modal_window_open(bool open) { context_memory().SetBool(modal_window_key(), open); }

}  // namespace platform
