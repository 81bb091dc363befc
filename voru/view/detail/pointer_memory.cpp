/*
 * Keeps the page view's pointer state between frames in the current ImGui window's state storage.
 * Each kind of state has a slot, and a Record walks through that slot's entries by a running
 * index. Nothing stored names its field, so each setter and its getter must handle the same fields
 * in the same order and with the same widths. A leading flag or frame number tells whether the
 * rest is valid.
 */
#include "voru/view/detail/pointer_memory.hpp"

#include <bit>
#include <imgui_internal.h>

namespace voru::detail {
namespace {

// The number is part of each storage key, so two kinds of state must not share one.
enum class Slot : int { PictureDrag = 1, TextPress = 2, InputStart = 3, SpacingBandDrag = 4 };

// Values of one slot, written and read in the same order as 32-bit storage entries.
class Record {
public:
    Record(ImGuiStorage& storage, ImGuiID widget, Slot slot) : storage_(storage), widget_(widget), slot_(slot) {}

    // Every other overload ends here, so the index advances by one for each 32-bit entry written.
    void put(int value) { storage_.SetInt(key(next_++), value); }
    // The bits are stored as they are, so the float comes back exactly, with no rounding.
    void put(float value) { put(std::bit_cast<int>(value)); }
    void put(bool value) { put(value ? 1 : 0); }
    // Takes two entries, the low half first: 0x100000002 is stored as 2, then 1.
    void put(std::uint64_t value) {
        put(static_cast<int>(static_cast<std::uint32_t>(value)));
        put(static_cast<int>(static_cast<std::uint32_t>(value >> 32)));
    }
    void put(const FloatRect& r) {
        for (float v : {r.x0, r.y0, r.x1, r.y1}) put(v);
    }
    // The cell's numbers are written even when there is no cell, as zeros or whatever a default
    // CellRef holds. A place therefore fills 11 entries in both cases, one flag and five numbers
    // of two entries each, and what follows keeps its index.
    void put(const Place& place) {
        put(place.cell.has_value());
        const CellRef cell = place.cell.value_or(CellRef{});
        for (std::size_t v : {cell.table, cell.row, cell.cell, place.pos.block, place.pos.at}) put(v);
    }

    int get_int() { return storage_.GetInt(key(next_++)); }
    float get_float() { return std::bit_cast<float>(get_int()); }
    bool get_bool() { return get_int() != 0; }
    std::uint64_t get_u64() {
        // The conversion to unsigned comes before the widening; a negative int would otherwise
        // spread its sign bits over the high half.
        const auto low = static_cast<std::uint32_t>(get_int());
        const auto high = static_cast<std::uint32_t>(get_int());
        return (static_cast<std::uint64_t>(high) << 32) | low;
    }
    std::size_t get_size() { return static_cast<std::size_t>(get_u64()); }
    FloatRect get_rect() {
        FloatRect r;
        r.x0 = get_float();
        r.y0 = get_float();
        r.x1 = get_float();
        r.y1 = get_float();
        return r;
    }
    // Reads the cell's numbers in any case, to stay in step with put, and uses them only if the
    // flag was set.
    Place get_place() {
        const bool in_cell = get_bool();
        CellRef cell;
        cell.table = get_size();
        cell.row = get_size();
        cell.cell = get_size();
        Place place;
        if (in_cell) place.cell = cell;
        place.pos.block = get_size();
        place.pos.at = get_size();
        return place;
    }

private:
    // The widget's id seeds the hash, so widgets in one window keep separate records.
    ImGuiID key(int index) const {
        const int parts[2] = {static_cast<int>(slot_), index};
        return ImHashData(parts, sizeof parts, widget_);
    }

