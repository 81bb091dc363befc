#pragma once
// The lines of one body block: a paragraph with its note references shown as their
// labels, or the display runs of a block that is not an editable paragraph.

#include "docx/body/body.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "voru/layout/compact/rare_list.hpp"
#include "voru/layout/compact/rare_optional.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/session/view_flags.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/note_labels.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru {

struct ParagraphContext {
    const docx::Block& block;
    std::span<const NoteLabel> footnote_labels;  // in id order
    std::span<const NoteLabel> endnote_labels;
    const docx::Styles& styles;
    const docx::ParagraphProps& props;
    float width = 0;  // between the paragraph's indents, px
    bool shaped = true;  // false: the lines get no galleys (see layout_runs)
};

ParagraphLines layout_paragraph_lines(LayoutSession& session, const ParagraphContext& context,
                                      std::span<const FloatRect> floats);

// What the paragraphs laid out under the same styles and view make their lines from
// beside their own inputs: copies, which never change afterwards.
struct LineBasis {
    platform::TextSystem& text;  // outlives every layout
    DocumentFamilies families;  // registered in `text`
    ViewFlags view;
    docx::Styles styles;
};

// A paragraph's own inputs to its lines, as they were when it was laid out.
struct LineInputs {
    std::shared_ptr<const LineBasis> basis;  // never null
    docx::BlockPtr block;  // never null
    RareList<NoteLabel> footnote_labels;  // those its references show, in id order
    RareList<NoteLabel> endnote_labels;
    std::shared_ptr<const docx::ParagraphProps> props;  // never null
    float width = 0;
    RareList<FloatRect> exclusions;
};

// The labels of `labels` (in id order) that the footnote references (or endnote
// references) of `block` show, in id order.
RareList<NoteLabel> labels_shown(const docx::Block& block, std::span<const NoteLabel> labels, bool footnotes);

// A paragraph's line galleys and the inputs they are made again from, in one
// allocation with the shapes its lines share. Most paragraphs show no note labels and have no floats beside them:
// those are kept apart.
class ParagraphGalleys final : public LineGalleys {
public:
    explicit ParagraphGalleys(LineInputs inputs);

    const docx::ParagraphProps& props() const { return *props_; }
    float width() const { return width_; }
    std::span<const FloatRect> exclusions() const {
        return sides_ ? sides_->exclusions.span() : std::span<const FloatRect>();
    }

private:
    struct Sides {
        RareList<NoteLabel> footnote_labels;
        RareList<NoteLabel> endnote_labels;
        RareList<FloatRect> exclusions;
    };

    std::shared_ptr<const ShapedLines> remake() const override;

    std::shared_ptr<const LineBasis> basis_;  // never null
    docx::BlockPtr block_;  // never null
    std::shared_ptr<const docx::ParagraphProps> props_;  // never null
    float width_ = 0;
    RareOptional<Sides> sides_;  // none where all three are empty
};

// The galleys of `lines`, shaped, by their first characters: what a LineGalleys remakes.
std::shared_ptr<const ShapedLines> shaped_lines_of(const ParagraphLines& lines);

// Lets `lines`, laid out from `inputs`, drop their galleys: the same line building makes
// them again from `inputs` when they are read, on whatever thread reads them. The
// galleys the lines hold are returned; they live as long as one of the lines does.
const ParagraphGalleys& remake_galleys_when_read(ParagraphLines& lines, LineInputs inputs);

// A run standing for a note reference, showing `text` in superscript: the run's start
// tag, raw XML and tracked-change wrapper are kept.
docx::Run superscript_copy(const docx::Run& run, std::string text);

// Whether the block at `index` has the paragraph style id `paragraph` has (both none
// counts as the same); false past the end.
bool same_paragraph_style(std::span<const docx::BlockPtr> blocks, std::size_t index, const docx::Paragraph& paragraph);

}  // namespace voru
