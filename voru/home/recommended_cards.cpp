/*
 * Draws a row of cards, each with the opening time, a miniature of the document's first lines, its
 * name and its folder. A card takes its lines from the previews held in the Home state; on a miss,
 * the first such card of the frame opens its document and stores the result, and later ones draw
 * an empty page. The permission to read and the note that someone waits are passed by reference
 * from card to card. The caller gets that note back so it can draw again until every preview is
 * there.
 */
#include "voru/home/recommended_cards.hpp"

#include "docx/body/block_text.hpp"
#include "docx/document/document.hpp"
#include "docx/package/files.hpp"
#include "docx/xml/utf8.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/home/home_widgets.hpp"
#include "voru/home/recent/recent_files.hpp"
#include "voru/home/recent/recent_texts.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace voru {

namespace {

constexpr std::size_t kPreviewBlocks = 14;
// Lines are painted 8 pixels apart from 4 below the sheet's top, so the tenth starts at 76 on a
// sheet 88 high.
constexpr std::size_t kPreviewLinesShown = 10;
// Larger files get no preview: reading them would hold up the frame.
constexpr std::uintmax_t kPreviewFileLimit = 64U << 20;
// The band behind a card's page and the text sketched on the page.
constexpr ImU32 kPreviewBandFill = IM_COL32(246, 247, 249, 255);
constexpr ImU32 kPreviewText = IM_COL32(85, 85, 85, 255);

// Each failure gives an empty list rather than an error, so a card whose document cannot be
// previewed still draws, with a blank page.
std::vector<std::string> first_block_texts(const std::filesystem::path& path) {
    std::error_code error;
    // Only a regular file: a pipe or a device named in recent.json would block the frame.
    if (!std::filesystem::is_regular_file(path, error) || error) return {};
    // The size is checked before any byte is read; a file of exactly the limit still passes.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kPreviewFileLimit) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::expected<docx::Document, docx::DocxError> document = docx::Document::open(std::move(bytes));
    if (!document) return {};
    std::vector<std::string> lines;
    const auto& blocks = document->body.blocks;
    for (std::size_t i = 0; i < std::min(kPreviewBlocks, blocks.size()); ++i) lines.push_back(docx::block_text(*blocks[i]));
    return lines;
}

// A lasting empty list for a card without a preview, so that card() can bind a reference in both
// cases and copy nothing.
const std::vector<std::string> kNoLines;

// `may_read`: whether this card may read its document when its preview is not cached; it
// becomes false once one was read, and `waiting` true when a card had to wait.
void card(HomeContext& home, const RecentEntry& entry, bool& may_read, bool& waiting) {
    // The pointer leads into the state's previews and is used only within this card, before the
    // next one can add a preview.
    const DocumentPreview* cached = cached_preview(home.state, entry.path);
    if (!cached && may_read) {
        cached = &document_preview(home.state, entry.path);
        // The turn is spent even when the document gave no lines, since the time for reading it
        // has gone by.
        may_read = false;
    } else if (!cached) {
        waiting = true;
    }
    const std::vector<std::string>& lines = cached ? cached->lines : kNoLines;
    const ImVec2 min = ImGui::GetCursorScreenPos();
    ImGui::PushID(entry.path.c_str());
    const bool clicked = ImGui::InvisibleButton("##card", {216, 196});
    ImGui::PopID();
    // Asks about the last submitted item, so it must stay ahead of any further widget; the same
    // holds for the rectangle below.
    const bool hovered = ImGui::IsItemHovered();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, max, IM_COL32_WHITE, 8);
    painter.AddRect({min.x + 0.5F, min.y + 0.5F}, {max.x - 0.5F, max.y - 0.5F},
                    hovered ? ui::kHoveredOutline : ui::kPanelStroke, 8, 0, 1);
    ui::paint_label(painter, {min.x + 14, min.y + 14}, "You opened", {.size = 12, .colour = ui::kTitleText});
    ui::paint_label(painter, {min.x + 14, min.y + 30}, format_opened_time(entry.at, home.now),
                    {.size = 11, .colour = ui::kHintText});
    painter.AddRectFilled({min.x, min.y + 50}, {max.x, min.y + 144}, kPreviewBandFill);
    const ImVec2 sheet{min.x + 30, min.y + 56};
    painter.AddRectFilled(sheet, {max.x - 30, min.y + 144}, IM_COL32_WHITE);
    for (std::size_t i = 0; i < std::min(kPreviewLinesShown, lines.size()); ++i) {
        const std::string& line = lines[i];
        // A view of the first 60 characters, cut at a character boundary and not copied; it stays
        // valid because the cached line outlives the call.
        const std::string_view shown(line.data(), docx::byte_offset_of_char(line, 60));
        ui::paint_label(painter, {sheet.x + 6, sheet.y + 4 + 8 * static_cast<float>(i)}, shown,
                        {.size = 5.5F, .colour = kPreviewText});
    }
    ui::paint_label(painter, {min.x + 14, min.y + 154}, shorten_middle(docx::file_name_string(entry.path), 30),
                    {.size = 13, .colour = ui::kTitleText});
    ui::paint_label(painter, {min.x + 14, min.y + 174}, shorten_middle(path_breadcrumbs(entry.path, home.home_folder), 36),
                    {.size = 11, .colour = ui::kHintText});
    if (hovered) ImGui::SetTooltip("%s", docx::path_string(entry.path).c_str());
    if (clicked) ask_for(home.state, OpenRecent{entry.path});
}

}  // namespace

const DocumentPreview* cached_preview(HomeState& state, const std::filesystem::path& path) {
    // Compares with same_path, so spellings that differ only in doubled separators or "."
    // components share one preview.
    const auto found =
        std::ranges::find_if(state.previews, [&](const DocumentPreview& preview) { return same_path(preview.path, path); });
    return found == state.previews.end() ? nullptr : &*found;
}

const DocumentPreview& document_preview(HomeState& state, const std::filesystem::path& path) {
    if (const DocumentPreview* cached = cached_preview(state, path)) return *cached;
    // An empty result is stored too, which keeps an unreadable document from being tried again on
    // every frame. A stored preview is returned as it is, even if the document has changed since.
    return state.previews.emplace_back(DocumentPreview{path, first_block_texts(path)});
}

bool recommended_cards(HomeContext& home, std::span<const RecentEntry> entries) {
    // With three uncached cards, the first frame reads one and returns true, the second reads
    // another and returns true, and the third reads the last and returns false.
    bool may_read = true;
    bool waiting = false;
    // Only the horizontal gap changes; the vertical one is carried over from the current style.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {16, ImGui::GetStyle().ItemSpacing.y});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        card(home, entries[i], may_read, waiting);
    }
    ImGui::PopStyleVar();
    return waiting;
}

}  // namespace voru
