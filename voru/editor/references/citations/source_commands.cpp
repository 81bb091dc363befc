/*
 * Adds, cites and deletes bibliography sources. Adding and deleting rewrite the sources part and
 * leave the body's citations as they are. Citing looks the source up, formats its citation in the
 * document's style, wraps it in a CITATION field and puts that at the caret. In the IEEE style a
 * refresh of the whole document follows, after which the caret has to be found again because the
 * text around it may have changed length.
 */
#include "voru/editor/references/citations/source_commands.hpp"

#include "docx/fields/field_instructions.hpp"
#include "docx/references/bibliography.hpp"
#include "docx/references/sources_part.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/objects/inserted_fields.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace voru {

namespace {

// The citation's language switch: the result reads in the English of the styles.
constexpr std::string_view kCitationLanguage = " \\l 3081";

// A tag as the field names it: without white space, so that it stays one word.
std::string tag_without_white_space(std::string_view tag) {
    std::string word;
    for (std::size_t at = 0; at < tag.size();) {
        const std::size_t start = at;
        // Reading a character moves `at` past its bytes, so the piece from `start` to `at` is one
        // whole character, even when it takes several bytes. "Smith 20" becomes "Smith20".
        if (!docx::is_white_space(docx::next_char_or_replacement(tag, at))) word.append(tag.substr(start, at - start));
    }
    return word;
}

std::string citation_instruction(std::string_view tag, std::string_view page) {
    std::string instruction = "CITATION " + tag_without_white_space(tag);
    // A page of white space alone counts as no page and adds no switch.
    if (!docx::trim_white_space(page).empty()) instruction += " \\p " + docx::quote_field_argument(page);
    return instruction.append(kCitationLanguage);
}

// The citation content control: the field's start, its result as the pieces' runs, its end.
std::string citation_xml(std::string_view instruction, std::span<const docx::CitationPiece> pieces) {
    std::string xml = R"(<w:sdt><w:sdtPr><w:citation/></w:sdtPr><w:sdtContent>)"
                      R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> )";
    // The instruction holds the tag and page as given, so characters such as "&" must be escaped
    // to keep the XML well formed.
    xml.append(docx::escape_xml_text(instruction));
    xml.append(R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)");
    xml.append(docx::italic_pieces_runs(pieces, ""));
    xml.append(R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:sdtContent></w:sdt>)");
    return xml;
}

// The source's number in the order of first citation, counting this new citation last.
std::size_t citation_number(const Editor& editor, std::span<const docx::Source> sources, const std::string& tag) {
    std::vector<std::string> cited = docx::cited_source_tags(editor.document().body.to_xml());
    // With A and B cited so far, a new source C gets 3, while citing A again keeps 1. This number
    // is provisional: the new citation may stand before others, which the later refresh settles.
    cited.push_back(tag);
    const docx::CitationNumbers numbers = docx::citation_numbers(sources, cited);
    const auto number = numbers.find(tag);
    return number == numbers.end() ? 1 : number->second;
}

}  // namespace

bool add_source(Editor& editor, const docx::Source& source) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return false;
    if (auto saved = docx::save_source(edit->document().package, source); !saved) {
        editor.set_status(saved.error());
        return false;
    }
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
    return true;
}

void cite_source(Editor& editor, std::string_view tag, std::string_view page) {
    // The caret arithmetic below addresses paragraphs of the body itself, without a cell, and
    // relies on this check.
    if (!detail::caret_outside_cells(editor)) return;
    const std::vector<docx::Source> sources = docx::sources(editor.document().package);
    const auto source = std::ranges::find(sources, tag, &docx::Source::tag);
    if (source == sources.end()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const docx::CitationStyle style = docx::citation_style(editor.document().package);
    // Counted before the runs go in, since the helper adds the new tag itself and must not find it
    // in the body already.
    const std::size_t number = citation_number(editor, sources, source->tag);
    const std::vector<docx::CitationPiece> pieces = docx::format_citation(*source, style, number, page);
    if (const std::optional<Place> caret =
            put_runs_at_focus(*edit, citation_xml(citation_instruction(source->tag, page), pieces)))
        editor.select(Selection{*caret, *caret});
    if (style != docx::CitationStyle::IEEE) {
        edit->commit(kKeepCaretFormatAndCells);
        return;
    }
    // Numbers follow the order of first citation, so a citation put before others
    // renumbers them; the caret stays after the new citation.
    const Place caret = editor.selection()->focus;
    // The caret is remembered by its distance from the paragraph's end, because renumbering can
    // change the length of the citation before it. With 20 characters and the caret at 12 this is
    // 8; if the new "[10]" becomes "[2]", the length is 19 and the caret lands at 11.
    const std::size_t after =
        paragraph_chars(editor.document().body, std::nullopt, caret.pos.block).size() - caret.pos.at;
    if (auto updated = docx::update_citations_and_bibliography(edit->document()); !updated) {
        editor.set_status(updated.error());
        return;
    }
    const std::size_t length = paragraph_chars(editor.document().body, std::nullopt, caret.pos.block).size();
    // The lower of the two keeps the unsigned subtraction from wrapping when the paragraph is now
    // shorter than the remembered distance; the caret then goes to its start.
    const Place moved{std::nullopt, {caret.pos.block, length - std::min(after, length)}};
    editor.place_selection(Selection{moved, moved});
    edit->commit(kKeepCaretFormatAndCells);
}

void delete_source(Editor& editor, std::string_view tag) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    std::string text = docx::sources_xml_or_new(editor.document().package);
    const std::optional<docx::SourcesIndex> index = docx::source_tags(text);
    // An unreadable part or an unknown tag ends the command before anything is written or
    // committed.
    if (!index) return;
    const auto entry = std::ranges::find(index->entries, tag, &docx::SourceTagSpan::tag);
    if (entry == index->entries.end()) return;
    // Removes just the entry's own span of text, leaving the rest of the part as it was written.
    text.erase(entry->start, entry->end - entry->start);
    if (auto written = docx::write_sources_xml(edit->document().package, text); !written) {
        editor.set_status(written.error());
        return;
    }
    // Reached only after the write succeeded, so a refused write announces no change.
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
