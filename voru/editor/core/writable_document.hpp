#pragma once
// The editor's document, writable: for the commands of voru/editor that change it
// themselves once the editing gate has admitted them. Nothing outside voru/editor
// includes this header (scripts/check-layers): everything else reads the document
// through Editor::document and changes it through the editor's operations.

#include "docx/document/document.hpp"
#include "voru/editor/core/editor.hpp"

#include <optional>

namespace voru {

struct WritableDocument {
    static docx::Document& of(Editor& editor) { return editor.document_; }
    // The writable block list of a place's cell part: the body, or the cell's body
    // ready for editing; none when the cell does not exist.
    static CellBody body_at(Editor& editor, const std::optional<CellRef>& cell) { return editor.body_at(cell); }
};

}  // namespace voru
