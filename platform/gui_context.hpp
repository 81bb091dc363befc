#pragma once
// One GUI context: the ImGui context, the text system of our own text layout, and the fonts
// installed in both. A window owns one; the headless page summary and GUI tests make one
// without a window. Created and used on one thread; it makes its ImGui context current.

#include "platform/font_definitions.hpp"
#include "platform/text_system.hpp"

#include <imgui.h>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A face ImGui's own widgets draw with: a family of the definitions at a size in points.
struct AtlasFont {
    std::string family;
    float size = 13;
};

class GuiContext {
public:
    // A context with the default font definitions installed and ImGui's own light theme.
    // ImGui keeps no settings file: where the window's memory is kept is the shell's choice.
    GuiContext();
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    ImGuiContext* imgui() const { return imgui_; }
    ImGuiIO& io();
    ImGuiStyle& style();
    TextSystem& text() { return text_; }

    // Replaces the fonts of the text system and of ImGui's atlas. Each atlas font merges
    // the family's faces in order, so a character the primary face lacks comes from the
    // first fallback that has it; the first atlas font is ImGui's default. The atlas is
    // built before the next frame (a renderer uploads it then).
    void set_font_definitions(FontDefinitions definitions, std::span<const AtlasFont> atlas_fonts);
    const FontDefinitions& font_definitions() const { return definitions_; }
    // Rasterises the atlas fonts if they changed since the last build, and says whether it
    // did; frames call it before they start.
    bool build_atlas();
    // The atlas font installed for a family and size, or null.
    ImFont* atlas_font(std::string_view family, float size) const;

private:
    ImGuiContext* imgui_ = nullptr;
    TextSystem text_;
    FontDefinitions definitions_;
    std::vector<FontDefinitions> retired_;  // bytes that faces of earlier galleys still use
    std::vector<std::pair<AtlasFont, ImFont*>> atlas_fonts_;
    bool atlas_stale_ = true;
};

}  // namespace platform
