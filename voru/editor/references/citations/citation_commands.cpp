/*
 * Changes the citation style stored with the document's sources and writes or refreshes the
 * bibliography. A style change edits the text of the sources root's start tag, writes the part
 * back and then refreshes the body from it, so the write has to come first. Inserting a
 * bibliography makes sure of the styles, builds the whole block as XML from the sources and the
 * cited tags, and splices it in before the caret's block. The three editing commands work inside a
 * transaction covering body and parts, and finish with a commit.
 */
#include "voru/editor/references/citations/citation_commands.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/references/bibliography.hpp"
#include "docx/references/citations.hpp"
#include "docx/references/field_blocks.hpp"
#include "docx/references/reference_styles.hpp"
#include "docx/references/sources.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace voru {

namespace {

constexpr std::string_view kOuterOpen =
    R"(<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Bibliographies"/><w:docPartUnique/></w:docPartObj>)"
    R"(</w:sdtPr><w:sdtContent>)";
constexpr std::string_view kInnerOpen = R"(<w:sdt><w:sdtPr><w:bibliography/></w:sdtPr><w:sdtContent>)";
// Closes the inner control and then the outer one, so it must follow both opening strings.
constexpr std::string_view kClose = R"(</w:sdtContent></w:sdt></w:sdtContent></w:sdt>)";

// Unclosed is kept apart from Absent because an absent attribute is inserted, while an unclosed
// one makes the whole change stop.
enum class Presence : std::uint8_t { Absent, Present, Unclosed };

struct AttributeValue {
    Presence presence = Presence::Absent;
    std::size_t start = 0;  // the value's text between its quotes
    std::size_t end = 0;
};

// Attribute `name` of a start tag, with either quote and white space around the
// equals sign, so that a value written either way is replaced rather than written a
// second time (a repeated attribute would make the part unreadable).
AttributeValue find_attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // White space must come before the name, so a match at the tail of a longer attribute name
        // is passed over. The check for the equals sign below does the same for a name that merely
        // begins this way.
        if (at == 0 || !docx::is_xml_space(tag[at - 1])) continue;
        std::size_t next = at + name.size();
        while (next < tag.size() && docx::is_xml_space(tag[next])) ++next;
        if (next == tag.size() || tag[next] != '=') continue;
        ++next;
        while (next < tag.size() && docx::is_xml_space(tag[next])) ++next;
        if (next == tag.size() || (tag[next] != '"' && tag[next] != '\'')) continue;
        // Only the quote character that opened the value closes it, so a value in single quotes
        // may contain a double quote.
        const std::size_t close = tag.find(tag[next], next + 1);
        if (close == std::string_view::npos) return {Presence::Unclosed};
        return {Presence::Present, next + 1, close};
    }
    return {};
}

// Callers leave this out for kNoHeading, which would otherwise fall through to "Bibliography".
std::string heading_paragraph(std::uint8_t choice) {
    const std::string_view text = choice == kHeadingReferences   ? "References"
                                  : choice == kHeadingWorksCited ? "Works Cited"
                                                                 : "Bibliography";
    std::string xml = R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr>)";
    xml.append(docx::text_run_xml(text, "")).append("</w:p>");
    return xml;
}

}  // namespace

std::optional<std::string> with_citation_style(std::string_view start_tag, docx::CitationStyle style) {
    const docx::CitationStyleAttributes values = docx::citation_style_attributes(style);
    const std::array<std::pair<std::string_view, std::string_view>, 3> attributes{{
        {"SelectedStyle", values.selected_style},
        {"StyleName", values.style_name},
        {"Version", values.version},
    }};
    // The edits go to a copy, so giving up halfway at an unclosed value leaves the caller's text
    // as it was.
    std::string tag(start_tag);
    for (const auto& [name, value] : attributes) {
        const std::string escaped = docx::escape_xml_attribute(value);
        const AttributeValue found = find_attribute(tag, name);
        if (found.presence == Presence::Unclosed) return std::nullopt;
        if (found.presence == Presence::Present) {
            // Only the text between the quotes is exchanged; the offsets are used at once, since
            // the next change to the tag would make them stale.
            tag.replace(found.start, found.end - found.start, escaped);
            continue;
        }
        // Starts after the "<" and stops at white space, a slash or the end. For "<b:Sources/"
        // that is index 10, so the attribute lands before the slash. Each missing attribute goes
        // to this same spot, so three missing ones end up in the order Version, StyleName,
        // SelectedStyle.
        std::size_t name_end = 1;
        while (name_end < tag.size() && tag[name_end] != '/' && !docx::is_xml_space(tag[name_end])) ++name_end;
        tag.insert(name_end, " " + std::string(name) + "=\"" + escaped + "\"");
    }
    return tag;
}

