#include "voru/panes/search/search_actions.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/review/tracked_changes.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/review/text_replacement.hpp"

#include <algorithm>
#include <iterator>
#include <string>

namespace voru {

namespace {

Place match_place(const FindMatch& match, std::size_t offset) {
    return {match.paragraph.cell, Pos{match.paragraph.block, offset}};
}

// Whether the selection covers exactly this match.
bool selects(const Editor& editor, const FindMatch& match) {
    if (!editor.selection()) return false;
    return editor.selection()->start() == match_place(match, match.start) &&
           editor.selection()->end() == match_place(match, match.start + match.length);
}

// Text shown by a field, a hyperlink or another structure kept whole is not replaced:
// deleting any of it would delete the structure, its instruction or target included.
constexpr std::string_view kWhyStructureTextKept = ", which can't be replaced here";

// How a clause saying what Replace all left begins: "1 more is" or "N more are".
std::string more_are(std::size_t count) {
    return count == 1 ? std::string("1 more is") : std::to_string(count) + " more are";
}

// Whether each match takes in such text. The matches come in reading order; each
// paragraph's structures are found once.
std::vector<bool> covers_structure_text(const Editor& editor, const std::vector<FindMatch>& matches) {
    std::vector<bool> covers(matches.size(), false);
    std::optional<ParagraphAddress> paragraph;
    std::vector<std::pair<std::size_t, std::size_t>> structures;  // character ranges
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const FindMatch& match = matches[i];
        if (paragraph != match.paragraph) {
            paragraph = match.paragraph;
            structures.clear();
            const docx::Body* container = container_of(editor.document().body, match.paragraph.cell);
            const docx::Paragraph* found = container && match.paragraph.block < container->blocks.size()
                                               ? container->blocks[match.paragraph.block]->paragraph()
                                               : nullptr;
            std::size_t at = 0;
            for (const docx::Run& run : found ? found->runs : std::vector<docx::Run>{}) {
                const std::size_t length = docx::run_char_len(run);
                if (docx::shows_structure_text(run)) structures.emplace_back(at, at + length);
                at += length;
            }
        }
        covers[i] = std::ranges::any_of(structures, [&](const auto& range) {
            return range.first < match.start + match.length && match.start < range.second;
        });
    }
    return covers;
}

// Why matches in paragraphs kept as written stay, after the words that name those
// paragraphs, as the end of a clause: the tracked changes they hold, formatting changes only or others too. A
// paragraph kept for another reason (a comment between paragraphs, say) has nothing to
// accept or reject.
std::string why_kept(const Editor& editor, const std::vector<FindMatch>& matches) {
    bool changes = true;
    bool formatting_only = true;
    std::optional<ParagraphAddress> paragraph;
    for (const FindMatch& match : matches) {
        if (paragraph == match.paragraph) continue;
        paragraph = match.paragraph;
        const docx::Body* container = container_of(editor.document().body, match.paragraph.cell);
        const std::vector<docx::TrackedChange> found =
            container ? docx::list_changes(container->block_xml(match.paragraph.block)) : std::vector<docx::TrackedChange>{};
        changes = changes && !found.empty();
        formatting_only = formatting_only && std::ranges::all_of(found, [](const docx::TrackedChange& change) {
                              return change.kind == docx::ChangeKind::RunFormat ||
                                     change.kind == docx::ChangeKind::ParagraphFormat;
                          });
    }
    if (!changes) return " kept exactly as written, which can't be edited here";
    return std::string(formatting_only ? " with tracked formatting changes" : " with tracked changes") +
           ", which can't be edited here: accept or reject those changes first";
}

}  // namespace

void select_match(Editor& editor, const FindMatch& match) {
    const Selection found{match_place(match, match.start), match_place(match, match.start + match.length)};
    // Normalising would move a selection out of a paragraph kept as written. It stays
    // there to be seen; edits refuse it.
    if (match.kept)
        editor.jump_exactly_to(found);
    else
        editor.jump_to(found);
}

std::size_t stepped_position(std::size_t position, std::size_t count, bool forward) {
    position %= count;
    return forward ? (position + 1) % count : (position + count - 1) % count;
}

