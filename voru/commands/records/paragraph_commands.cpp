// Paragraph commands: alignment, indents, spacing, lists, borders and shading, sorting,
// and the paragraph styles.

#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "voru/commands/borders/border_choice.hpp"
#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/format/paragraphs/block_sort.hpp"
#include "voru/editor/format/borders/paragraph_borders_commands.hpp"
#include "voru/editor/format/paragraphs/ruler_edits.hpp"
#include "voru/editor/format/styles/style_choice.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/editor/lists/list_commands.hpp"
#include "voru/editor/lists/numbering_values.hpp"

#include <charconv>
#include <cstdint>
#include <string>

namespace voru {

namespace {

// Carries out paragraph commands in two ways: many call the editor or a helper directly, while
// line spacing, hanging indent and clearing pass edit_selected_paragraphs a function that gets the
// block list and the index of a paragraph to change. Values are read and checked before such an
// edit starts, so text that cannot be used changes nothing. The checked states of the alignment
// and list buttons compare a template argument with what EditorFacts has gathered.
constexpr std::int32_t kHalfInchTwips = 720;

template <docx::ParagraphAlignment Alignment>
void align(const CommandTarget& target, std::string_view) {
    // The alignment travels as a byte. aligned() compares with the same cast, so the two must stay
    // alike for the button to show what was set.
    target.editor.set_alignment(static_cast<std::uint8_t>(Alignment));
}

template <docx::ParagraphAlignment Alignment>
bool aligned(const Editor&, const EditorFacts& facts, std::string_view) {
    return facts.alignment == static_cast<std::uint8_t>(Alignment);
}

template <ListKind Kind>
bool list_of(const Editor&, const EditorFacts& facts, std::string_view) {
    return facts.list_kind == Kind;
}

// The border menu's choice, remembered for the button; the last one without.
void paragraph_borders(const CommandTarget& target, std::string_view choice) {
    // The key "para.borders" names this button's entry in the command memory, so a menu with
    // another key does not share its last choice. The line itself comes from the editor's current
    // border line.
    apply_paragraph_border_preset(target.editor,
                                  border_choice(target.memory, "para.borders", choice, BorderOption::Bottom),
                                  target.editor.border_line());
}

// A swatch's fill ("none" takes the shading away); the default shading without.
void paragraph_shading(const CommandTarget& target, std::string_view fill) {
    // No argument means the default shading here, unlike "none", which goes on to the code below.
    if (fill.empty()) {
        apply_default_shading(target.editor);
        return;
    }
    // Shading alone: no border side is marked changed.
    const std::optional<std::optional<std::string>> shading(
        fill == kNoColour ? std::nullopt : std::optional<std::string>(fill));
    // The outer optional says that the shading is to change, the inner one what it becomes. "none"
    // gives a filled outer with an empty inner, which clears the fill; "FFFF00" fills both. An
    // empty outer one would be a different request, so the two layers must not be merged.
    apply_borders_and_shading(target.editor, BordersChoice{}, shading);
}

// A line-spacing multiple ("1.5").
void line_spacing(const CommandTarget& target, std::string_view text) {
    float multiple = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), multiple);
    // The whole text has to be a positive number: "1.5" passes, while "", "1.5x", "0" and "-1" do
    // nothing. The negated comparison also refuses NaN, which from_chars can read.
    if (error != std::errc() || end != text.data() + text.size() || !(multiple > 0)) return;
    edit_selected_paragraphs(target.editor, [multiple](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_line_spacing(blocks, index, multiple);
    });
}

// A list template's name ("outline"), as docx::list_template_levels knows them.
void multilevel_list(const CommandTarget& target, std::string_view name) {
    // A name that is not known gives no levels, and the paragraphs keep the list they have.
    if (const std::optional<std::vector<docx::LevelSpec>> levels = docx::list_template_levels(name))
        apply_multilevel_list(target.editor, *levels);
}

// "descending" sorts Z to A; anything else A to Z.
void sort_paragraphs(const CommandTarget& target, std::string_view order) {
    sort_selected_blocks(target.editor, order == "descending");
}

// The first selected paragraph's first line stays where it is on the page and the rest
// of it moves half an inch to the right; every selected paragraph takes these indents.
void hanging_indent(const CommandTarget& target, std::string_view) {
    Editor& editor = target.editor;
    // Read once before the edit, so the selected paragraphs take their indents from the first one
    // as it was, and not from one already changed.
    const std::optional<docx::ParagraphProps> props = editor.resolved_paragraph_properties();
    if (!props) return;
    // The properties are in points and the indent setter works in twips, twentieths of a point: 36
    // points become 720, the half inch of kHalfInchTwips.
    const std::int32_t left = points_to_twips(props->indent_left);
    const std::int32_t right = points_to_twips(props->indent_right);
    // first_line counts from the left indent, so the sum is where the first line begins, measured
    // like the left indent itself.
    const std::int32_t first_line_start = points_to_twips(props->indent_left + props->first_line);
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_indent(blocks, index, left + kHalfInchTwips, right,
                                   first_line_start - left - kHalfInchTwips, editor.document().styles);
    });
}

