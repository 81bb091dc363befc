#pragma once
// What the Bookmark, Footnotes and endnotes, Cross-reference and Insert caption panes
// keep between frames: what the user typed and chose. It belongs to the program, not to
// a document, and holds no document content.

#include <string>

namespace voru {

struct ReferencePanesState {
    std::string bookmark_name;  // emptied by every press of "Add"
    std::string note_text;  // emptied by every insertion
    bool xref_page_number = false;
    std::string caption_label;  // "Figure" whenever the pane finds it empty
    std::string caption_text;  // emptied by every press of "Insert caption"
    bool caption_above = false;
};

}  // namespace voru
