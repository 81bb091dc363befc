#pragma once
// The words a document shows, read with the document model's own readers: the body and
// its table cells with each note reference's mark and each list paragraph's marker, the
// header and footer of every page with their page numbers, and the text of the notes the
// body refers to. Export tests compare them with the words read back from a PDF.

#include "docx/body/body.hpp"
#include "docx/body/content_controls.hpp"
#include "docx/body/run.hpp"
#include "docx/document/document.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/notes/notes.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/page_fields.hpp"
#include "voru/export/tests/document_words.hpp"
#include "voru/layout/objects/drawing_colours.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/text/list_markers.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru::test {

// What a paragraph shows besides its runs' text.
struct ShownMarks {
    std::map<std::int64_t, std::string> footnotes, endnotes;  // the mark of each note, by id
    std::map<const docx::Block*, std::string> list_markers;
    // The blocks inside each content control, read once, so that their markers are found.
    std::map<const docx::Block*, std::shared_ptr<const docx::Body>> controls;
    std::string own_mark;  // inside a note: the mark its own reference mark shows
};

inline bool is_content_control(const docx::Block& block) {
    return block.element() && block.element()->name == "w:sdt";
}

// Every block of `body` and of its cells and content controls, tables included, in
// document order; the content controls' blocks read into `controls`.
inline void flatten_blocks(std::vector<docx::BlockPtr>& out, const docx::Body& body,
                           std::map<const docx::Block*, std::shared_ptr<const docx::Body>>& controls) {
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const docx::BlockPtr& block = body.blocks[i];
        out.push_back(block);
        if (is_content_control(*block)) {
            if (auto inner = docx::content_control_body(body.block_xml(i))) {
                auto& read = controls[block.get()] = std::make_shared<const docx::Body>(*std::move(inner));
                flatten_blocks(out, *read, controls);
            }
            continue;
        }
        const docx::ElementBlock* element = block->element();
        if (!element || !element->table) continue;
        for (const docx::TableRow& row : element->table->rows)
            for (const docx::TableCell& cell : row.cells) flatten_blocks(out, cell.body, controls);
    }
}

// The mark a note reference shows, or a note's own mark; a space for any other object.
inline std::string note_mark_text(const std::string& raw, const ShownMarks& marks) {
    const auto mark_of = [](const std::map<std::int64_t, std::string>& by_id, const std::vector<docx::NoteRef>& refs) {
        std::string text;
        for (const docx::NoteRef& ref : refs) {
            if (ref.custom_mark) {
                text += *ref.custom_mark;
            } else if (const auto found = by_id.find(ref.id); found != by_id.end()) {
                text += found->second;
            }
        }
        // Set smaller and raised, a mark reads back as a word of its own.
        return " " + text + " ";
    };
    if (raw.find("<w:footnoteReference") != std::string::npos)
        return mark_of(marks.footnotes, docx::note_refs(raw, docx::NoteKind::Footnote));
    if (raw.find("<w:endnoteReference") != std::string::npos)
        return mark_of(marks.endnotes, docx::note_refs(raw, docx::NoteKind::Endnote));
    if (raw.find("<w:footnoteRef") != std::string::npos || raw.find("<w:endnoteRef") != std::string::npos)
        return marks.own_mark;
    return " ";
}

inline void append_visible_words(std::vector<std::string>& words, const docx::Body& body, const ShownMarks& marks);

// The text a raw run shows: a note reference its note's mark, a note's own mark the
// note's, a text box the words of its first content (any other is a fallback copy of
// it); a picture none.
inline std::string raw_run_text(const std::string& raw, const std::string& text, const ShownMarks& marks) {
    if (!docx::is_labelled_object(raw) && raw.find("<w:footnoteRef") == std::string::npos &&
        raw.find("<w:endnoteRef") == std::string::npos)
        return text;
    if (const auto content = find_element_text(raw, "w:txbxContent")) {
        const auto body =
            docx::Body::parse(docx::fragment_document(docx::element_inner_text(*content, "w:txbxContent")));
        std::vector<std::string> words;
        if (body) append_visible_words(words, *body, marks);
        std::string shown = " ";
        for (const std::string& word : words) shown += word + " ";
        return shown;
    }
    return note_mark_text(raw, marks);
}

