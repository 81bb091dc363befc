#pragma once
// Headless frames of a GUI context for the painter tests: what a painter added to the
// background draw list, with glyph textures that exist only as ids.

#include "platform/glyph_atlas.hpp"
#include "platform/gui_context.hpp"
#include "platform/headless_gui.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <vector>

namespace voru::test {

class IdOnlyGlyphTextures : public platform::GlyphTextures {
public:
    ImTextureID create(int, int) override { return reinterpret_cast<ImTextureID>(std::uintptr_t{0x1000}); }
    void update(ImTextureID, int, int, int, int, const std::uint8_t*) override {}
    void destroy(ImTextureID) override {}
};

// The vertices and draw commands one paint added.
struct Painted {
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawCmd> commands;

    std::vector<ImDrawVert> with_colour(ImU32 colour) const {
        std::vector<ImDrawVert> out;
        for (const ImDrawVert& v : vertices)
            if (v.col == colour) out.push_back(v);
        return out;
    }
    // The vertices' bounding box: min x, min y, max x, max y.
    static ImVec4 bounds(const std::vector<ImDrawVert>& vertices) {
        ImVec4 box{1e9F, 1e9F, -1e9F, -1e9F};
        for (const ImDrawVert& v : vertices)
            box = {std::min(box.x, v.pos.x), std::min(box.y, v.pos.y), std::max(box.z, v.pos.x),
                   std::max(box.w, v.pos.y)};
        return box;
    }
};

class ViewFrameTest : public ::testing::Test {
protected:
    platform::GuiContext context;
    LayoutSession session{context.text()};

    // Without anti-aliasing, strokes are exact quads whose corners tests can check.
    ViewFrameTest() {
        context.text().set_glyph_textures(std::make_unique<IdOnlyGlyphTextures>());
        context.style().AntiAliasedLines = false;
        context.style().AntiAliasedLinesUseTex = false;
        context.style().AntiAliasedFill = false;
    }

    // One headless frame in which `paint` draws into the background draw list.
    Painted frame(const std::function<void(ImDrawList&)>& paint) {
        Painted painted;
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImDrawList& list = *ImGui::GetBackgroundDrawList();
            const int vertices = list.VtxBuffer.Size;
            const int commands = list.CmdBuffer.Size;
            paint(list);
            painted.vertices.assign(list.VtxBuffer.Data + vertices, list.VtxBuffer.Data + list.VtxBuffer.Size);
            // The command open before the paint may have grown too.
            painted.commands.assign(list.CmdBuffer.Data + std::max(commands - 1, 0),
                                    list.CmdBuffer.Data + list.CmdBuffer.Size);
        });
        return painted;
    }
};

}  // namespace voru::test
