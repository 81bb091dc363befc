/*
 * Serves both counts from one kept record; replacing it for a new document id or revision also
 * changes what a reference returned earlier reads.
 */
#include "voru/ribbon/model/label_counts.hpp"

#include "docx/review/comments.hpp"
#include "voru/editor/review/change_review.hpp"

namespace voru {

const DocumentCounts& LabelCounts::of(const Editor& editor) const {
    if (!counted_ || counted_->document_id != editor.document_id() || counted_->revision != editor.revision()) {
        counted_ = Counted{editor.document_id(), editor.revision(),
                           {docx::comments(editor.document()).size(), tracked_changes(editor).size()}};
        ++countings_;
    }
    return counted_->counts;
}

}  // namespace voru
