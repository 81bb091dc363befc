/*
 * Finds numbered paragraphs cut off from their clause and moves them to that clause's list. The
 * search walks the body's computed markers, and the editor keeps its findings for numbering_check.
 * join_numbers turns findings into new paragraph properties before it begins a transaction, so a
 * join with nothing to move adds no undo step.
 */
#include "voru/editor/lists/numbering_check.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/lists/numbering_part.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/format/styles/paragraph_styles.hpp"
#include "voru/layout/text/list_markers.hpp"

#include <optional>
#include <utility>

namespace voru {

namespace {

std::vector<NumberingFinding> find_lost_clauses(const docx::Document& document) {
    const std::vector<std::optional<ListMarker>> markers = compute_list_markers(document);
    std::vector<NumberingFinding> findings;
    // Starts at 1 because the first block has nothing above it.
    for (std::size_t i = 1; i < markers.size(); ++i) {
        const std::optional<ListMarker>& lost = markers[i];
        if (!lost || !lost->unreached_level) continue;
        // The nearest counted number above it at a lower level is its clause.
        for (std::size_t j = i; j-- > 0;) {
            const std::optional<ListMarker>& above = markers[j];
            // Bullets, other cut-off numbers and items at the same or a deeper level are passed
            // over. A lost item at level 1 therefore takes the nearest sound number at level 0;
            // with none above, it is not reported.
            if (!above || above->is_bullet || above->unreached_level || above->level >= lost->level) continue;
            findings.push_back({i, above->num_id});
            break;
        }
    }
    return findings;
}

}  // namespace

std::vector<NumberingFinding> numbering_check(Editor& editor) { return editor.numbering_findings(find_lost_clauses); }

void join_numbers(Editor& editor, std::span<const NumberingFinding> findings) {
    std::vector<std::pair<std::size_t, std::string>> moves;
    moves.reserve(findings.size());
    for (const NumberingFinding& finding : findings) moves.emplace_back(finding.block, finding.clause_num_id);
    docx::Document& document = WritableDocument::of(editor);
    const std::vector<ParagraphNumbering> joined =
        paragraph_numbering(moves, document, docx::numbering(document.package));
    if (joined.empty()) {
        editor.set_status(std::string(kNumbersNotJoined));
        return;
    }
    std::optional<EditTransaction> tx = editor.begin_transaction(EditKind::Untracked);
    if (!tx) return;
    // Findings index the body's blocks, so the body is edited here whatever cell the caret is in.
    for (const ParagraphNumbering& paragraph : joined)
        docx::replace_paragraph_properties(tx->body().blocks, paragraph.block, paragraph.ppr);
    tx->commit();
}

}  // namespace voru
