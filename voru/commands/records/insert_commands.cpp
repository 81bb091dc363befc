// Insert commands: breaks, dates, links, building blocks, check boxes and the panes
// that insert the rest.

#include "docx/document/check_boxes.hpp"
#include "docx/fields/field_formats.hpp"
#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/format/paragraphs/block_sort.hpp"
#include "voru/editor/format/paragraphs/drop_cap_commands.hpp"
#include "voru/editor/objects/inserted_fields.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"

#include <charconv>
#include <cstdint>
#include <string>

namespace voru {

namespace {

// Serves the Insert commands: short ones are lambdas in the table, while those that read an
// argument or take several steps are functions above it. The check box is built in a transaction
// opened here; the other insertions are left to editor helpers, and the remaining commands ask for
// a pane or a file action. Arguments that cannot be used either do nothing or lead to a pane,
// depending on the handler.
void insert_date(const CommandTarget& target, std::string_view) {
    insert_quietly(target.editor, docx::format_date_picture("d MMMM yyyy", local_date_time()));
}

// An unchecked check box at the caret, the caret after it. Not in a table cell: the
// box would have to go into the cell's own text.
void insert_check_box(const CommandTarget& target, std::string_view) {
    Editor& editor = target.editor;
    // The order of the two tests matters: the focus may be read only once a selection is known to
    // exist. Either case ends with the same status message.
    if (!editor.selection() || editor.selection()->focus.cell) {
        editor.set_status(kNotInTableCell);
        return;
    }
    // Copied out before the edit begins, because the block is needed again afterwards to place the
    // caret.
    const docx::Pos at = editor.selection()->focus.pos;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    // No transaction means that the edit was not allowed to start, and nothing has been changed
    // yet.
    if (!edit) return;
    const auto inserted = docx::insert_check_box(edit->document(), at.block, at.at);
    // Leaves without a commit when no box could be inserted, so the caret is not moved either.
    if (!inserted) return;
    // The second value of the result serves as the offset behind the box, in the block where the
    // caret was. The nullopt says that the place is not in a table cell.
    const Place after{std::nullopt, {at.block, inserted->second}};
    edit->parts_changed();
    // Both ends of the selection are the same place, which leaves a caret and not a range.
    edit->commit(editor.normalize_selection({after, after}));
}

// The index of a document property (0 the author, as insert_document_property_field).
void document_property(const CommandTarget& target, std::string_view index) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), value);
    // The whole text must be a number that fits a byte: "3" is passed on, while "", "3x" and "-1"
    // do nothing. Without the limit the cast would turn 256 into 0, which is the author.
    if (error == std::errc() && end == index.data() + index.size() && value < 256)
        insert_document_property_field(target.editor, static_cast<std::uint8_t>(value));
}

// "dropped", "margin" or "none"; the Drop cap pane without.
void drop_cap(const CommandTarget& target, std::string_view mode) {
    // Modes are compared as whole words, so an empty mode and an unknown one both fall through to
    // the last branch and open the pane.
    if (mode == "none")
        apply_drop_cap(target.editor, 0, 0);
    else if (mode == "dropped")
        apply_drop_cap(target.editor, 1, 3);
    else if (mode == "margin")
        apply_drop_cap(target.editor, 2, 3);
    else
        target.requests.push(PaneKind::DropCap);
}

// The shortcut is a reference template argument, so it must name an object with static storage, as
// kDateField and kTimeField do.
template <const FieldShortcut& Field>
void field(const CommandTarget& target, std::string_view) {
    insert_field_shortcut(target.editor, Field);
}

// insert.blankPage puts in two page breaks as one text, so an empty page lies between what stood
// before and after the caret. fields.page is a lambda and not a field<> because it needs the
// layout as well as the editor. Header, footer and page number share one pane.
constexpr CommandRecord kRecords[] = {
    {"insert.picture", file_action<FileAction::InsertPicture>},
    {"insert.textFromFile", file_action<FileAction::TextFromFile>},
    {"insert.pageBreak", [](const CommandTarget& t, std::string_view) { insert_quietly(t.editor, "\f"); }},
    {"insert.blankPage", [](const CommandTarget& t, std::string_view) { insert_quietly(t.editor, "\f\f"); }},
    {"insert.columnBreak",
     [](const CommandTarget& t, std::string_view) { insert_reporting(t.editor, std::string(1, docx::kColumnBreak)); }},
    {"insert.dateTime", insert_date},
    {"insert.symbol", open_pane<PaneKind::Symbol>},
    {"insert.link", open_pane<PaneKind::Link>},
    {"insert.removeLink", [](const CommandTarget& t, std::string_view) { remove_hyperlink(t.editor); }},
    {"insert.bookmark", open_pane<PaneKind::Bookmark>},
    {"insert.crossReference", open_pane<PaneKind::CrossReference>},
    {"insert.signatureLine", open_pane<PaneKind::SignatureLine>},
    {"insert.header", open_pane<PaneKind::HeaderAndFooter>},
    {"insert.footer", open_pane<PaneKind::HeaderAndFooter>},
    {"insert.pageNumber", open_pane<PaneKind::HeaderAndFooter>},
    {"insert.coverPage", open_pane<PaneKind::CoverPage>},
    {"insert.textBox", open_pane<PaneKind::TextBox>},
    {"insert.quickParts", open_pane<PaneKind::QuickParts>},
    {"insert.autoText", open_pane<PaneKind::QuickParts>},
    {"insert.docProperty", document_property},
    {"insert.dropCap", drop_cap},
    {"insert.checkBox", insert_check_box},
    {"insert.tab", [](const CommandTarget& t, std::string_view) { insert_reporting(t.editor, "\t"); }},
    // The pane's own buttons are checked: ticking is filling in a form, the symbols are not.
    {"insert.checkBoxOptions", open_pane<PaneKind::CheckBoxOptions>, CommandGate::Looks},
    {"fields.date", field<kDateField>},
    {"fields.time", field<kTimeField>},
    {"fields.page", [](const CommandTarget& t, std::string_view) { insert_page_field(t.editor, t.layout); }},
};

}  // namespace

std::span<const CommandRecord> insert_commands() { return kRecords; }

}  // namespace voru
