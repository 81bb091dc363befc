/*
 * Counts what an inspection looks for and removes it one kind at a time. Hidden text and header or
 * footer references are found by helpers here, and counting and removal use the same run list and
 * the same tag names, so both speak of the same things. Comments and tracked changes are left to
 * the comment and change review functions. The compatibility mode is read separately, from the
 * document's settings.
 */
#include "voru/editor/review/document_inspection.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/package/settings.hpp"
#include "docx/review/comments.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/review/comment_commands.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

namespace {

constexpr std::string_view kReferenceTags[] = {"<w:headerReference", "<w:footerReference"};

// Reads the run's own properties only, so text hidden through its style alone does not count. The
// property without a value means hidden; the values false, off and 0 switch it off. Raw runs are
// never reported.
bool is_hidden(const docx::Run& run) {
    if (run.raw) return false;
    const auto vanish = docx::find_child_start_tag(run.rpr, "w:vanish");
    if (!vanish) return false;
    const auto value = docx::attribute_value(*vanish, "w:val");
    return !value || (*value != "false" && *value != "off" && *value != "0");
}

// (block, first character, end) of each hidden run with text of the body's own paragraphs.
struct HiddenRun {
    std::size_t block = 0;
    std::size_t from = 0;
    std::size_t to = 0;
};

// Offsets count characters from the start of the paragraph, so every run moves `at` on, hidden or
// not. In a paragraph of "ab", a hidden "cde" and "f", the entry runs from 2 to 5.
std::vector<HiddenRun> hidden_runs(const docx::Body& body) {
    std::vector<HiddenRun> found;
    for (std::size_t block = 0; block < body.blocks.size(); ++block) {
        const docx::Paragraph* paragraph = body.blocks[block]->paragraph();
        if (!paragraph) continue;
        std::size_t at = 0;
        for (const docx::Run& run : paragraph->runs) {
            const std::size_t length = docx::run_char_len(run);
            if (length > 0 && is_hidden(run)) found.push_back({block, at, at + length});
            at += length;
        }
    }
    return found;
}

std::size_t count_of(std::string_view text, std::string_view needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

std::string without_references(std::string_view sect_pr) {
    std::string text(sect_pr);
    // After an erase the search goes on at the same offset, because the text behind the reference
    // has moved up to it; stepping forward could miss a reference that follows directly.
    for (const std::string_view tag : kReferenceTags)
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
            const std::size_t end = text.find("/>", at);
            text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
        }
    return text;
}

}  // namespace

// References are counted per section, not per part: a section with two header references and one
// footer reference adds 3.
InspectionCounts inspection_counts(const Editor& editor) {
    InspectionCounts counts;
    counts.comments = docx::comments(editor.document()).size();
    counts.tracked_changes = tracked_changes(editor).size();
    counts.hidden_text = hidden_runs(editor.document().body).size();
    for (const docx::SectionEntry& section : docx::section_entries(editor.document().body))
        for (const std::string_view tag : kReferenceTags) counts.headers_and_footers += count_of(section.sect_pr, tag);
    return counts;
}

// Replies are passed over because delete_comment takes them along with their parent.
void remove_all_comments(Editor& editor) {
    for (const docx::Comment& comment : docx::comments(editor.document()))
        if (!comment.parent) delete_comment(editor, comment.id);
}

void accept_all_changes(Editor& editor) { resolve_changes(editor, {}, true); }

void remove_hidden_text(Editor& editor) {
    const std::vector<HiddenRun> runs = hidden_runs(editor.document().body);
    // Leaving before a transaction is opened keeps a document without hidden text from gaining an
    // empty undo step.
    if (runs.empty()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Text);
    if (!edit) return;
    // From the last run to the first, so that the earlier offsets stay valid.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        (void)edit->body().delete_range({run->block, run->from}, {run->block, run->to});
    edit->commit(kKeepCaretFormatAndCells);
}

void remove_header_footer_references(Editor& editor) {
    const std::vector<docx::SectionEntry> sections = docx::section_entries(editor.document().body);
    // Cleaning is tried on each section first, so that no transaction is opened when there is
    // nothing to take out.
    const bool any = std::ranges::any_of(sections, [](const docx::SectionEntry& section) {
        return section.sect_pr != without_references(section.sect_pr);
    });
    if (!any) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // Sections are only rewritten, never added or removed, so the indices of the list read
    // beforehand hold throughout. Those without references are not written at all.
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const std::string cleaned = without_references(sections[index].sect_pr);
        if (cleaned != sections[index].sect_pr) (void)docx::set_section_props(edit->body(), index, cleaned);
    }
    edit->commit(kKeepCaretFormatAndCells);
}

std::optional<unsigned> compatibility_mode(const Editor& editor) {
    const std::optional<std::string> compat = docx::setting_element(editor.document().package, "w:compat");
    if (!compat) return std::nullopt;
    const std::size_t at = compat->find("compatibilityMode");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = compat->find("/>", at);
    // Cutting at the end of this element keeps w:val from being taken from a later setting when
    // this one has none.
    const std::string_view setting = std::string_view(*compat).substr(at, end == std::string::npos ? end : end - at);
    std::optional<std::string_view> value = docx::attribute_value(setting, "w:val");
    if (!value) return std::nullopt;
    // from_chars accepts no leading plus sign, so one is dropped: "+15" reads as 15.
    if (value->starts_with('+')) value->remove_prefix(1);
    unsigned mode = 0;
    const auto [rest, error] = std::from_chars(value->data(), value->data() + value->size(), mode);
    // The whole value must be a number that fits: an empty value, "15x", a negative number or one
    // too large for the type gives none instead of a partial result.
    if (error != std::errc() || rest != value->data() + value->size() || value->empty()) return std::nullopt;
    return mode;
}

}  // namespace voru
