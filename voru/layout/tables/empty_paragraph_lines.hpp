#pragma once
// The lines of cell paragraphs without runs, kept once per table. Such a paragraph's
// lines (one empty line, or its galley made again when read) follow from its style, its
// properties, the run properties the table style gives its cell and its width alone, so
// the many empty cells of a table, which mostly agree on all four, share one copy.

#include "docx/styles/paragraph_props.hpp"
#include "voru/layout/tables/few_recent.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

class EmptyParagraphLines {
public:
    // The lines kept for an empty paragraph of `style` and `props` under `rpr_fragments`
    // in `width` px; none when no such lines are kept.
    const ParagraphLines* find(std::optional<std::string_view> style, const docx::ParagraphProps& props,
                               std::span<const std::string> rpr_fragments, float width) const;

    // Keeps `lines` as those of such a paragraph, in place of the one kept longest when full.
    void keep(std::optional<std::string_view> style, std::shared_ptr<const docx::ParagraphProps> props,
              std::span<const std::string> rpr_fragments, float width, const ParagraphLines& lines);

private:
    struct Entry {
        std::optional<std::string> style;
        std::shared_ptr<const docx::ParagraphProps> props;  // never null
        std::vector<std::string> rpr_fragments;
        float width = 0;
        ParagraphLines lines;  // shares its lines with the paragraphs given them
    };

    // A table's empty cells come in a few kinds (a column's, a header row's).
    FewRecent<Entry, 8> entries_;
};

}  // namespace voru
