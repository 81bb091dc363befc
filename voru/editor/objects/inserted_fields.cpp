/*
 * Builds the markup of a field together with the result it shows and puts it in at the focus of a
 * caret in the body's own text. The result comes from a strftime-like formatter, from the page
 * numbers of the layout or from the document's properties. The inserters check the caret and get
 * their transaction first, then hand it over to insert_runs_at_focus, which commits with the caret
 * after the new runs. When the focus block takes no runs, the transaction ends without a commit.
 * put_runs_at_focus is the same step without the commit, for a caller that goes on with its edit.
 */
#include "voru/editor/objects/inserted_fields.hpp"

#include "docx/fields/field_update.hpp"
#include "docx/package/document_properties.hpp"
#include "docx/sections/page_fields.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/layout/pages/page_numbering.hpp"

#include <array>
#include <chrono>
#include <utility>

namespace voru {

namespace {

// Indexed by tm_mon, which counts from 0, so the order is part of the meaning.
constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
// Indexed by tm_wday, where 0 is Sunday.
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

// An index outside the table gives "?" instead of reading past it. The short forms cut with
// substr(0, 3) stay valid too, since "?" is merely shorter than three characters.
std::string_view name_of(std::span<const std::string_view> names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return "?";
    return names[static_cast<std::size_t>(index)];
}

// Padding goes to two digits and touches only 0 to 9: 7 becomes "07", while 12 and negative values
// are written as they are.
void append_number(std::string& out, int value, bool padded) {
    if (padded && value >= 0 && value < 10) out.push_back('0');
    out.append(std::to_string(value));
}

// localtime_r fills the caller's own buffer, so no static result is shared between threads. If the
// conversion fails, the zeroed time goes on to the formatter, where "%-d %B %Y" gives "0 January
// 1900".
std::tm local_now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (!localtime_r(&now, &local)) return std::tm{};
    return local;
}

// The cases follow the order of kFieldPropertyNames, and the two must change together: index 2 is
// "Author" and reads the creator, index 4 is "Comments" and reads the description. An index of 10
// or more gives the manager, so the caller checks the range first.
std::string property_value(const docx::DocumentProperties& props, std::uint8_t index) {
    switch (index) {
        case 0:
            return props.title;
        case 1:
            return props.subject;
        case 2:
            return props.creator;
        case 3:
            return props.keywords;
        case 4:
            return props.description;
        case 5:
            return props.category;
        case 6:
            return props.last_modified_by;
        case 7:
            return props.created;
        case 8:
            return props.modified;
        case 9:
            return props.company;
        default:
            return props.manager;
    }
}

// Puts the runs in at `focus` in the body's own text; the caret after them, none when
// the focus block is not a paragraph.
std::optional<Place> put_runs_at(docx::Body& body, const Place& focus, std::string_view xml) {
    const auto inserted = docx::Body::insert_run_xml(body.blocks, focus.pos.block, focus.pos.at, xml);
    if (!inserted) return std::nullopt;
    return Place{std::nullopt, {focus.pos.block, inserted->second}};
}

}  // namespace

std::string field_display_text(std::string_view pattern, const std::tm& time) {
    if (pattern.find('%') == std::string_view::npos) return std::string(pattern);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Ordinary characters are copied, and so is a "%" at the very end, which has no conversion
        // letter after it.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out.push_back(pattern[i]);
            continue;
        }
        const std::size_t start = i;
        const bool padded = pattern[i + 1] != '-';
        // A pattern that ends in "%-" has no letter to read at i + 2, so the two characters are
        // kept and the loop stops.
        if (!padded && i + 2 == pattern.size()) {
            out.append(pattern.substr(start));
            break;
        }
        // Moves i onto the conversion letter, and the loop's own increment then steps past it. For
        // "%-d" at 0, start stays 0 and i becomes 2; for "%d" i becomes 1.
        i += padded ? 1 : 2;
        // On the 12-hour clock both 0 and 12 are shown as 12, and 13 becomes 1.
        const int hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
        switch (pattern[i]) {
            case 'd':
                append_number(out, time.tm_mday, padded);
                break;
            case 'm':
                append_number(out, time.tm_mon + 1, padded);
                break;
            case 'Y':
                append_number(out, time.tm_year + 1900, false);
                break;
            case 'y':
                // Adding 100 before the second remainder keeps the value in 0 to 99 for years
                // below zero as well. A tm_year of 105 is 2005, which gives 5, written "05", or
                // "5" with "%-y".
                append_number(out, ((time.tm_year + 1900) % 100 + 100) % 100, padded);
                break;
            case 'H':
                append_number(out, time.tm_hour, padded);
                break;
            case 'I':
                append_number(out, hour12, padded);
                break;
            case 'M':
                append_number(out, time.tm_min, padded);
                break;
            case 'S':
                append_number(out, time.tm_sec, padded);
                break;
            case 'p':
                out.append(time.tm_hour < 12 ? "AM" : "PM");
                break;
            case 'B':
                out.append(name_of(kMonths, time.tm_mon));
                break;
            case 'b':
                out.append(name_of(kMonths, time.tm_mon).substr(0, 3));
                break;
            case 'A':
                out.append(name_of(kWeekdays, time.tm_wday));
                break;
            case 'a':
                out.append(name_of(kWeekdays, time.tm_wday).substr(0, 3));
                break;
            case '%':
                out.push_back('%');
                break;
            default:
                // Copies from the "%" through the letter, so an unknown "%-q" keeps its dash.
                out.append(pattern.substr(start, i + 1 - start));
                break;
        }
    }
    return out;
}

