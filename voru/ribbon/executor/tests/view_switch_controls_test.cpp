// The two ribbon switches that change how the pages look without touching the document:
// the Reading Room's Text spacing and Mailings' Highlight merge fields, clicked as the
// chrome runs them and seen in what the page view lays out and paints.

#include "platform/galley_painter.hpp"
#include "platform/headless_gui.hpp"
#include "voru/commands/editor_facts.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/layout/text/paragraph_runs.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"
#include "voru/view/page_view.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <variant>

namespace voru {
namespace {

// An editor shown by the real page view, with what a ribbon click acts on.
struct ShownDocument {
    platform::GuiContext gui;
    RibbonState ribbon;
    Editor editor;
    LayoutSession command_layout{gui.text()};
    UiRequests requests;
    PageViewState pages;
    std::vector<ImU32> colours;  // of the vertices the page view painted in the last frame

    explicit ShownDocument(std::string_view body) : editor(test::editor_of(body)) {
        const Place start = test::body_place(0, 0);
        editor.select_exactly(Selection{start, start});
    }

    // Clicks the tab's control; says whether it shows as on afterwards.
    bool click(std::string_view tab, std::string_view label) {
        const RibbonControl& control = test::control_labelled(tab, label);
        EXPECT_TRUE(state_of(control).enabled) << label;
        EXPECT_TRUE(run_button_command({ribbon, editor, command_layout, requests, view()}, control)) << label;
        return state_of(control).checked;
    }

    ControlState state_of(const RibbonControl& control) {
        return control_state(control, ribbon, editor, read_editor_facts(editor, view()));
    }

    // How the page view shows the document.
    ViewSettings& view() { return pages.view_settings.of(editor); }

    void frame() {
        const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1000, 800}};
        platform::run_headless_frame(gui, input, [&](platform::GuiContext& context, const platform::FrameRegion& r) {
            ImGui::SetNextWindowPos(r.min);
            ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y});
            ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::BeginChild("pages");
            ImDrawList& painter = *ImGui::GetWindowDrawList();
            const int first = painter.VtxBuffer.Size;
            page_view_ui(context, pages, editor, 0);
            colours.clear();
            for (int i = first; i < painter.VtxBuffer.Size; ++i) colours.push_back(painter.VtxBuffer[i].col);
            ImGui::EndChild();
            ImGui::End();
        });
    }

    // The first line of the first paragraph as the last frame laid it out.
    const LineLayout& first_line() {
        EXPECT_TRUE(pages.layout_session);
        const LayoutResult laid_out =
            layout_document(*pages.layout_session, editor.document(), editor.document_id(), editor.revision());
        kept_layout = laid_out.layout;
        return kept_layout->blocks.at(0).lines.lines.at(0);
    }

    std::size_t painted_in(platform::Rgba colour) const {
        return static_cast<std::size_t>(std::ranges::count(colours, platform::straight_colour(colour)));
    }

    std::shared_ptr<const DocLayout> kept_layout;
};

struct LineLook {
    float height;
    float width;
    float letter_spacing;
    float size;  // px
};

LineLook look_of(const LineLayout& line) {
    const platform::TextFormat format = line.galley()->job().sections.at(0).format;
    return {line.height, line.galley()->size().width, format.letter_spacing, format.size};
}

TEST(ReadingRoom, TextSpacingWidensTheText) {
    constexpr std::string_view kWord = "Widening";
    ShownDocument shown(test::para(kWord));
    const std::uint64_t revision = shown.editor.revision();
    shown.click("View", "Reading Room");
    ASSERT_TRUE(shown.view().reading_room);
    shown.frame();
    const LineLook normal = look_of(shown.first_line());
    EXPECT_FALSE(shown.pages.layout_session->view.text_spacing);

    ASSERT_TRUE(shown.click("Reading Room", "Text spacing"));
    shown.frame();
    EXPECT_TRUE(shown.pages.layout_session->view.text_spacing);
    const LineLook wide = look_of(shown.first_line());
    // Lines half as tall again; every letter 0.08 of the font size further on.
    EXPECT_NEAR(wide.height, normal.height * 1.5F, 0.01F);
    EXPECT_FLOAT_EQ(wide.size, normal.size);
    const float added = 0.08F * normal.size;
    EXPECT_NEAR(wide.letter_spacing - normal.letter_spacing, added, 0.001F);
    EXPECT_NEAR(wide.width - normal.width, static_cast<float>(kWord.size()) * added, 0.05F);

    // The control switches it back.
    EXPECT_FALSE(shown.click("Reading Room", "Text spacing"));
    shown.frame();
    const LineLook back = look_of(shown.first_line());
    EXPECT_FLOAT_EQ(back.height, normal.height);
    EXPECT_FLOAT_EQ(back.width, normal.width);

    // Closing the room ends it; the room opens again with normal spacing.
    ASSERT_TRUE(shown.click("Reading Room", "Text spacing"));
    shown.click("Reading Room", "Close Reading Room");
    shown.frame();
    EXPECT_FALSE(shown.pages.layout_session->view.text_spacing);
    shown.click("View", "Reading Room");
    EXPECT_FALSE(shown.state_of(test::control_labelled("Reading Room", "Text spacing")).checked);
    shown.frame();
    EXPECT_FLOAT_EQ(look_of(shown.first_line()).height, normal.height);
    EXPECT_EQ(shown.editor.revision(), revision);
}

bool shaded_in_export(LayoutSession& session, const Editor& editor) {
    const PaintList pages = paint_document_for_export(session, editor.document(), editor.document_id(),
                                                      editor.revision(), MarkupMode::NoMarkup);
    for (const PaintPage& page : pages)
        for (const PaintItem& item : page.items)
            if (const auto* rect = std::get_if<PaintRect>(&item.kind))
                if (rect->r == kMergeFieldShading.r && rect->g == kMergeFieldShading.g &&
                    rect->b == kMergeFieldShading.b)
                    return true;
    return false;
}

TEST(Mailings, HighlightMergeFieldsShadesTheFields) {
    ShownDocument shown(R"(<w:p><w:r><w:t xml:space="preserve">Dear </w:t></w:r>)"
                        R"(<w:fldSimple w:instr=" MERGEFIELD Name "><w:r><w:t>Name</w:t></w:r></w:fldSimple></w:p>)");
    const auto field_background = [&] {
        const std::vector<platform::LayoutSection>& sections = shown.first_line().galley()->job().sections;
        EXPECT_EQ(sections.front().format.background, platform::kTransparent) << "the plain text";
        return sections.back().format.background;
    };
    const std::uint64_t revision = shown.editor.revision();
    shown.frame();
    EXPECT_EQ(field_background(), platform::kTransparent);
    EXPECT_EQ(shown.painted_in(kMergeFieldShading), 0U);

    ASSERT_TRUE(shown.click("Mailings", "Highlight merge fields"));
    shown.frame();
    EXPECT_EQ(field_background(), kMergeFieldShading);
    EXPECT_GT(shown.painted_in(kMergeFieldShading), 0U);
    // An export while the pages show it is never shaded, and the pages stay shaded.
    EXPECT_FALSE(shaded_in_export(*shown.pages.layout_session, shown.editor));
    EXPECT_TRUE(shown.pages.layout_session->view.merge_field_shading);

    EXPECT_FALSE(shown.click("Mailings", "Highlight merge fields"));
    shown.frame();
    EXPECT_EQ(field_background(), platform::kTransparent);
    EXPECT_EQ(shown.painted_in(kMergeFieldShading), 0U);
    EXPECT_EQ(shown.editor.revision(), revision);
}

}  // namespace
}  // namespace voru
