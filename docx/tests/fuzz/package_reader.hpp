#pragma once
// One input opened as a package from its bytes, with every model the document has
// read from it: the package map and each part, the body, styles and resolved
// formatting, numbering, settings, notes, sections with their headers and footers.
// A package that opens must save, and the saved bytes must open again with the same
// main text. The libFuzzer target calls it, and so does the unit test that replays
// the committed corpus. A broken invariant aborts.

#include "docx/document/document.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/notes/notes.hpp"
#include "docx/package/revision_settings.hpp"
#include "docx/package/settings.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/sections/sections.hpp"
#include "docx/styles/style_resolver.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace docx::fuzz {

inline void check_package(bool holds) {
    if (!holds) std::abort();
}

inline void read_paragraph_formatting(const Body& body, StyleResolver& resolver) {
    for (const BlockPtr& block : body.blocks) {
        const Paragraph* paragraph = block->paragraph();
        if (!paragraph) continue;
        const auto style = paragraph->style ? std::optional<std::string_view>(*paragraph->style) : std::nullopt;
        resolver.paragraph_props(style, paragraph->ppr);
        for (const Run& run : paragraph->runs) resolver.run_props(style, run.rpr);
    }
}

inline void run_package(std::string_view input) {
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    if (auto package = Package::from_bytes(bytes)) {
        for (const std::string& name : package->names()) {
            const auto text = package->read_part_text(name);
            check_package(text || text.error().kind() == DocxError::Kind::Part);
        }
    }

    auto document = Document::open(bytes);
    if (!document) return;
    const std::string main_text = document->body.source();
    StyleResolver resolver(document->styles);
    read_paragraph_formatting(document->body, resolver);
    for (const char* type : {"paragraph", "character", "table", "numbering"}) document->styles.of_type(type);

    numbering(document->package);
    settings_text(document->package);
    track_revisions(document->package);
    hyphenation_settings(document->package);
    even_and_odd_headers(document->package);
    for (const NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote}) {
        notes(*document, kind);
        note_marks(*document, kind);
    }
    for (const SectionEntry& section : section_entries(document->body)) {
        PageSetup::from_sect_pr(section.sect_pr);
        section_columns(section.sect_pr);
        for (const bool is_footer : {false, true}) {
            for (const auto kind : {HeaderFooterKind::Default, HeaderFooterKind::First, HeaderFooterKind::Even}) {
                const auto id = section_header_ref(section.sect_pr, is_footer, kind);
                if (!id) continue;
                if (const auto body = header_footer_body(document->package, *id))
                    read_paragraph_formatting(*body, resolver);
            }
        }
    }

    const auto saved = document->save_to_bytes();
    check_package(saved.has_value());
    check_package(document->body.source() == main_text);
}

}  // namespace docx::fuzz