    ImGuiStorage& storage_;
    ImGuiID widget_;
    Slot slot_;
    int next_ = 0;
};

}  // namespace

// Uses the storage of the window that is current now, so a reader must be constructed in the same
// window as the writer was.
PointerMemory::PointerMemory(ImGuiID widget) : storage_(*ImGui::GetStateStorage()), widget_(widget) {}

std::optional<PictureDragState> PointerMemory::picture_drag() const {
    Record record(storage_, widget_, Slot::PictureDrag);
    // An entry that was never written reads as 0, so a drag that was never stored counts as none.
    if (!record.get_bool()) return std::nullopt;
    PictureDragState state;
    PlacedPicture& picture = state.picture;
    picture.place = record.get_place();
    picture.screen_rect = record.get_rect();
    picture.layout_rect = record.get_rect();
    picture.anchor_y = record.get_float();
    picture.floating = record.get_bool();
    picture.wrap = static_cast<docx::TextWrap>(record.get_int());
    picture.frame = record.get_size();
    const int handle = record.get_int();
    if (handle >= 0) state.drag.handle = static_cast<PictureHandle>(handle);
    // The start rectangle has no entries of its own and is taken from the picture's layout
    // rectangle. A drag that starts from another rectangle would not survive being stored.
    state.drag.start_rect = picture.layout_rect;
    state.drag.start_x = record.get_float();
    state.drag.start_y = record.get_float();
    state.drag.x = record.get_float();
    state.drag.y = record.get_float();
    return state;
}

// Without a drag only the flag is written. The old values stay in the storage, but the cleared
// flag keeps picture_drag from reading them.
void PointerMemory::set_picture_drag(const std::optional<PictureDragState>& drag) {
    Record record(storage_, widget_, Slot::PictureDrag);
    record.put(drag.has_value());
    if (!drag) return;
    const PlacedPicture& picture = drag->picture;
    record.put(picture.place);
    record.put(picture.screen_rect);
    record.put(picture.layout_rect);
    record.put(picture.anchor_y);
    record.put(picture.floating);
    record.put(static_cast<int>(picture.wrap));
    record.put(picture.frame);
    // -1 stands for a drag without a handle, which works as long as the handles' own values are
    // not negative.
    record.put(drag->drag.handle ? static_cast<int>(*drag->drag.handle) : -1);
    record.put(drag->drag.start_x);
    record.put(drag->drag.start_y);
    record.put(drag->drag.x);
    record.put(drag->drag.y);
}

std::optional<SpacingBandDrag> PointerMemory::spacing_band_drag() const {
    Record record(storage_, widget_, Slot::SpacingBandDrag);
    if (!record.get_bool()) return std::nullopt;
    SpacingBandDrag drag;
    drag.block = record.get_size();
    drag.start_value = record.get_float();
    drag.kind = static_cast<SpacingBand>(record.get_int());
    drag.start_y = record.get_float();
    return drag;
}

// Follows the same pattern as the picture drag: the flag alone ends the drag, and the fields must
// stay in the order spacing_band_drag reads them.
void PointerMemory::set_spacing_band_drag(const std::optional<SpacingBandDrag>& drag) {
    Record record(storage_, widget_, Slot::SpacingBandDrag);
    record.put(drag.has_value());
    if (!drag) return;
    record.put(drag->block);
    record.put(drag->start_value);
    record.put(static_cast<int>(drag->kind));
    record.put(drag->start_y);
}

bool PointerMemory::text_press() const { return Record(storage_, widget_, Slot::TextPress).get_bool(); }

void PointerMemory::set_text_press(bool held) { Record(storage_, widget_, Slot::TextPress).put(held); }

// Gives the recorded state only during the frame that stored it.
std::optional<InputStart> PointerMemory::input_start() const {
    Record record(storage_, widget_, Slot::InputStart);
    // The frame number serves as the validity flag, so the record expires by itself when the next
    // frame begins and needs no clearing.
    if (record.get_int() != ImGui::GetFrameCount()) return std::nullopt;
    InputStart start;
    start.revision = record.get_u64();
    if (record.get_bool()) {
        Selection selection;
        selection.anchor = record.get_place();
        selection.focus = record.get_place();
        start.selection = selection;
    }
    return start;
}

// Call this before the frame's input is handled, as input_moved_caret compares the editor with
// what is stored here. The two places are written only when there is a selection, and input_start
// checks the same flag before it reads them.
void PointerMemory::set_input_start(const InputStart& start) {
    Record record(storage_, widget_, Slot::InputStart);
    record.put(ImGui::GetFrameCount());
    record.put(start.revision);
    record.put(start.selection.has_value());
    if (!start.selection) return;
    record.put(start.selection->anchor);
    record.put(start.selection->focus);
}

}  // namespace voru::detail
