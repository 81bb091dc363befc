/*
 * Applies the view's settings to a run whose props and format are already resolved, step by step
 * on the same format.
 */
#include "voru/layout/text/run_display.hpp"

#include <algorithm>
#include <string_view>

namespace voru {

namespace {

// Instructions of the fields that merge-field shading marks, looked for in this order.
constexpr std::string_view kMergeFieldNames[] = {
    "MERGEFIELD", "ADDRESSBLOCK", "GREETINGLINE", "NEXTIF", "SKIPIF", "MERGEREC", "MERGESEQ",
};

bool holds_merge_field(std::string_view xml) {
    return std::ranges::any_of(kMergeFieldNames, [&](std::string_view name) { return xml.contains(name); });
}

}  // namespace

void show_as_viewed(LayoutRun& out, const docx::Run& run, const ViewFlags& view) {
    if (run.wrapper) apply_revision(out.format, *run.wrapper, view.markup_mode);
    // Comes after the revision, so that hidden text also loses the stroke and colour a tracked
    // change gave it.
    if (!view.formatting_marks && out.props.vanish) collapse_format(out.format);
    if (run.raw && view.merge_field_shading && holds_merge_field(*run.raw)) out.format.background = kMergeFieldShading;
    // An anchored drawing becomes an object too, with a size of zero.
    if (const auto size = drawing_object_size(run, view)) {
        out.is_object = true;
        out.object_size = *size;
    }
}

}  // namespace voru
