// The Reading Room: opening and closing it, and its own settings, which change nothing
// while it is closed. None changes the document.

#include "voru/commands/records/command_groups.hpp"

#include <charconv>
#include <cmath>

namespace voru {

namespace {

constexpr CommandGate kLooks = CommandGate::Looks;
constexpr float kDefaultColumnWidth = 520.0F;

template <typename Number>
std::optional<Number> number_of(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Opens the Reading Room with its settings reset and shows its tab, or closes it
// leaving the tab to fall back by itself.
void switch_reading_room(const CommandTarget& target, std::string_view) {
    std::optional<ReadingRoom>& room = target.view.reading_room;
    if (room) {
        room.reset();
        return;
    }
    room.emplace();
    target.memory.current_tab = "Reading Room";
}

// A width in points; the default without one.
void column_width(const CommandTarget& target, std::string_view width) {
    if (ReadingRoom* room = target.view.reading_room ? &*target.view.reading_room : nullptr)
        room->column_width = number_of<float>(width).value_or(kDefaultColumnWidth);
}

// 0 none, 1 sepia, 2 inverse; none without one.
void page_colour(const CommandTarget& target, std::string_view colour) {
    if (ReadingRoom* room = target.view.reading_room ? &*target.view.reading_room : nullptr)
        room->first_setting = number_of<std::uint8_t>(colour).value_or(0);
}

// The lines in focus (1, 3 or 5); off without them.
void line_focus(const CommandTarget& target, std::string_view lines) {
    if (ReadingRoom* room = target.view.reading_room ? &*target.view.reading_room : nullptr)
        room->second_setting = number_of<std::uint8_t>(lines).value_or(0);
}

// Letters, words and lines set further apart, or back to normal.
void text_spacing(const CommandTarget& target, std::string_view) {
    if (ReadingRoom* room = target.view.reading_room ? &*target.view.reading_room : nullptr)
        room->wide_text_spacing = !room->wide_text_spacing;
}

// The settings of the room, or those it opens with while it is closed.
ReadingRoom room_of(const ViewSettings& view) { return view.reading_room.value_or(ReadingRoom{}); }

bool column_width_is(const Editor&, const EditorFacts& facts, std::string_view width) {
    const std::optional<float> points = number_of<float>(width);
    return points && std::abs(*points - room_of(facts.view).column_width) <= 0.5F;
}

bool page_colour_is(const Editor&, const EditorFacts& facts, std::string_view colour) {
    return number_of<std::uint8_t>(colour) == room_of(facts.view).first_setting;
}

bool line_focus_is(const Editor&, const EditorFacts& facts, std::string_view lines) {
    return number_of<std::uint8_t>(lines) == room_of(facts.view).second_setting;
}

constexpr CommandRecord kRecords[] = {
    {"view.readingRoom", switch_reading_room, kLooks,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.view.reading_room.has_value(); }},
    {"readingRoom.columnWidth", column_width, kLooks, column_width_is},
    {"readingRoom.pageColour", page_colour, kLooks, page_colour_is},
    {"readingRoom.lineFocus", line_focus, kLooks, line_focus_is},
    {"readingRoom.textSpacing", text_spacing, kLooks,
     [](const Editor&, const EditorFacts& f, std::string_view) { return room_of(f.view).wide_text_spacing; }},
    {"readingRoom.close", [](const CommandTarget& t, std::string_view) { t.view.reading_room.reset(); }, kLooks},
};

}  // namespace

std::span<const CommandRecord> reading_room_commands() { return kRecords; }

}  // namespace voru