// Reads the selection without testing it and uses only the block and offset of the focus. With a
// focus in a table cell these would be taken as a place in the body, so callers rule that out
// beforehand.
std::optional<Place> put_runs_at_focus(EditTransaction& edit, std::string_view xml) {
    return put_runs_at(edit.body(), edit.editor().selection()->focus, xml);
}

void insert_runs_at_focus(EditTransaction edit, std::string_view xml) {
    const std::optional<Place> caret = put_runs_at_focus(edit, xml);
    if (caret) edit.commit(edit.editor().normalize_selection(Selection{*caret, *caret}));
}

namespace {

// Inserts `<w:fldSimple>` with the instruction and `result` at the focus, as one undo
// step; the caret ends after it.
void insert_field_with_result(Editor& editor, std::string_view instruction, std::string_view result) {
    // The instruction has quotes of its own, as in DATE \@ "d MMMM yyyy", so it must be escaped to
    // sit inside the attribute. The result is element text and gets the escaping for text.
    std::string xml = R"(<w:fldSimple w:instr=" )";
    xml.append(docx::escape_xml_attribute(instruction)).append(R"( "><w:r><w:t>)");
    xml.append(docx::escape_xml_text(result)).append("</w:t></w:r></w:fldSimple>");
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    insert_runs_at_focus(std::move(*edit), xml);
}

}  // namespace

void insert_simple_field(Editor& editor, std::string_view instruction, std::string_view pattern,
                         const std::optional<std::tm>& now) {
    // Both checks come before the clock is read and the markup built, so a refused insertion
    // changes nothing.
    if (!detail::caret_outside_cells(editor) || !may_edit(editor, EditKind::Untracked)) return;
    insert_field_with_result(editor, instruction, field_display_text(pattern, now ? *now : local_now()));
}

void insert_page_field(Editor& editor, LayoutSession& session) {
    if (!detail::caret_outside_cells(editor) || !may_edit(editor, EditKind::Untracked)) return;
    // The page is looked up before the transaction opens, so the number shown is that of the
    // caret's block in the layout without the new field.
    const docx::PageFieldNumbers numbers = block_page_field_numbers(session, editor.document(), editor.document_id(),
                                                                    editor.revision(), caret_top_block(editor));
    insert_field_with_result(editor, kPageField.instruction,
                             docx::page_field_text({docx::PageFieldKind::Page, std::nullopt}, numbers));
}

void insert_document_property_field(Editor& editor, std::uint8_t index) {
    if (!editor.selection() || editor.selection()->focus.cell) return;
    if (index >= std::size(kFieldPropertyNames)) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const Place& focus = editor.selection()->focus;
    const auto& blocks = editor.document().body.blocks;
    // Checked here so that the property is read only for a block that can take the runs.
    if (focus.pos.block >= blocks.size() || !blocks[focus.pos.block]->paragraph()) return;
    std::string instruction = "DOCPROPERTY ";
    // Index 0 gives DOCPROPERTY Title \* MERGEFORMAT; the switch asks for the result's formatting
    // to be kept when the field is updated.
    instruction.append(kFieldPropertyNames[index]).append(" \\* MERGEFORMAT");
    const std::string value = property_value(docx::properties(editor.document().package), index);
    insert_runs_at_focus(std::move(*edit), docx::complex_field_xml(instruction, value, "", false));
}

}  // namespace voru
