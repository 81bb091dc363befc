#pragma once
// What the Bookmark, Footnotes and endnotes, Cross-reference, Insert caption, index,
// citation and sources panes keep between frames: what the user typed and chose. It
// belongs to the program, not to a document.

#include "docx/references/index.hpp"
#include "docx/references/sources.hpp"
#include "docx/references/table_of_authorities.hpp"

#include <string>

namespace voru {

struct ReferencePanesState {
    std::string bookmark_name;  // emptied by every press of "Add"
    std::string note_text;  // emptied by every insertion
    bool xref_page_number = false;
    std::string caption_label;  // "Figure" whenever the pane finds it empty
    std::string caption_text;  // emptied by every press of "Insert caption"
    bool caption_above = false;
    docx::IndexMark index_entry;  // its main entry refilled from the selection while empty
    docx::AuthorityMark citation{.long_citation = {}, .short_citation = {}, .category = 0};  // 0: not chosen yet
    std::string citation_page;
    docx::Source new_source;  // the "Add a source" form
};

}  // namespace voru
