#pragma once
// Builds a Body from the events of one pass of an XML parser over a text: start and
// end tags with their byte offsets, and character data. The tables of the body have
// their cells read in the same pass, each by a builder of its own that receives the
// events inside the cell, so a table's text is not parsed a second time.

#include "docx/body/body.hpp"
#include "docx/body/detail/paragraph_reader.hpp"
#include "docx/body/detail/table_recorder.hpp"
#include "docx/body/table.hpp"
#include "docx/body/unused_w_id.hpp"
#include "docx/xml/element_ends.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace docx {

class ElementBudget;

class BodyBuilder {
public:
    struct Options {
        // Display texts and runs are collected for element blocks; for paragraphs
        // only when asked, since an editable paragraph does not use them.
        bool gather_paragraph_display = false;
        int table_depth = 0;  // the tables the body lies in
    };

    // A builder for the whole of `source`, held unpacked, which must outlive it: the
    // tables and cell bodies read keep windows onto it.
    BodyBuilder(const SourceText& source, Options options);
    // A builder for a stretch of the same source that starts inside the body, between
    // two of its elements (the root element `root` holds the body `body`). It shares
    // the scans of the whole text that `first` made; call share_scans on it first.
    BodyBuilder(const BodyBuilder& first, std::string_view root, std::string_view body);
    ~BodyBuilder();

    // Reads the whole-text scans now, so that builders on other threads may share them.
    void share_scans();
    // Takes over what the builders of the next stretches read, in order: their blocks
    // follow these, as one pass over all the stretches would have left them. Each
    // builder is freed as soon as it is joined, and the list of blocks grows only once.
    void append(std::vector<std::unique_ptr<BodyBuilder>>&& rest);

    // `p` is the offset of the tag's "<", `q` just past its ">".
    void start_element(std::string_view name, std::size_t p, std::size_t q, bool empty);
    void end_element(std::string_view name, std::size_t p, std::size_t q);
    void text(std::string_view text);
    void cdata(bool inside);
    // A comment or processing instruction.
    void markup();

    // The sentence that ends the parse, once something failed.
    const std::optional<std::string>& error() const { return error_; }

    // The body, once the parser has read all of the text, with `source` (the text it
    // read, taken over) as its source, packed.
    Body finish(SourceText source);

private:
    struct OpenBlock;
    struct OpenRunProperties;

    // A cell of a body-level table. Its content starts after its leading w:tcPr (else
    // after its start tag) and ends at its end tag; a cell laid out otherwise is left to
    // the table reader, which parses its content on its own.
    struct CellReading {
        std::size_t start_tag_end = 0;
        std::size_t content_start = 0;
        bool awaiting_first_child = true;
        bool properties_open = false;
        bool reliable = true;
        bool reading = false;  // the cell builder has been started on the content
    };

    // A builder for a table cell whose content starts at `content_start` of `kept`.
    // It finds paragraph property ends and w:id values with its parent's scans of the
    // whole source.
    BodyBuilder(const SourceText& kept, std::size_t content_start, Options options, ElementEnds& ppr_ends,
                const WIdsByOffset& ids);
    // Makes a cell builder that read one cell ready for the next one, keeping its buffers.
    void restart_cell(std::size_t content_start, Options options);

    // Whether this builder reads table cells (the fragment wrapper stands before its text).
    bool reads_cell() const { return prefix_ != 0; }
    bool at_body_level() const { return names_.size() == 2 && names_[1] == "w:body"; }
    std::string text_of(const std::optional<ElementSpan>& span) const;
    void fail(std::string message);
    void own_start(std::string_view name, std::size_t p, std::size_t q, bool empty);
    void own_end(std::string_view name, std::size_t p, std::size_t q);
    void inner_element(std::string_view name, std::size_t p, std::size_t q, bool empty);
    void inline_start(std::string_view name, std::size_t p, std::size_t q, bool empty);
    void inline_end(std::size_t q);
    void append_display_text(std::string_view text);
    void finish_block(std::size_t end);
    void finish_element_block(OpenBlock&& open, std::size_t end);
    void add_block(Block block, std::size_t start, std::size_t end);
    void append_one(BodyBuilder&& next);
    std::size_t end_of_paragraph_properties(std::size_t p);

    void cell_start(std::string_view name, std::size_t p, std::size_t q, bool empty, std::size_t depth);
    void cell_end(std::string_view name, std::size_t p, std::size_t q, std::size_t depth);
    void begin_cell_content(std::size_t start);
    void finish_cell(std::size_t p, std::size_t q);
    // The block being read next, from the spare one when there is one.
    std::unique_ptr<OpenBlock> take_open_block();
    // The body of a cell builder whose content ends at `content_end`.
    std::optional<Body> finish_cell_body(std::size_t content_end);
    // The body of `text`, which is this builder's part of `source_` up to `end`.
    Body make_body(SourceText text, std::size_t default_tail, std::size_t end);
    std::size_t local(std::size_t offset) const { return offset - origin_ + prefix_; }

    const SourceText* kept_;  // the text being read, which `source_` shows whole
    std::string_view source_;
    std::size_t origin_ = 0;  // where this body's text starts in `source_`
    std::size_t prefix_ = 0;  // the length of the wrapper before it in the body's own text
    std::size_t furthest_read_ = 0;  // a cell must not be read past its end
    Options options_;
    std::unique_ptr<ElementEnds> own_ppr_ends_;  // the whole text's; cells share it
    ElementEnds* ppr_ends_;
    std::unique_ptr<WIdsByOffset> own_ids_;  // the same
    const WIdsByOffset* ids_;
    std::vector<OpenRunProperties> open_rprs_;
    std::vector<std::string_view> names_;  // of the open elements, as written in `source_`
    // The elements of the paragraph being read, and those of them still open.
    std::vector<InlineElement> inline_;
    std::vector<std::size_t> open_inline_;
    std::unique_ptr<OpenBlock> current_;
    std::unique_ptr<OpenBlock> spare_block_;  // the last one read, cleared, for the next
    bool in_text_ = false;
    bool in_cdata_ = false;
    std::optional<ElementSpan> final_sectpr_;
    std::optional<std::size_t> tail_mark_;
    std::vector<SourceSpan> finished_;  // offsets in `source_`; gaps are set at the end
    // Empty-element paragraphs by their tag: equal ones share one block. The tags are
    // copies: a stretch's bytes may be packed before the stretches are joined.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, BlockPtr, TagHash, std::equal_to<>> empty_paragraphs_;
    std::optional<std::string> error_;
    std::optional<CellReading> cell_;
    // The builder of the cell being read while `cell_->reading`; kept for the next cell.
    std::unique_ptr<BodyBuilder> cell_builder_;
    std::vector<PrebuiltCellBody> table_cells_;  // cells of the table being read
    std::optional<TableRecorder> table_recorder_;  // its rows and cells
};

// Parses a body-shaped text (defined with the expat driver); the body's source is the
// text itself, moved in.
std::expected<Body, std::string> parse_body_text(std::string text, BodyBuilder::Options options);

// The same for a part's own body, its text cut into at most `pieces` stretches between
// body-level elements that threads (as many as there are usable cores, at most one per
// piece) parse side by side: the same body as one pass gives. A text that cannot be cut
// safely, or that fails, is parsed in one pass. The elements are charged to `budget` if
// one is given: a text that spends it is not parsed again.
std::expected<Body, std::string> parse_body_in_pieces(std::string text, std::size_t pieces,
                                                      ElementBudget* budget = nullptr);

}  // namespace docx
