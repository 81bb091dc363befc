/*
 * Inserts, deletes and finds notes, each made of two halves: the note's XML in a package part and
 * a run in the body that refers to it by id. Both kinds share the code and differ by a table of
 * names chosen by kind. Inserting prepares the styles, the part's text and a changed copy of the
 * block list, then writes the part before the body takes the copy over. Deleting also writes the
 * part before it touches the body. Moving between notes changes no content: it collects the
 * reference runs and jumps the caret.
 */
#include "voru/editor/pages/note_commands.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/settings.hpp"
#include "docx/review/comments.hpp"
#include "docx/styles/style_ids.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace voru {

namespace {

// The strings in which the two kinds differ. Names with the w: prefix are pasted straight into
// XML. The members are views, so they must refer to text that outlives them, as the literals below
// do.
struct KindWords {
    // Must stay in lower case: insert_note builds style names such as "footnote text" from it, and
    // resolve_style compares them with lowered names.
    std::string_view word;
    std::string_view file_name;
    std::string_view root_local_name;
    std::string_view root;
    std::string_view note;
    // The element in the body's run that carries the note's id.
    std::string_view reference;
    // The element in the note's own first paragraph that shows the note's number there.
    std::string_view own_mark;
    std::string_view content_type;
    std::string_view text_style;
    std::string_view reference_style;
    std::string_view no_notes;
};

const KindWords& words_of(docx::NoteKind kind) {
    // Static, so that the returned reference stays valid. The values are matched to the members by
    // position and share one type, so a swapped pair would still compile; a new member needs its
    // value at the same place in both tables.
    static constexpr KindWords footnote{
        "footnote",
        "footnotes.xml",
        "footnotes",
        "w:footnotes",
        "w:footnote",
        "w:footnoteReference",
        "w:footnoteRef",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
        "FootnoteText",
        "FootnoteReference",
        "This document has no footnotes.",
    };
    static constexpr KindWords endnote{
        "endnote",
        "endnotes.xml",
        "endnotes",
        "w:endnotes",
        "w:endnote",
        "w:endnoteReference",
        "w:endnoteRef",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml",
        "EndnoteText",
        "EndnoteReference",
        "This document has no endnotes.",
    };
    return kind == docx::NoteKind::Footnote ? footnote : endnote;
}

// Changes only A to Z; bytes of other letters stay as they are, whatever the locale.
std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The id, decoded, of the first style named `name` (letter case aside), else `id`
// when the styles text has a style of that id; none when neither is there.
std::optional<std::string> resolve_style(const docx::Document& document, std::string_view styles_text,
                                         std::string_view name, std::string_view id) {
    // The name goes before the id because a document may give a built-in style another id: a style
    // named "Footnote Text" with id "Fn1" yields "Fn1". The id is decoded because note_xml escapes
    // it again, and an ampersand would otherwise be escaped twice.
    for (const docx::Style& style : document.styles.styles)
        if (ascii_lower(style.name) == name) return docx::decode_attribute_value(style.id);
    if (docx::has_style_id(styles_text, id)) return std::string(id);
    return std::nullopt;
}

// The text of a notes part holding just the two separator notes, ids -1 and 0, which leaves 1 as
// the first ordinary id. It ends with the root's closing tag, the point where insert_note puts the
// new note.
std::string new_notes_part(const KindWords& words) {
    const std::string note(words.note);
    const std::string spacing = R"(<w:p><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr><w:r>)";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<";
    text.append(words.root)
        .append(R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")")
        .append(R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)");
    text.append("<" + note + R"( w:type="separator" w:id="-1">)" + spacing + "<w:separator/></w:r></w:p></" + note +
                ">");
    text.append("<" + note + R"( w:type="continuationSeparator" w:id="0">)" + spacing +
                "<w:continuationSeparator/></w:r></w:p></" + note + ">");
    text.append("</").append(words.root).append(">");
    return text;
}

// One w:p for each line of `text`, all with the note text style when there is one. `rpr` is
// finished XML and is pasted as it stands, while the style id is escaped here.
std::string note_xml(const KindWords& words, std::int64_t id, const std::optional<std::string>& text_style,
                     std::string_view rpr, std::string_view text) {
    std::string ppr;
    if (text_style) ppr = R"(<w:pPr><w:pStyle w:val=")" + docx::escape_xml_attribute(*text_style) + R"("/></w:pPr>)";
    std::string note = "<" + std::string(words.note) + R"( w:id=")" + std::to_string(id) + R"(">)";
    bool first = true;
    // Leaves only after the piece behind the last LF, so empty text still gives one paragraph with
    // the mark. "a", an empty line and "b" give three paragraphs, the middle one without a text
    // run.
    for (std::size_t from = 0;;) {
        const std::size_t lf = text.find('\n', from);
        const std::string_view line =
            text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        note.append("<w:p>").append(ppr);
        if (first) {
            note.append("<w:r>").append(rpr).append("<").append(words.own_mark).append("/></w:r>");
            // Separates the mark from the text; without xml:space the lone blank could be dropped
            // as insignificant white space.
            note.append(R"(<w:r><w:t xml:space="preserve"> </w:t></w:r>)");
            first = false;
        }
        if (!line.empty()) note.append(docx::text_run_xml(line, ""));
        note.append("</w:p>");
        if (lf == std::string_view::npos) break;
        from = lf + 1;
    }
    note.append("</").append(words.note).append(">");
    return note;
}

// Lists the separator notes in the settings after a new notes part was made; a
// document without a readable settings part is left as it is. The sentence of a
// settings part that could not be written; none otherwise.
std::optional<std::string> add_separator_settings(docx::Package& package, docx::NoteKind kind) {
    const std::string type = docx::settings_relationship_type();
    const auto name = docx::related_part_name(package, type);
    if (!name) return std::nullopt;
    const auto text = package.read_part_text(*name);
    if (!text) return std::nullopt;
    const std::string updated = docx::add_note_separators(*text, kind);
    // Nothing to add, so the part is not written again.
    if (updated == *text) return std::nullopt;
    if (auto written =
            docx::write_related_part(package, type, "settings.xml", docx::settings_content_type, updated, "settings");
        !written)
        return written.error();
    return std::nullopt;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> note_reference_positions(const Editor& editor, docx::NoteKind kind) {
    // The opening bracket ties the match to a tag: a run that merely uses the style id
    // "FootnoteReference" in its properties does not count.
    const std::string needle = "<" + std::string(words_of(kind).reference);
    std::vector<std::pair<std::size_t, std::size_t>> positions;
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (const docx::RawRun& run : docx::raw_runs_with_offsets(blocks, i))
            if (run.xml.find(needle) != std::string_view::npos) positions.emplace_back(i, run.offset);
    return positions;
}

void insert_note(Editor& editor, docx::NoteKind kind, std::string_view text) {
    if (!editor.selection()) {
        editor.clear_status();
        return;
    }
    if (!may_edit(editor, EditKind::Untracked)) return;
    const Place end = editor.selection()->end();
    // The focus and the end can be different ends of the selection, so both are tested for a table
    // cell.
    if (editor.selection()->focus.cell || end.cell) {
        editor.set_status(kNoteInTableCell);
        return;
    }
    // The notes, styles and settings parts change with the body, so that undo takes
    // the note away with its reference.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Document& document = edit->document();
    const std::size_t block = end.pos.block;
    if (block >= document.body.blocks.size() || !document.body.blocks[block]->paragraph()) {
        editor.set_status(kNoteNotEditable);
        return;
    }
    const KindWords& words = words_of(kind);

    docx::define_builtin_styles(document, {std::string(words.text_style), std::string(words.reference_style)});
    // Read after the built-in styles were defined, so that resolve_style can also find those just
    // added.
    const std::string styles_text = docx::styles_xml(document);
    const std::string word(words.word);
    const auto text_style = resolve_style(document, styles_text, word + " text", words.text_style);
    const auto reference_style = resolve_style(document, styles_text, word + " reference", words.reference_style);

    const std::string type = docx::note_relationship_type(kind);
    std::string part_text = docx::related_part_text(document.package, type);
    // An empty text is taken to mean that there is no notes part yet; this also decides below
    // whether the separator settings are added.
    const bool new_part = part_text.empty();
    if (new_part) part_text = new_notes_part(words);
    // Without the root's closing tag the note could not be stored, and its reference
    // would point at nothing.
    const std::string close = "</" + std::string(words.root) + ">";
    // The last closing tag, so the note becomes the root's last child. The offset stays good until
    // the insertion because part_text is not changed in between.
    const std::size_t close_at = part_text.rfind(close);
    if (close_at == std::string::npos) {
        editor.set_status(kNoteNotEditable);
        return;
    }

    // The body's references count as well as the part's notes. If the part goes up to 3 but a
    // reference names 7, the new id is 8; taking 4, and later 7, would tie that old reference to a
    // new note.
    std::optional<std::int64_t> largest = docx::largest_note_id(part_text, kind);
    for (const docx::NoteRef& ref : docx::note_refs(document.body.to_xml(), kind))
        if (!largest || ref.id > *largest) largest = ref.id;
    // The largest value has no successor, and adding 1 would overflow.
    if (largest == std::numeric_limits<std::int64_t>::max()) {
        editor.set_status(kNoteNotEditable);
        return;
    }
    // With no ids, or only the separators' -1 and 0, numbering starts at 1.
    const std::int64_t id = !largest || *largest < 1 ? 1 : *largest + 1;
    const std::string id_text = std::to_string(id);

    const std::string rpr = docx::note_reference_rpr(reference_style);
    const std::string reference_run =
        "<w:r>" + rpr + "<" + std::string(words.reference) + R"( w:id=")" + id_text + R"("/></w:r>)";
    // The reference goes into a copy of the block list, taken over once the note is
    // stored: a part that cannot be written leaves no reference behind.
    std::vector<docx::BlockPtr> blocks = document.body.blocks;
    if (!docx::Body::insert_run_xml(blocks, block, end.pos.at, reference_run)) {
        editor.set_status(kNoteNotEditable);
        return;
    }
    part_text.insert(close_at, note_xml(words, id, text_style, rpr, text));
    if (auto written = docx::write_related_part(document.package, type, words.file_name, words.content_type, part_text,
                                                words.root_local_name);
        !written) {
        editor.set_status(written.error());
        return;
    }
    document.body.blocks = std::move(blocks);
    std::optional<std::string> problem;
    // A failure here does not stop the command, since the note and its reference are already in
    // place; its sentence goes along with the commit.
    if (new_part) problem = add_separator_settings(document.package, kind);

    // The reference takes up as many characters in the paragraph as its id has digits: id 12
    // inserted at offset 5 puts the caret at 7.
    const Place caret{std::nullopt, {block, end.pos.at + id_text.size()}};
    edit->parts_changed();
    edit->commit(editor.normalize_selection(Selection{caret, caret}), std::move(problem));
}

void delete_note(Editor& editor, docx::NoteKind kind, std::int64_t id) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Document& document = edit->document();
    const KindWords& words = words_of(kind);
    const std::string type = docx::note_relationship_type(kind);
    // A failed write returns while the body still has its references. When no changed text comes
    // back, the part is left alone and the body is still searched for references to the id.
    if (const auto part_text = docx::without_note(docx::related_part_text(document.package, type), kind, id)) {
        if (auto written = docx::write_related_part(document.package, type, words.file_name, words.content_type,
                                                    *part_text, words.root_local_name);
            !written) {
            editor.set_status(written.error());
            return;
        }
        edit->parts_changed();
    }
    const std::string body = document.body.to_xml();
    const std::string without = docx::without_note_references(body, kind, id);
    if (without != body && document.body.adopt_xml(without)) {
        edit->parts_changed();
        edit->commit();
    }
}

void go_to_note(Editor& editor, docx::NoteKind kind, bool forward) {
    auto positions = note_reference_positions(editor, kind);
    if (positions.empty()) {
        editor.set_status(std::string(words_of(kind).no_notes));
        return;
    }
    // The binary searches below need ascending order by block, then offset.
    std::ranges::sort(positions);
    // The wrap-around target, kept when no reference lies beyond the caret in the chosen
    // direction.
    std::pair<std::size_t, std::size_t> target = forward ? positions.front() : positions.back();
    if (editor.selection()) {
        const std::pair key{caret_top_block(editor), editor.selection()->focus.pos.at};
        // Both searches skip a reference exactly at the caret, so repeated calls move on. With
        // references at (2,5), (4,0) and (9,3) and the caret at (4,0), forward gives (9,3) and
        // backward (2,5); forward from (9,3) wraps to (2,5).
        if (forward) {
            if (const auto next = std::ranges::upper_bound(positions, key); next != positions.end()) target = *next;
        } else if (const auto next = std::ranges::lower_bound(positions, key); next != positions.begin()) {
            target = *std::prev(next);
        }
    }
    jump_caret(editor, Place{std::nullopt, {target.first, target.second}});
}

}  // namespace voru