inline void append_visible_words(std::vector<std::string>& words, const docx::Body& body, const ShownMarks& marks) {
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const docx::BlockPtr& block = body.blocks[i];
        const docx::ElementBlock* element = block->element();
        if (element && element->table) {
            for (const docx::TableRow& row : element->table->rows)
                for (const docx::TableCell& cell : row.cells) append_visible_words(words, cell.body, marks);
            continue;
        }
        if (is_content_control(*block)) {
            if (const auto read = marks.controls.find(block.get()); read != marks.controls.end()) {
                append_visible_words(words, *read->second, marks);
            } else if (const auto inner = docx::content_control_body(body.block_xml(i))) {
                append_visible_words(words, *inner, marks);
            }
            continue;
        }
        std::string text;
        if (const auto marker = marks.list_markers.find(block.get()); marker != marks.list_markers.end())
            text = marker->second + " ";
        // A paragraph the model keeps as written (one holding alternate content, such as
        // a text box) still shows its runs.
        const std::vector<docx::Run>* runs = nullptr;
        if (const docx::Paragraph* paragraph = block->paragraph()) runs = &paragraph->runs;
        if (element && element->name == "w:p") runs = &element->runs;
        if (runs) {
            // The export shows the text as if every change were accepted.
            // Marks of references side by side read back as one word.
            bool after_mark = false;
            for (const docx::Run& run : *runs) {
                if (run.wrapper && docx::is_deletion_wrapper(*run.wrapper)) continue;
                std::string shown = run.raw ? raw_run_text(std::string(*run.raw), run.text, marks) : run.text;
                const bool mark = run.raw && run.raw->find("Reference") != std::string::npos && !shown.empty();
                if (mark && after_mark && text.ends_with(' ')) {
                    text.pop_back();
                    shown.erase(0, 1);
                }
                after_mark = mark;
                text += shown;
            }
        } else {
            text += docx::block_text(*block);
        }
        for (std::string& word : words_of(text)) words.push_back(std::move(word));
    }
}

inline std::map<std::int64_t, std::string> marks_by_id(const docx::Document& document, docx::NoteKind kind) {
    std::map<std::int64_t, std::string> by_id;
    for (docx::NoteMark& mark : docx::note_marks(document, kind)) by_id.emplace(mark.id, std::move(mark.text));
    return by_id;
}

// The words of the body, its cells and the notes its references show.
inline std::vector<std::string> body_and_note_words(const docx::Document& document) {
    ShownMarks marks{marks_by_id(document, docx::NoteKind::Footnote), marks_by_id(document, docx::NoteKind::Endnote),
                     {}, {}, {}};
    std::vector<docx::BlockPtr> flat;
    flatten_blocks(flat, document.body, marks.controls);
    const std::vector<std::optional<ListMarker>> markers =
        compute_list_markers(docx::numbering(document.package), document.styles, flat);
    for (std::size_t i = 0; i < flat.size(); ++i)
        if (markers[i]) marks.list_markers.emplace(flat[i].get(), markers[i]->text);

    std::vector<std::string> words;
    append_visible_words(words, document.body, marks);
    for (const docx::NoteKind kind : {docx::NoteKind::Footnote, docx::NoteKind::Endnote}) {
        const auto& shown = kind == docx::NoteKind::Footnote ? marks.footnotes : marks.endnotes;
        const std::string_view element = kind == docx::NoteKind::Footnote ? "w:footnote" : "w:endnote";
        for (const docx::Note& note : docx::notes(document, kind)) {
            const auto mark = shown.find(note.id);
            if (mark == shown.end()) continue;
            const auto body =
                docx::Body::parse(docx::fragment_document(docx::element_inner_text(note.xml, element)));
            if (!body) continue;
            ShownMarks in_note;
            in_note.own_mark = mark->second;
            append_visible_words(words, *body, in_note);
        }
    }
    return words;
}

// The words of the header rows that frames draw again at their tops, where the table
// they continue repeats them.
inline std::vector<std::string> repeated_header_words(const docx::Document& document,
                                                      std::span<const PageFrame> frames,
                                                      std::span<const BlockLayout> blocks) {
    std::vector<std::string> words;
    for (const PageFrame& frame : frames) {
        if (!(frame.repeated_header > 0) || frame.start_block >= blocks.size()) continue;
        const BlockLayout& block = blocks[frame.start_block];
        const docx::ElementBlock* element = document.body.blocks[frame.start_block]->element();
        if (!block.table() || !element || !element->table) continue;
        for (std::size_t r = 0; r < block.table()->header_rows && r < element->table->rows.size(); ++r)
            for (const docx::TableCell& cell : element->table->rows[r].cells)
                append_visible_words(words, cell.body, ShownMarks{});
    }
    return words;
}

// The words of the header and footer each page shows, with its page numbers filled in.
inline std::vector<std::string> header_footer_words(const docx::Document& document,
                                                    std::span<const std::optional<PageNumberInfo>> pages) {
    const HeaderFooterSources sources = header_footer_sources(document);
    std::vector<std::string> words;
    for (const std::optional<PageNumberInfo>& page : pages) {
        if (!page) continue;
        const PageHeaderFooter parts = page_header_footer(sources, *page);
        for (const std::optional<std::string>& id : {parts.header, parts.footer}) {
            if (!id) continue;
            std::optional<docx::Body> body = docx::header_footer_body(document.package, *id);
            if (!body) continue;
            docx::fill_page_fields(*body, page_field_numbers(*page));
            append_visible_words(words, *body, {});
        }
    }
    return words;
}

}  // namespace voru::test
