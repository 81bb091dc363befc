/*
 * Takes the top-level blocks of another document and puts them in after the caret's block as one
 * undo step. Blocks are first collected as one string of markup, without those that point into
 * other parts and without section properties. The other root's namespace prefixes are then
 * declared on a copy of this body, the text is added there, and the copy replaces the real body
 * only once both have worked. Last, the selection is moved to fit the new block numbers.
 */
#include "voru/editor/objects/inserted_files.hpp"

#include "docx/document/check_boxes.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace voru {

namespace {

// Markup that names something kept in another part of the file it came from: a
// relationship (pictures, links, objects) or a note or comment of its own.
constexpr std::array<std::string_view, 6> kForeignReferences{
    "r:embed=", "r:id=", "r:link=", "<w:footnoteReference ", "<w:endnoteReference ", "<w:commentReference "};

// A plain search through the block's whole markup, so one picture in one cell leaves out the
// entire table.
bool refers_elsewhere(std::string_view xml) {
    for (const std::string_view marker : kForeignReferences)
        if (xml.find(marker) != std::string_view::npos) return true;
    return false;
}

// The start of the next w:sectPr element at or after `from` (not w:sectPrChange).
std::size_t next_section_properties(std::string_view xml, std::size_t from) {
    constexpr std::string_view open = "<w:sectPr";
    for (std::size_t at = xml.find(open, from); at != std::string_view::npos; at = xml.find(open, at + 1)) {
        const std::size_t next = at + open.size();
        if (next < xml.size() && (xml[next] == '>' || xml[next] == '/' || docx::is_xml_space(xml[next]))) return at;
    }
    return std::string_view::npos;
}

// Moves a place that lies in a block past `block` down by `count` blocks.
void shift_after(Place& place, std::size_t block, std::size_t count) {
    // For a place in a cell the table's index is the one that counts. With block 3 and count 2, a
    // place in block 4 moves to 6 and one in block 3 stays.
    std::size_t& outer = place.cell ? place.cell->table : place.pos.block;
    if (outer > block) outer += count;
}

}  // namespace

// Section properties inside a paragraph end a section there, so keeping them would bring the other
// document's section breaks along. The search goes on from the end of the element taken out, not
// from inside it.
std::string without_section_properties(std::string_view xml) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = next_section_properties(xml, 0); at != std::string_view::npos;
         at = next_section_properties(xml, from)) {
        out.append(xml.substr(from, at - from));
        from = docx::element_end(xml, at, "w:sectPr");
    }
    out.append(xml.substr(from));
    return out;
}

void insert_text_from_file(Editor& editor, std::vector<std::uint8_t> bytes) {
    if (!detail::caret_outside_cells(editor) || !may_edit(editor, EditKind::Untracked)) return;
    auto other = docx::Document::open(std::move(bytes));
    if (!other) {
        editor.set_status(std::string(kFileNotRead) + other.error().fmt());
        return;
    }

    std::string text;
    std::size_t left_out = 0;
    for (std::size_t i = 0; i < other->body.blocks.size(); ++i) {
        const std::string xml = other->body.block_xml(i);
        if (refers_elsewhere(xml)) {
            ++left_out;
            continue;
        }
        text.append(without_section_properties(xml));
    }
    // Also reached when each block was left out; no undo step has been opened yet.
    if (text.empty()) {
        editor.set_status(kFileHasNoText);
        return;
    }

    // The blocks keep the prefixes their own root declared; this root declares them too.
    const std::string other_xml = other->body.to_xml();
    const std::vector<docx::DeclaredNamespace> declared = docx::declared_namespaces(other_xml, "w:document");
    const std::vector<std::string> ignorable_words = docx::ignorable_prefixes(other_xml, "w:document");
    std::vector<docx::NamespaceBinding> bindings;
    for (const docx::DeclaredNamespace& binding : declared) bindings.push_back({binding.prefix, binding.uri});
    // Holds views into ignorable_words, which must therefore outlive the call that declares them.
    std::vector<std::string_view> ignorable;
    // A prefix may be listed as ignorable only where it is also declared, so words without a
    // declaration are dropped.
    for (const std::string& word : ignorable_words)
        if (std::ranges::any_of(declared, [&](const auto& binding) { return binding.prefix == word; }))
            ignorable.push_back(word);

    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::size_t block = editor.selection()->focus.pos.block;
    // Work on a copy: a failure in the namespaces or in the replacement below returns with the
    // document's body as it was.
    docx::Body trial = editor.document().body;
    if (block >= trial.blocks.size() || !docx::ensure_body_namespaces(trial, bindings, ignorable)) return;
    const std::size_t before = trial.blocks.size();
    // The caret's block is replaced by itself followed by the new text, which amounts to inserting
    // after it.
    const std::array<std::pair<std::size_t, std::string>, 1> replacement{{{block, trial.block_xml(block) + text}}};
    if (!trial.replace_blocks_xml(replacement)) return;
    // Counted from the result: 10 blocks before and 12 after means 2 were added.
    const std::size_t added = trial.blocks.size() - before;
    edit->body() = std::move(trial);
    // The focus is in the block itself and stays; an anchor further down must move with its text.
    Selection moved = *editor.selection();
    shift_after(moved.anchor, block, added);
    shift_after(moved.focus, block, added);
    editor.place_selection(moved);
    std::optional<std::string> status;
    if (left_out > 0) status = std::to_string(left_out) + " paragraphs with pictures or links were left out.";
    edit->commit(kKeepCaretFormatAndCells, std::move(status));
}

}  // namespace voru
