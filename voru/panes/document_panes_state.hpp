#pragma once
// What the panes that insert and review document objects keep between frames, one
// record per group of panes. The shell owns it for the program's life.

#include "voru/panes/design/design_panes_state.hpp"
#include "voru/panes/objects/alt_text_values.hpp"
#include "voru/panes/objects/form_object_values.hpp"
#include "voru/panes/references/reference_panes_state.hpp"
#include "voru/panes/templates/template_panes_state.hpp"
#include "voru/panes/review/review_panes_state.hpp"

namespace voru {

struct DocumentPanesState {
    ReferencePanesState references;  // Bookmark, notes, cross-reference and caption
    ReviewPanesState review;  // Comments
    AltTextValues alt_text;  // Alt text and crop
    DesignPanesState design;  // Watermark and drop cap
    FormObjectValues forms;  // Signature line, check box options and text box
    TemplatePanesState templates;  // Quick Parts and templates
};

}  // namespace voru
