#pragma once
// Taking the styles of a template into the document: the template's styles replace
// the document's of the same id, and each paragraph style the document uses that the
// template lacks is paired with the template style it likely stands for. The styles
// part is kept aside first, so that it can be put back; no undo step is taken.

#include "docx/document/document.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/text/style_matching.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr const char* kTemplateNotUsable = "Could not use that template's styles, please try another file.";

struct TemplateImport {
    std::vector<StyleCandidate> template_styles;  // the template's paragraph styles
    std::vector<StyleMatch> matches;  // the used styles it lacks and their proposals
    std::string styles_before;  // the document's styles part before the import
};

// The paragraph style ids of the body's own paragraphs (not those in tables), each
// once, in the order of first use.
std::vector<std::string> used_paragraph_styles(const docx::Body& body);

// How many of the body's own paragraphs have the style id.
std::size_t paragraphs_of_style(const docx::Body& body, std::string_view style_id);

// Imports the template's styles; none, with the document unchanged, when the
// template has no styles to give or the document may not be edited.
std::optional<TemplateImport> import_template_styles(Editor& editor, const docx::Document& template_document);

// Puts back a styles part kept by import_template_styles.
void restore_styles(Editor& editor, std::string_view styles_xml);

}  // namespace voru
