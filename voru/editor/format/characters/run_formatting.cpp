// Character formatting of the selection, the formatting waiting at a collapsed caret
// for the next typed text, and the questions the ribbon asks to show its state.

#include "docx/format/run_format.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/on_off.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

namespace voru {

namespace {

// The sizes must stay in ascending order: stepped_font_size takes the first larger entry from the
// front and the first smaller one from the back.
constexpr std::array<float, 17> kFontSizeLadder = {8, 9, 10, 10.5F, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A size as a change writes it: clamped to 1..1638 points in whole half-points.
float written_size(float points) { return std::round(std::clamp(points, 1.0F, 1638.0F) * 2.0F) / 2.0F; }

// Whether a w:val leaves an on/off element switched on.
bool switched_on(std::string_view start_tag) {
    // An on/off element without a w:val counts as on, so a bare <w:smallCaps/> is on while
    // w:val="false" is off.
    return docx::read_on_off(docx::attribute_value(start_tag, "w:val"), true);
}

}  // namespace

// Finds the neighbouring size on the ladder, even for a size that is not on it: 10.2 grows to
// 10.5. Past either end it steps by rule, and those two tests also guarantee that the searches
// below find an entry before the result is dereferenced.
float stepped_font_size(float points, bool grow) {
    if (grow) {
        // From the top of the ladder on, sizes go to multiples of ten that are at least ten points
        // away: 72 gives ceil(8.2) * 10 = 90, and 85 gives ceil(9.5) * 10 = 100.
        if (points >= kFontSizeLadder.back()) return std::ceil((points + 10.0F) / 10.0F) * 10.0F;
        return *std::ranges::find_if(kFontSizeLadder, [&](float size) { return size > points; });
    }
    // At or below 8 the step is one point, with a floor of 1: 8 gives 7, and 1.5 gives 1.
    if (points <= kFontSizeLadder.front()) return std::max(points - 1.0F, 1.0F);
    return *std::ranges::find_if(kFontSizeLadder | std::views::reverse, [&](float size) { return size < points; });
}

void Editor::apply_run_format(docx::RunFormatChange change) {
    if (!selection_) return;
    // The check comes before the split between caret and range, so a rejected value neither waits
    // at the caret nor opens a transaction.
    auto checked = docx::checked_run_format_change(change);
    if (!checked) return;
    // A selected cell range can go with a collapsed selection, and it then counts as selected text
    // and not as a caret.
    if (selection_->collapsed() && !cell_range_) {
        const Place& caret = selection_->focus;
        // Waiting changes belong to one place. If the caret has moved since they were chosen, the
        // old list is replaced by an empty one for the new place.
        if (!pending_format_ || pending_format_->place != caret) pending_format_ = PendingFormat{caret, {}};
        // Changes are kept in the order they were made, so a later one overrides an earlier one
        // for the same property.
        pending_format_->changes.push_back(std::move(*checked));
        typing_marker_.reset();
        return;
    }
    const std::vector<SelectedRange> ranges = selection_ranges();
    std::optional<EditTransaction> edit = begin_transaction(EditKind::Untracked);
    if (!edit) return;
    edit_ranges(*this, ranges,
                [&](std::vector<docx::BlockPtr>& blocks, std::size_t index, std::size_t from, std::size_t to) {
                    (void)docx::apply_run_format(blocks, index, from, to, *checked, document_.styles);
                });
    edit->commit(kKeepCaretFormatAndCells);
}

// At a caret the waiting changes answer first and the text around it second. Over selected text
// the flag is active only if every non-empty range has it.
bool Editor::run_flag_active(docx::RunToggle flag) const {
    if (!selection_) return false;
    if (selection_->collapsed() && !cell_range_) {
        if (pending_format_ && pending_format_->place == selection_->focus) {
            // The newest toggle of this flag decides, hence the reverse order: after on and then
            // off, the off is met first.
            for (const docx::RunFormatChange& change : pending_format_->changes | std::views::reverse) {
                const auto* toggle = std::get_if<docx::RunFormatChange::Toggle>(&change.change);
                if (toggle && toggle->toggle == flag) return toggle->on;
            }
        }
        const docx::Body* container = container_of(document_.body, selection_->focus.cell);
        if (!container) return false;
        const Pos caret = selection_->focus.pos;
        // Equal start and end offsets ask about the caret position itself.
        return docx::range_has_run_format(container->blocks, caret.block, caret.at, caret.at, flag, document_.styles);
    }
    bool any = false;
    const bool all = visit_selection_ranges([&](const SelectedRange& range) {
        const docx::Body* container = container_of(document_.body, range.paragraph.cell);
        // An empty range, such as an empty paragraph within the selection, has no text to judge
        // and must not turn the answer to false.
        if (!container || range.from >= range.to) return true;
        any = true;
        return docx::range_has_run_format(container->blocks, range.paragraph.block, range.from, range.to, flag,
                                          document_.styles);
    });
    // Without the second test, a selection made only of empty ranges would report the flag as
    // active.
    return all && any;
}

void Editor::toggle_run_flag(docx::RunToggle flag) {
    const bool on = !run_flag_active(flag);
    // This matters at a caret where double underline is waiting: the query for Underline finds no
    // waiting toggle of its own and so can say off. The double one is cancelled first, so that the
    // two do not both wait as on.
    if (flag == docx::RunToggle::Underline && on && run_flag_active(docx::RunToggle::DoubleUnderline))
        apply_run_format({docx::RunFormatChange::Toggle{docx::RunToggle::DoubleUnderline, false}});
    apply_run_format({docx::RunFormatChange::Toggle{flag, on}});
}

void Editor::toggle_underline() {
    using docx::RunToggle;
    if (!run_flag_active(RunToggle::DoubleUnderline)) {
        toggle_run_flag(RunToggle::Underline);
    } else if (selection_ && selection_->collapsed() && !cell_range_) {
        // Pending toggles, so that the state the ribbon reads at the caret follows.
        apply_run_format({docx::RunFormatChange::Toggle{RunToggle::DoubleUnderline, false}});
        // The toggle is given directly because toggle_run_flag would ask for the state again.
        // Inside double-underlined text that query reads underline as on, and the result would be
        // off.
        apply_run_format({docx::RunFormatChange::Toggle{RunToggle::Underline, true}});
    } else {
        // Writing a single w:u replaces the double one in one step.
        apply_run_format({docx::RunFormatChange::Property{"w:u", R"(<w:u w:val="single"/>)"}});
    }
}

// The run properties of the first selected run decide the direction for the whole selection,
// without looking at styles. Switching off removes the element, and switching on writes it bare,
// which also replaces one that says w:val="false".
void Editor::toggle_run_element(const std::string& name) {
    const std::string rpr = selection_run_properties();
    const auto tag = docx::find_child_start_tag(rpr, name);
    if (tag && switched_on(*tag)) {
        apply_run_format({docx::RunFormatChange::Property{name, std::nullopt}});
        return;
    }
    std::string element = "<";
    element.append(name).append("/>");
    apply_run_format({docx::RunFormatChange::Property{name, std::move(element)}});
}

// Finds the run that speaks for the selection, together with its paragraph. The result is empty
// when there is no selection, the start is not in a paragraph, or the paragraph has no runs.
std::optional<Editor::StartRun> Editor::start_run(bool within_paragraph) const {
    if (!selection_) return std::nullopt;
    const Place& start = selection_->start();
    const docx::Body* container = container_of(document_.body, start.cell);
    if (!container || start.pos.block >= container->blocks.size()) return std::nullopt;
    const docx::Paragraph* paragraph = container->blocks[start.pos.block]->paragraph();
    if (!paragraph || paragraph->runs.empty()) return std::nullopt;
    const Place& end = selection_->end();
    // For a range inside one paragraph the first run it covers is taken. With runs "ab" and "cd",
    // selecting offsets 2 to 4 must give "cd", although offset 2 is also the end of "ab".
    if (within_paragraph && !selection_->collapsed() && end.cell == start.cell && end.pos.block == start.pos.block) {
        const auto runs = container->runs_in_range(start.pos.block, start.pos.at, end.pos.at);
        if (runs.empty()) return std::nullopt;
        return StartRun{paragraph, *runs.front()};
    }
    return StartRun{paragraph, docx::Paragraph::run_at_offset(paragraph->runs, start.pos.at)};
}

std::string Editor::selection_run_properties() const {
    const auto found = start_run(true);
    return found ? found->run.rpr.str() : std::string();
}

// Resolves the first run against its paragraph's style, then lays the waiting changes over it.
// Only sizes, colours, highlights and fonts are laid over; waiting toggles are answered by
// run_flag_active.
std::optional<docx::RunProps> Editor::selection_format_state() const {
    docx::RunProps props;
    if (const auto found = start_run(true)) {
        props = docx::resolve_run_props(document_.styles, found->paragraph->style, found->run.rpr);
    } else if (const docx::Paragraph* paragraph = first_selected_paragraph();
               paragraph && paragraph->runs.empty() && selection_->collapsed()) {
        // An empty paragraph: what typing there gets, its style's formatting.
        props = docx::resolve_run_props(document_.styles, paragraph->style, {});
    } else {
        return std::nullopt;
    }
    if (!pending_format_ || pending_format_->place != selection_->focus) return props;
    // Going forwards lets the last change of a kind win. Sizes pass through written_size, so a
    // waiting 10.25 shows as the 10.5 that the text will get.
    for (const docx::RunFormatChange& change : pending_format_->changes) {
        if (const auto* size = std::get_if<docx::RunFormatChange::Size>(&change.change))
            props.size = written_size(size->points);
        else if (const auto* colour = std::get_if<docx::RunFormatChange::Colour>(&change.change))
            props.colour = colour->value == "auto" ? std::nullopt : colour->value;
        else if (const auto* highlight = std::get_if<docx::RunFormatChange::Highlight>(&change.change))
            props.highlight = highlight->name == "none" ? std::nullopt : highlight->name;
        else if (const auto* font = std::get_if<docx::RunFormatChange::Font>(&change.change))
            props.font = docx::escape_xml_attribute(font->name);
    }
    return props;
}

void Editor::step_font_size(bool grow) {
    const auto state = selection_format_state();
    if (!state) return;
    // The step starts from the first run's resolved size and one result goes to the whole
    // selection, so mixed sizes become equal.
    apply_run_format({docx::RunFormatChange::Size{stepped_font_size(state->size, grow)}});
}

void Editor::pick_up_format() {
    // Unlike the state queries, this takes the run at the start offset even when a range is
    // selected. Finding no run empties the painter, whereas a run without formatting leaves it
    // holding an empty string.
    const auto found = start_run(false);
    format_painter_ = found ? std::optional<std::string>(found->run.rpr) : std::nullopt;
}

void Editor::drop_format_painter() { format_painter_.reset(); }

}  // namespace voru