// The selected paragraphs lose their direct paragraph formatting (style, list and
// section break stay); their runs keep theirs.
void clear_paragraph_formatting(const CommandTarget& target, std::string_view) {
    edit_selected_paragraphs(target.editor, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::clear_direct_formatting(blocks, index, 0, 0);
    });
}

// A paragraph style's id; nothing without one.
void paragraph_style(const CommandTarget& target, std::string_view id) {
    if (!id.empty()) apply_style_to_selected_paragraphs(target.editor, id);
}

void create_style(const CommandTarget& target, std::string_view) {
    // Counts paragraph styles alone, so styles of other types do not affect the number: with 12 of
    // them the new one is called "Style13".
    const std::size_t styles = target.editor.document().styles.of_type("paragraph").size();
    target.editor.new_style_from_selection("Style" + std::to_string(styles + 1));
}

void update_style(const CommandTarget& target, std::string_view) {
    // When the editor has nothing to give for the start block, "Normal" is the style that gets
    // updated.
    update_style_from_selection(target.editor, target.editor.start_block_properties().value_or("Normal"));
}

// The level counts from 1, as heading<1> serves styles.heading1, whereas set_outline_level in the
// outline commands counts from 0.
template <unsigned Level>
void heading(const CommandTarget& target, std::string_view) {
    target.editor.apply_heading_style(Level);
}

using enum docx::ParagraphAlignment;
// Has to be spelled out in records that fill a later field, because a field in the middle cannot
// be left out.
constexpr CommandGate kEdits = CommandGate::Edits;

// Left, Center, Right and Justify stand unqualified thanks to the using enum above. The flag given
// to toggle_list picks numbering when true and bullets when false, matching the list kind tested
// beside it. Restarting a list is setting its numbering value to 1.
constexpr CommandRecord kRecords[] = {
    {"para.alignLeft", align<Left>, kEdits, aligned<Left>},
    {"para.alignCenter", align<Center>, kEdits, aligned<Center>},
    {"para.alignRight", align<Right>, kEdits, aligned<Right>},
    {"para.justify", align<Justify>, kEdits, aligned<Justify>},
    {"para.indent", [](const CommandTarget& t, std::string_view) { change_indent(t.editor, 1); }},
    {"para.outdent", [](const CommandTarget& t, std::string_view) { change_indent(t.editor, -1); }},
    {"para.hangingIndent", hanging_indent},
    {"para.indents", open_pane<PaneKind::ParagraphSettings>},
    {"para.dialog", open_pane<PaneKind::ParagraphSettings>},
    {"para.lineSpacing", line_spacing},
    {"para.singleSpacing", [](const CommandTarget& t, std::string_view) { t.editor.set_line_spacing_single(); }},
    {"para.oneAndHalfSpacing",
     [](const CommandTarget& t, std::string_view) { t.editor.set_line_spacing_one_and_half(); }},
    {"para.doubleSpacing", [](const CommandTarget& t, std::string_view) { t.editor.set_line_spacing_double(); }},
    {"para.spaceBefore", [](const CommandTarget& t, std::string_view) { t.editor.toggle_space_before(); }},
    {"para.clearFormatting", clear_paragraph_formatting},
    {"para.bullets", [](const CommandTarget& t, std::string_view) { toggle_list(t.editor, false); }, kEdits,
     list_of<ListKind::Bullet>},
    {"para.numbering", [](const CommandTarget& t, std::string_view) { toggle_list(t.editor, true); }, kEdits,
     list_of<ListKind::Numbered>},
    {"para.restartNumbering", [](const CommandTarget& t, std::string_view) { set_numbering_value(t.editor, 1); }},
    {"para.continueNumbering", [](const CommandTarget& t, std::string_view) { continue_numbering(t.editor); }},
    {"para.setNumberingValue", open_pane<PaneKind::DefineList>},
    {"para.defineBullet", open_pane<PaneKind::DefineList>},
    {"para.defineNumber", open_pane<PaneKind::CustomiseList>},
    {"para.multilevel", multilevel_list},
    {"para.shading", paragraph_shading},
    {"para.borders", paragraph_borders},
    {"para.bordersAndShading", open_pane<PaneKind::BordersAndShading>},
    {"para.sort", sort_paragraphs},
    {"para.style", paragraph_style, kEdits, nullptr, nullptr, true},
    {"styles.normal", [](const CommandTarget& t, std::string_view) { t.editor.clear_paragraph_style(); }},
    {"styles.heading1", heading<1>},
    {"styles.heading2", heading<2>},
    {"styles.heading3", heading<3>},
    {"styles.create", create_style},
    {"styles.modify", open_pane<PaneKind::ModifyStyle>},
    {"styles.manage", open_pane<PaneKind::ModifyStyle>},
    {"styles.updateToMatch", update_style},
    {"styles.inspector", open_pane<PaneKind::StyleInspector>},
    {"styles.pane", open_pane<PaneKind::Styles>},
};

}  // namespace

// Nothing is copied: the span refers to the constant table, which lives as long as the program.
std::span<const CommandRecord> paragraph_commands() { return kRecords; }

}  // namespace voru
