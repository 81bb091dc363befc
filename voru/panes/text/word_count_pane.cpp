// The Word count pane: four counts of the document's running text, made every frame.

#include "ui/widgets/labels.hpp"
#include "voru/panes/text/text_panes.hpp"
#include "voru/panes/text/word_count.hpp"

#include <imgui.h>
#include <string>

namespace voru {

namespace {

constexpr float kColumnSpacing = 16;
constexpr float kRowSpacing = 6;

// The four counts in a grid, each label followed by its number in bold, written in
// plain decimal digits.
void word_count_grid(const WordCount& count) {
    const std::pair<const char*, std::uint64_t> rows[] = {
        {"Words", count.words},
        {"Characters (no spaces)", count.characters_without_spaces},
        {"Characters (with spaces)", count.characters_with_spaces},
        {"Paragraphs", count.paragraphs},
    };
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {kColumnSpacing / 2, kRowSpacing / 2});
    if (ImGui::BeginTable("##word-count", 2, ImGuiTableFlags_SizingFixedFit)) {
        for (const auto& [name, value] : rows) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(name);
            ImGui::TableNextColumn();
            ui::label(std::to_string(value), {.size = ImGui::GetFontSize(), .colour = ImGui::GetColorU32(ImGuiCol_Text),
                                              .strong = true});
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

}  // namespace

void word_count_pane(PaneContext& context) { word_count_grid(count_words(context.editor.document().body)); }

}  // namespace voru