void set_citation_style(Editor& editor, docx::CitationStyle style) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    std::string text = docx::sources_xml_or_new(editor.document().package);
    // The root and its tag are worked out before the transaction begins, so an unreadable part
    // ends the command with no edit started.
    const auto root = docx::find_sources_root(text);
    if (!root) return;
    const std::size_t gt = text.find('>', root->start);
    if (gt == std::string::npos) return;
    const auto tag = with_citation_style(std::string_view(text).substr(root->start, gt - root->start), style);
    if (!tag) return;
    text.replace(root->start, gt - root->start, *tag);

    // The sources part changes with the body, so that undo brings back the old style
    // together with the citations written in it.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    if (auto written = docx::write_sources_xml(edit->document().package, text); !written) {
        editor.set_status(written.error());
        return;
    }
    edit->parts_changed();
    const std::expected<bool, std::string> updated = docx::update_citations_and_bibliography(edit->document());
    // The commit is made whether or not the refresh succeeded; a failure passes its error along
    // with it.
    edit->commit(kKeepCaretFormatAndCells,
                 updated ? std::nullopt : std::optional(updated.error()));
}

void update_bibliography(Editor& editor) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    const std::expected<bool, std::string> updated = docx::update_citations_and_bibliography(edit->document());
    edit->commit(kKeepCaretFormatAndCells,
                 updated ? std::nullopt : std::optional(updated.error()));
}

void insert_bibliography(Editor& editor, std::uint8_t heading_choice) {
    // Taken before the insertion, because the new blocks change the block indices.
    const std::size_t target = caret_top_block(editor);
    // The Bibliography style, and Heading 1 for a heading, may be added to the styles part.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Document& document = edit->document();
    std::vector<std::string> styles = {"Bibliography"};
    if (heading_choice != kNoHeading) styles.emplace_back("Heading1");
    const docx::ReferenceStyles own_styles = docx::ensure_reference_styles(document, styles);
    edit->parts_changed();

    // The cited tags are read from the body as it stands before the new block goes in.
    const std::vector<std::string> cited = docx::cited_source_tags(document.body.to_xml());
    std::vector<docx::Source> sources = docx::sources(document.package);
    const docx::CitationStyle style = docx::citation_style(document.package);
    // For IEEE a source without a citation is dropped: with sources A, B and C and citations of C
    // and A, B goes. Other styles keep the full list.
    if (style == docx::CitationStyle::IEEE)
        std::erase_if(sources,
                      [&](const docx::Source& source) { return std::ranges::find(cited, source.tag) == cited.end(); });
    const auto paragraphs = docx::bibliography_paragraphs(sources, style, cited);
    const docx::FieldBlockParagraph fallback{{}, docx::text_run_xml(docx::kNoSources, {})};

    std::string xml(kOuterOpen);
    // The heading sits inside the outer control but before the inner one, which keeps it out of
    // the BIBLIOGRAPHY field.
    if (heading_choice != kNoHeading) xml.append(heading_paragraph(heading_choice));
    xml.append(kInnerOpen);
    xml.append(docx::field_block_xml("BIBLIOGRAPHY", paragraphs, fallback, false, {}));
    xml.append(kClose);

    const std::size_t before = document.body.blocks.size();
    if (!docx::insert_xml_at_body_child(document.body, target, own_styles.restyled(xml))) {
        editor.set_status(kNoSourcesToList);
        return;
    }
    // The block went in before the caret's own, so the selection has to move by as many blocks as
    // were added: growth from 5 to 6 shifts it by 1.
    editor.shift_selection(target, document.body.blocks.size() - before);
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
