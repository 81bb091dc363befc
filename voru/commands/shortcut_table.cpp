/*
 * Holds the default shortcuts and brings stored chords and pressed keys to one displayed form, so
 * that the two can be compared as text. A stored chord is split into modifiers and key and then
 * rebuilt with the modifiers in a fixed order; a pressed key starts from its GLFW code and gets
 * its name from the code itself or from a small table. Both paths must spell a key alike, so a
 * name changed in that table must be changed in the chords that use it. Whether a shortcut is
 * carried out is asked of the command registry, through the command in its row. The tables are
 * constant, and no state is kept between calls.
 */
#include "voru/commands/shortcut_table.hpp"

#include "voru/commands/command_registry.hpp"

// Only the key codes: the window fills its key state with GLFW's codes.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace voru {

namespace {

// Ids must be unique, since find_shortcut returns the first match, but a command may have several
// rows: growFont and growFontAlt both run format.growFont. With Shift, a chord still names the
// key's unshifted character, as in "Mod-Shift-=", because a key code stands for the key and not
// for the character typed.
constexpr auto kShortcutDefs = std::to_array<ShortcutDef>({
    {"bold", "Mod-b", "Bold", "Font", "format.bold"},
    {"italic", "Mod-i", "Italic", "Font", "format.italic"},
    {"underline", "Mod-u", "Underline", "Font", "format.underline"},
    {"doubleUnderline", "Mod-Shift-d", "Double underline", "Font", "format.doubleUnderline"},
    {"allCaps", "Mod-Shift-a", "All caps", "Font", "format.allCaps"},
    {"smallCaps", "Mod-Shift-k", "Small caps", "Font", "format.smallCaps"},
    {"hidden", "Mod-Shift-h", "Hidden text", "Font", "format.hidden"},
    {"subscript", "Mod-=", "Subscript", "Font", "format.subscript"},
    {"superscript", "Mod-Shift-=", "Superscript", "Font", "format.superscript"},
    {"growFont", "Mod-]", "Increase font size", "Font", "format.growFont"},
    {"shrinkFont", "Mod-[", "Decrease font size", "Font", "format.shrinkFont"},
    {"growFontAlt", "Mod-Shift-.", "Increase font size (Voru's other key)", "Font", "format.growFont"},
    {"shrinkFontAlt", "Mod-Shift-,", "Decrease font size (Voru's other key)", "Font", "format.shrinkFont"},
    {"clearFormatting", "Mod-Space", "Clear formatting", "Font", "format.clear"},
    {"changeCase", "Shift-F3", "Change case", "Font", "format.changeCase"},
    {"fontDialog", "Mod-d", "Font settings", "Font", "format.fontDialog"},
    {"alignLeft", "Mod-l", "Align left", "Paragraph", "para.alignLeft"},
    {"centre", "Mod-e", "Centre", "Paragraph", "para.alignCenter"},
    {"alignRight", "Mod-r", "Align right", "Paragraph", "para.alignRight"},
    {"justify", "Mod-j", "Justify", "Paragraph", "para.justify"},
    {"indent", "Mod-m", "Increase indent", "Paragraph", "para.indent"},
    {"outdent", "Mod-Shift-m", "Decrease indent", "Paragraph", "para.outdent"},
    {"hangingIndent", "Mod-t", "Hanging indent", "Paragraph", "para.hangingIndent"},
    {"lineSingle", "Mod-1", "Single line spacing", "Paragraph", "para.singleSpacing"},
    {"lineDouble", "Mod-2", "Double line spacing", "Paragraph", "para.doubleSpacing"},
    {"lineOneHalf", "Mod-5", "1.5 line spacing", "Paragraph", "para.oneAndHalfSpacing"},
    {"spaceBefore", "Mod-0", "12 points before, on or off", "Paragraph", "para.spaceBefore"},
    {"clearParagraph", "Mod-q", "Clear paragraph formatting", "Paragraph", "para.clearFormatting"},
    {"bullets", "Mod-Shift-l", "Bullets", "Paragraph", "para.bullets"},
    {"moveUp", "Alt-Shift-ArrowUp", "Move paragraph up", "Paragraph", "outline.moveUp"},
    {"moveDown", "Alt-Shift-ArrowDown", "Move paragraph down", "Paragraph", "outline.moveDown"},
    {"promote", "Alt-Shift-ArrowLeft", "Promote", "Paragraph", "outline.promote"},
    {"demote", "Alt-Shift-ArrowRight", "Demote", "Paragraph", "outline.demote"},
    {"normal", "Mod-Shift-n", "Normal style", "Styles", "styles.normal"},
    {"heading1", "Mod-Alt-1", "Heading 1", "Styles", "styles.heading1"},
    {"heading2", "Mod-Alt-2", "Heading 2", "Styles", "styles.heading2"},
    {"heading3", "Mod-Alt-3", "Heading 3", "Styles", "styles.heading3"},
    {"pageBreak", "Mod-Enter", "Page break", "Insert", "insert.pageBreak"},
    {"columnBreak", "Mod-Shift-Enter", "Column break", "Insert", "insert.columnBreak"},
    {"nonBreakingSpace", "Mod-Shift-Space", "Non-breaking space", "Insert", "text.nbsp"},
    {"nonBreakingHyphen", "Mod-Shift--", "Non-breaking hyphen", "Insert", "text.nonBreakingHyphen"},
    {"optionalHyphen", "Mod--", "Optional hyphen", "Insert", "text.optionalHyphen"},
    {"copyright", "Mod-Alt-c", "Copyright sign", "Insert", "text.copyright"},
    {"registered", "Mod-Alt-r", "Registered sign", "Insert", "text.registered"},
    {"trademark", "Mod-Alt-t", "Trade mark sign", "Insert", "text.trademark"},
    {"ellipsis", "Mod-Alt-.", "Ellipsis", "Insert", "text.ellipsis"},
    {"date", "Alt-Shift-d", "Date field", "Insert", "fields.date"},
    {"time", "Alt-Shift-t", "Time field", "Insert", "fields.time"},
    {"page", "Alt-Shift-p", "Page number field", "Insert", "fields.page"},
    {"link", "Mod-k", "Insert link", "Insert", "insert.link"},
    {"comment", "Mod-Alt-m", "New comment", "Insert", "review.newComment"},
    {"footnote", "Mod-Alt-f", "Insert footnote", "Insert", "references.footnote"},
    {"endnote", "Mod-Alt-d", "Insert endnote", "Insert", "references.endnote"},
    {"trackChanges", "Mod-Shift-e", "Track changes, on or off", "Review", "review.trackChanges"},
    {"editor", "F7", "Editor", "Review", "review.editor"},
    {"thesaurus", "Shift-F7", "Thesaurus", "Review", "review.thesaurus"},
    {"updateFields", "F9", "Update fields", "Fields", "fields.update"},
    {"unlinkFields", "Mod-Shift-F9", "Unlink fields", "Fields", "fields.unlink"},
    {"lockFields", "Mod-F11", "Lock fields", "Fields", "fields.lock"},
    {"unlockFields", "Mod-Shift-F11", "Unlock fields", "Fields", "fields.unlock"},
    {"marks", "Mod-Shift-8", "Show or hide formatting marks", "View", "view.marks"},
    {"split", "Mod-Alt-s", "Split the window", "View", "view.split"},
    {"draft", "Mod-Alt-n", "Draft view", "View", "view.draft"},
    {"printLayout", "Mod-Alt-p", "Print layout", "View", "view.printLayout"},
    {"readAloud", "Mod-Alt-Space", "Read aloud", "View", "review.readAloud"},
    {"goTo", "Mod-g", "Go to", "Editing", "edit.goto"},
    {"tellMe", "Alt-q", "Search commands", "Editing", "edit.searchCommands"},
});

// The keys that are named by more than their own character; letters, digits and the
// function keys are worked out from their codes.
constexpr std::array<std::pair<int, std::string_view>, 23> kKeyNames{{
    {GLFW_KEY_SPACE, "Space"},
    {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_KP_ENTER, "Enter"},
    {GLFW_KEY_UP, "ArrowUp"},
    {GLFW_KEY_DOWN, "ArrowDown"},
    {GLFW_KEY_LEFT, "ArrowLeft"},
    {GLFW_KEY_RIGHT, "ArrowRight"},
    {GLFW_KEY_COMMA, ","},
    {GLFW_KEY_MINUS, "-"},
    {GLFW_KEY_PERIOD, "."},
    {GLFW_KEY_SLASH, "/"},
    {GLFW_KEY_SEMICOLON, ";"},
    {GLFW_KEY_EQUAL, "="},
    {GLFW_KEY_LEFT_BRACKET, "["},
    {GLFW_KEY_BACKSLASH, "\\"},
    {GLFW_KEY_RIGHT_BRACKET, "]"},
    {GLFW_KEY_GRAVE_ACCENT, "`"},
    {GLFW_KEY_APOSTROPHE, "QUOTE"},
    {GLFW_KEY_INSERT, "INSERT"},
    {GLFW_KEY_HOME, "HOME"},
    {GLFW_KEY_END, "END"},
    {GLFW_KEY_PAGE_UP, "PAGEUP"},
    {GLFW_KEY_PAGE_DOWN, "PAGEDOWN"},
}};

std::optional<std::string> key_text(int key) {
    // GLFW's codes for letters and digits are the ASCII codes of the capitals and the digits, so
    // the code is itself the character: the B key gives "B".
    if ((key >= GLFW_KEY_A && key <= GLFW_KEY_Z) || (key >= GLFW_KEY_0 && key <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(key));
    // The function key codes are consecutive, so the distance from F1 gives the number: four past
    // F1 is "F5".
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    // Both Enter keys have the same name, so either one completes a chord with Enter. A code that
    // is not in the table, such as Escape or a keypad digit, gives none.
    const auto* named = std::ranges::find(kKeyNames, key, &std::pair<int, std::string_view>::first);
    if (named == kKeyNames.end()) return std::nullopt;
    return std::string(named->second);
}

// The modifier parts and the key of a chord; the key "-" takes the last two characters.
std::pair<std::vector<std::string_view>, std::string_view> split_chord(std::string_view chord) {
    // The parts returned are views into the caller's text, which must outlive them.
    std::string_view modifiers;
    std::string_view key;
    // The minus key looks like the separator. "Mod--" gives the modifier "Mod" and the key "-";
    // splitting at the last "-" instead would leave the key empty.
    if (chord.size() > 1 && chord.ends_with("--")) {
        modifiers = chord.substr(0, chord.size() - 2);
        key = "-";
    } else {
        // "Mod-Shift-d" splits at its last "-" into "Mod-Shift" and "d". Without a separator, as
        // in "F7", the whole text is the key and there are no modifiers.
        const std::size_t last = chord.rfind('-');
        modifiers = last == std::string_view::npos ? std::string_view() : chord.substr(0, last);
        key = last == std::string_view::npos ? chord : chord.substr(last + 1);
    }
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at < modifiers.size();) {
        // find returns npos for the last part, and min turns that into the end of the text. For
        // "Mod-Shift" the parts are characters 0 to 2 and 4 to 8; at then becomes 10, past the
        // size of 9, and the loop ends.
        const std::size_t end = std::min(modifiers.find('-', at), modifiers.size());
        parts.push_back(modifiers.substr(at, end - at));
        at = end + 1;
    }
    return {std::move(parts), key};
}

}  // namespace