std::optional<std::string> find_status_line(std::string_view find_text, std::size_t count, std::size_t position) {
    if (find_text.empty()) return std::nullopt;
    if (count == 0) {
        // Trailing blanks would only pad the line; the text is quoted up to its last visible character.
        std::string line = "Nothing matches " + std::string(find_text);
        line.erase(line.find_last_not_of(" \t") + 1);
        return line;
    }
    if (count == 1) return "1 match";
    return std::to_string(std::min(position, count - 1) + 1) + " of " + std::to_string(count) + " matches";
}

void replace_current(Editor& editor, std::string_view find_text, bool match_case, std::size_t position,
                     std::string_view replacement) {
    const std::vector<FindMatch> before = editor.find_text(find_text, match_case);
    const auto selected = std::ranges::find_if(before, [&](const FindMatch& match) { return selects(editor, match); });
    if (selected != before.end() && selected->kept) {
        editor.set_status("This match is in a paragraph" + why_kept(editor, {*selected}) + ".");
    } else if (selected != before.end() && covers_structure_text(editor, {*selected}).front()) {
        editor.set_status("This match is in a field result or link text" + std::string(kWhyStructureTextKept) + ".");
    } else if (selected != before.end()) {
        // Typing over the selection replaces it; with nothing to type it is deleted.
        const std::expected<void, std::string> done =
            replacement.empty() ? editor.delete_at_caret(true, false) : editor.insert_text(replacement);
        if (!done && !done.error().empty()) editor.set_status(done.error());
    }
    const std::vector<FindMatch> after = editor.find_text(find_text, match_case);
    if (!after.empty()) select_match(editor, after[std::min(position, after.size() - 1)]);
}

ReplaceAllResult replace_all(Editor& editor, std::string_view find_text, bool match_case,
                             std::string_view replacement) {
    const std::vector<FindMatch> matches = editor.find_text(find_text, match_case);
    ReplaceAllResult result;
    std::vector<FindMatch> left_in_kept;
    std::ranges::copy_if(matches, std::back_inserter(left_in_kept), &FindMatch::kept);
    if (!left_in_kept.empty())
        result.left.push_back(more_are(left_in_kept.size()) +
                              (left_in_kept.size() == 1 ? " in a paragraph" : " in paragraphs") +
                              why_kept(editor, left_in_kept));
    // A match in a kept paragraph is counted once, with those paragraphs.
    std::vector<bool> left_alone = covers_structure_text(editor, matches);
    std::size_t left_in_structures = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (left_alone[i] && !matches[i].kept) ++left_in_structures;
        left_alone[i] = left_alone[i] || matches[i].kept;
    }
    if (left_in_structures > 0)
        result.left.push_back(more_are(left_in_structures) +
                              (left_in_structures == 1 ? " in a field result or link text" : " in field results or link text") +
                              std::string(kWhyStructureTextKept));
    if (std::ranges::find(left_alone, false) == left_alone.end()) return result;
    result.replaced = replace_matches(editor, matches, left_alone, replacement).value_or(0);
    return result;
}

std::string ReplaceAllResult::line() const {
    std::string line = "Replaced " + std::to_string(replaced);
    for (const std::string& clause : left) line.append("; ").append(clause);
    if (!left.empty()) line.append(".");
    return line;
}

std::expected<std::optional<unsigned>, std::string> requested_page(std::string_view field) {
    const std::string_view trimmed = docx::trim_white_space(field);
    if (trimmed.empty()) return std::nullopt;
    const std::optional<std::uint32_t> page = docx::read_uint32(trimmed);
    if (!page || *page == 0) return std::unexpected(std::string(kTypeAPageNumber));
    return *page;
}

std::optional<std::size_t> current_heading(const Editor& editor, const std::vector<HeadingRow>& headings) {
    if (!editor.selection()) return std::nullopt;
    const Place& focus = editor.selection()->focus;
    const std::size_t outer = focus.cell ? focus.cell->table : focus.pos.block;
    const auto after = std::ranges::upper_bound(headings, outer, {}, &HeadingRow::block);
    if (after == headings.begin()) return std::nullopt;
    return static_cast<std::size_t>(after - headings.begin() - 1);
}

std::vector<HeadingRow> document_headings(const Editor& editor) {
    std::vector<HeadingRow> headings;
    OutlineHeadings walk(editor.document().body, editor.document().styles);
    while (std::optional<HeadingRow> heading = walk.next()) headings.push_back(std::move(*heading));
    return headings;
}

}  // namespace voru
