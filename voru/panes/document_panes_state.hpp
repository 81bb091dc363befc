#pragma once
// What the panes that format, insert and review document content keep between frames,
// one record per group of panes. The shell owns it for the program's life.

#include "voru/panes/borders/borders_pane_state.hpp"
#include "voru/panes/design/design_panes_state.hpp"
#include "voru/panes/format/paragraph_pane_values.hpp"
#include "voru/panes/links/link_pane_state.hpp"
#include "voru/panes/objects/alt_text_values.hpp"
#include "voru/panes/objects/form_object_values.hpp"
#include "voru/panes/pages/page_panes_state.hpp"
#include "voru/panes/references/reference_panes_state.hpp"
#include "voru/panes/review/review_panes_state.hpp"
#include "voru/panes/styles/styles_panes_state.hpp"
#include "voru/panes/templates/template_panes_state.hpp"

namespace voru {

struct DocumentPanesState {
    ParagraphPaneValues paragraph;  // Paragraph settings
    PagePanesState pages;  // Page setup, page borders, header and footer
    ReferencePanesState references;  // Bookmark, notes, cross-reference and caption
    ReviewPanesState review;  // Comments
    LinkPaneState link;  // Link
    AltTextValues alt_text;  // Alt text and crop
    StylesPanesState styles;  // Styles and Modify style
    ParagraphBordersValues paragraph_borders;  // Borders and shading
    DesignPanesState design;  // Watermark and drop cap
    FormObjectValues forms;  // Signature line, check box options and text box
    TemplatePanesState templates;  // Quick Parts and templates
};

}  // namespace voru