std::span<const ShortcutDef> shortcut_defs() { return kShortcutDefs; }

const ShortcutDef* find_shortcut(std::string_view id) {
    // Compares the id member of each row from the front; the result points into the constant
    // table, so it stays valid for the whole run.
    const auto* found = std::ranges::find(kShortcutDefs, id, &ShortcutDef::id);
    return found == kShortcutDefs.end() ? nullptr : found;
}

std::string chord_display_text(std::string_view chord, bool mac) {
    const auto [parts, key] = split_chord(chord);
    // Names must match exactly, letter case included. A modifier part that is none of those asked
    // for below leaves no trace in the text.
    auto has = [&parts](std::string_view name) { return std::ranges::find(parts, name) != parts.end(); };
    std::string text;
    auto add = [&text](std::string_view word) { text.append(word).append("+"); };
    // The modifiers are asked for in a fixed order and not copied as written, so "Shift-Mod-d" and
    // "Mod-Shift-d" both give "Ctrl+Shift+D" off the Mac, and "Ctrl-Mod-d" shows Ctrl once.
    if (has("Ctrl") || (has("Mod") && !mac)) add("Ctrl");
    if (has("Cmd") || has("Meta") || (has("Mod") && mac)) add("Cmd");
    if (has("Alt")) add("Alt");
    if (has("Shift")) add("Shift");
    // A single character is put in upper case to match what key_text gives for a letter. Longer
    // names pass unchanged, so a chord must spell them as kKeyNames does. The cast to unsigned
    // char keeps the argument within the range toupper accepts.
    if (key == " ")
        text.append("Space");
    else if (key.size() == 1)
        text.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    else
        text.append(key);
    return text;
}

// Ctrl, Alt and Shift come in the same order as in chord_display_text, so D with Ctrl and Shift
// held gives "Ctrl+Shift+D", equal to the text of "Mod-Shift-d" when mac is false. There is no
// parameter for Cmd, so the result never contains it.
std::optional<std::string> chord_for_key(int key, bool ctrl, bool alt, bool shift) {
    std::optional<std::string> key_part = key_text(key);
    // Only the key decides whether there is a text. With no modifier held the key's name stands
    // alone, so F7 gives "F7" and the B key gives "B"; whether that may be a shortcut is left to
    // the caller.
    if (!key_part) return std::nullopt;
    std::string text;
    if (ctrl) text.append("Ctrl+");
    if (alt) text.append("Alt+");
    if (shift) text.append("Shift+");
    return text.append(*key_part);
}

bool shortcut_is_implemented(std::string_view id) {
    const ShortcutDef* row = find_shortcut(id);
    // The row is tested first because an id outside the table gives null, which must not be
    // dereferenced.
    return row && find_command(row->command);
}

}  // namespace voru
