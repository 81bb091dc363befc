// The Cover page pane: three cover designs filled from the document's properties, and
// taking the cover page out again.

#include "docx/body/building_blocks.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/objects/cover_page_commands.hpp"
#include "voru/editor/objects/inserted_fields.hpp"
#include "voru/panes/design/design_panes.hpp"

#include <array>
#include <chrono>
#include <ctime>
#include <imgui.h>
#include <utility>

namespace voru {

namespace {

// The buttons appear in this order, each with the design it inserts.
constexpr auto kDesigns = std::to_array<std::pair<const char*, CoverDesign>>({
    {"Simple", CoverDesign::Simple},
    {"Banded", CoverDesign::Banded},
    {"Facet", CoverDesign::Facet},
});

}  // namespace

// Gives the day without a leading zero, or an empty text when the time cannot be converted;
// cover_page_paragraphs shows its [Date] placeholder for an empty date.
std::string cover_page_date() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own buffer and returns null on failure, in which case nothing
    // in it may be used.
    if (!localtime_r(&now, &local)) return {};
    return field_display_text("%-d %B %Y", local);
}

void cover_page_pane(PaneContext& context) {
    Editor& editor = context.editor;
    ui::label("Filled in from the document's properties.", {.colour = ui::kHintText});
    for (std::size_t i = 0; i < kDesigns.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        if (ui::secondary_button(kDesigns[i].first).clicked)
            insert_cover_page(editor, kDesigns[i].second, cover_page_date());
    }
    // Looked up every frame, after the design buttons have acted. The test is whether an index was
    // found, so a cover page at block 0 counts.
    if (!docx::cover_page_index(editor.document().body)) return;
    if (ui::secondary_button("Remove current cover page").clicked) remove_cover_page(editor);
}

}  // namespace voru
