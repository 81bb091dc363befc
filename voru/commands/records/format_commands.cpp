// Character formatting: run flags and effects, font and size, colours, change case and
// the special characters.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/format/characters/change_case.hpp"

#include <charconv>
#include <string>

namespace voru {

namespace {

using docx::RunToggle;

// Turns character-formatting command names into calls on the editor, parsing or checking the
// argument text first where there is one. The state functions beside some records read the run
// flags gathered in EditorFacts instead of asking the editor. Templates stamp out the handlers
// that differ only in a flag, an element name or a text. Highlight and font colour keep the last
// swatch in the target's memory, which a call without an argument uses again.
template <RunToggle Flag>
void toggle(const CommandTarget& target, std::string_view) {
    target.editor.toggle_run_flag(Flag);
}

template <RunToggle Flag>
bool flag_on(const Editor&, const EditorFacts& facts, std::string_view) {
    // The enumerator's value is the index into run_flags, so reordering RunToggle changes which
    // flag is read here.
    return facts.run_flags[static_cast<std::size_t>(Flag)];
}

// A font's name; nothing without one.
void font_name(const CommandTarget& target, std::string_view name) {
    if (!name.empty()) target.editor.apply_run_format({docx::RunFormatChange::Font{std::string(name)}});
}

// A size in points ("10.5"); nothing for anything else.
void font_size(const CommandTarget& target, std::string_view text) {
    float points = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
    // from_chars stops at the first character it cannot use, so the end must meet the end of the
    // text: "10.5" passes, while "10.5pt" parses as 10.5 and is refused. Writing !(points > 0)
    // refuses NaN as well as zero and negative sizes, which points <= 0 would not.
    if (error != std::errc() || end != text.data() + text.size() || !(points > 0)) return;
    target.editor.apply_run_format({docx::RunFormatChange::Size{points}});
}

// True for a single or a double underline, as the two have flags of their own;
// format.doubleUnderline tests the double flag alone.
bool underlined(const Editor&, const EditorFacts& facts, std::string_view) {
    return facts.run_flags[static_cast<std::size_t>(RunToggle::Underline)] ||
           facts.run_flags[static_cast<std::size_t>(RunToggle::DoubleUnderline)];
}

// The editor holds the one underline rule: a double underline becomes a single one, a
// single one goes, and text without either gets a single one.
void underline(const CommandTarget& target, std::string_view) { target.editor.toggle_underline(); }

// The element name is a pointer template argument, so it must be a named array with static storage
// such as kDoubleStrike below. A string literal between the angle brackets would not compile.
template <const char* Element>
void toggle_element(const CommandTarget& target, std::string_view) {
    target.editor.toggle_run_element(Element);
}

constexpr char kDoubleStrike[] = "w:dstrike";
constexpr char kCaps[] = "w:caps";
constexpr char kSmallCaps[] = "w:smallCaps";
constexpr char kHidden[] = "w:vanish";

// Passes one fixed w:shd element, without looking at the argument or at the shading the run has
// now.
void character_shading(const CommandTarget& target, std::string_view) {
    target.editor.apply_run_format(
        {docx::RunFormatChange::Property{"w:shd", R"(<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/>)"}});
}

void character_border(const CommandTarget& target, std::string_view) {
    target.editor.apply_run_format(
        {docx::RunFormatChange::Property{"w:bdr", R"(<w:bdr w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"}});
}

// The colour a swatch chose ("none" for no colour), remembered for the button; the
// last one chosen without.
std::optional<std::string> remembered_colour(std::string& last, std::string_view colour) {
    // An empty stored text stands for no colour. "FFFF00" is stored and returned, and a later call
    // with no argument returns it again; "none" stores the empty text, so that call and later ones
    // without an argument return nullopt.
    if (!colour.empty()) last = colour == kNoColour ? std::string_view() : colour;
    // Hands back a copy, so the format change does not point into the command memory.
    return last.empty() ? std::nullopt : std::optional<std::string>(last);
}

// The memory is written through the reference while the change is being built, so the choice is
// remembered before the editor is asked to apply it.
void highlight(const CommandTarget& target, std::string_view colour) {
    target.editor.apply_run_format(
        {docx::RunFormatChange::Highlight{remembered_colour(target.memory.last_highlight, colour)}});
}

// Takes the same path as highlight with a slot of its own, so choosing a highlight leaves the font
// colour to be repeated as it was.
void font_colour(const CommandTarget& target, std::string_view colour) {
    target.editor.apply_run_format(
        {docx::RunFormatChange::Colour{remembered_colour(target.memory.last_font_colour, colour)}});
}

// A mode of change_case ("upper"); without one the next case in turn.
void changed_case(const CommandTarget& target, std::string_view mode) {
    if (mode.empty())
        cycle_change_case(target.editor);
    else
        change_case(target.editor, mode);
}

// Needs a named array for the same reason as toggle_element, hence the character constants below.
template <const char* Text>
void insert_character(const CommandTarget& target, std::string_view) {
    insert_reporting(target.editor, Text);
}

// Written as escapes because this hyphen and the next one can look like a plain hyphen, or like
// nothing, in a source editor.
constexpr char kNonBreakingHyphen[] = "\u2011";
constexpr char kOptionalHyphen[] = "\u00AD";
constexpr char kCopyright[] = "\u00A9";
constexpr char kRegistered[] = "\u00AE";
constexpr char kTradeMark[] = "\u2122";
constexpr char kEllipsis[] = "\u2026";

constexpr CommandGate kEdits = CommandGate::Edits;

// Fields are filled by position, so format.font and format.size pass nullptr twice just to reach
// the last flag. Records that stop after the handler take the defaults of CommandRecord for the
// rest. The non-breaking space goes in through insert_quietly, the other special characters
// through insert_reporting.
constexpr CommandRecord kRecords[] = {
    {"format.bold", toggle<RunToggle::Bold>, kEdits, flag_on<RunToggle::Bold>},
    {"format.italic", toggle<RunToggle::Italic>, kEdits, flag_on<RunToggle::Italic>},
    {"format.underline", underline, kEdits, underlined},
    {"format.doubleUnderline", toggle<RunToggle::DoubleUnderline>, kEdits, flag_on<RunToggle::DoubleUnderline>},
    {"format.strikethrough", toggle<RunToggle::Strike>, kEdits, flag_on<RunToggle::Strike>},
    {"format.superscript", toggle<RunToggle::Superscript>, kEdits, flag_on<RunToggle::Superscript>},
    {"format.subscript", toggle<RunToggle::Subscript>, kEdits, flag_on<RunToggle::Subscript>},
    {"format.doubleStrikethrough", toggle_element<kDoubleStrike>},
    {"format.allCaps", toggle_element<kCaps>},
    {"format.smallCaps", toggle_element<kSmallCaps>},
    {"format.hidden", toggle_element<kHidden>},
    {"format.shading", character_shading},
    {"format.border", character_border},
    {"format.font", font_name, kEdits, nullptr, nullptr, true},
    {"format.size", font_size, kEdits, nullptr, nullptr, true},
    {"format.growFont", [](const CommandTarget& t, std::string_view) { t.editor.step_font_size(true); }},
    {"format.shrinkFont", [](const CommandTarget& t, std::string_view) { t.editor.step_font_size(false); }},
    {"format.clear", [](const CommandTarget& t, std::string_view) { t.editor.clear_formatting(); }},
    {"format.highlight", highlight},
    {"format.color", font_colour},
    {"format.changeCase", changed_case},
    {"format.fontDialog", open_pane<PaneKind::Font>},
    {"text.nbsp", [](const CommandTarget& t, std::string_view) { insert_quietly(t.editor, "\u00A0"); }},
    {"text.nonBreakingHyphen", insert_character<kNonBreakingHyphen>},
    {"text.optionalHyphen", insert_character<kOptionalHyphen>},
    {"text.copyright", insert_character<kCopyright>},
    {"text.registered", insert_character<kRegistered>},
    {"text.trademark", insert_character<kTradeMark>},
    {"text.ellipsis", insert_character<kEllipsis>},
};

}  // namespace

std::span<const CommandRecord> format_commands() { return kRecords; }

}  // namespace voru
