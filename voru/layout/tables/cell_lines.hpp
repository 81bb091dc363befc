#pragma once
// The lines of a paragraph in a table cell: its runs under the run properties the table
// style gives the cell, its note references showing their marks in superscript.
//
// Lines laid out without galleys keep their positions alone; the same line building
// makes their galleys again from the same inputs when something reads them, so that a
// document of many tables keeps glyphs only for the cells being drawn.

#include "docx/body/body.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "voru/layout/compact/rare_list.hpp"
#include "voru/layout/compact/rare_optional.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_lines.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// The runs of a cell paragraph as stored, with its own properties and style.
struct CellParagraphRuns {
    std::span<const docx::Run> runs;
    std::string_view ppr;
    std::optional<std::string_view> style;
};

// The runs of `block`, a paragraph or an element block that is not a table.
CellParagraphRuns cell_paragraph_runs(const docx::Block& block);

// The marks a cell paragraph's note references show, in id order.
struct CellNoteLabels {
    RareList<NoteLabel> footnotes;
    RareList<NoteLabel> endnotes;
};

// The labels of `footnotes` and `endnotes` (in id order) that the note references of `block` show;
// none when they show none, as in most paragraphs.
RareOptional<CellNoteLabels> cell_labels_shown(const docx::Block& block, std::span<const NoteLabel> footnotes,
                                               std::span<const NoteLabel> endnotes);

// What the paragraphs of one cell make their lines from beside their own inputs: copies,
// which never change afterwards.
struct CellLineBasis {
    std::shared_ptr<const LineBasis> basis;  // never null
    std::vector<std::string> rpr_fragments;  // the cell's run properties from the table style, in order
};

// A cell paragraph's own inputs to its lines.
struct CellLineInputs {
    docx::BlockPtr block;  // never null, never a table
    std::shared_ptr<const docx::ParagraphProps> props;  // never null
    float width = 0;  // between the paragraph's indents, px
    RareOptional<CellNoteLabels> labels;  // none: the paragraph shows no note labels
};

// Every laid-out paragraph of a table keeps its inputs while its lines do.
static_assert(sizeof(CellLineInputs) <= 48);

// The lines of a cell paragraph; without `shaped` they get no galleys unless a picture in
// them needs its place.
ParagraphLines cell_paragraph_lines(LayoutSession& session, const docx::Styles& styles,
                                    std::span<const std::string> rpr_fragments, const CellLineInputs& inputs,
                                    bool shaped);

// Lets `lines`, laid out without galleys from `cell` and `inputs`, make their galleys
// again when they are read, on whatever thread reads them.
void remake_cell_galleys_when_read(ParagraphLines& lines, std::shared_ptr<const CellLineBasis> cell,
                                   CellLineInputs inputs);

}  // namespace voru
