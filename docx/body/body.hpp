#pragma once
// The body model: a parsed w:body (of the document, a table cell, a header, a footer
// or a note) as its source text plus a list of shared blocks that remember where
// they came from, so that saving copies unchanged blocks byte for byte.

#include "docx/body/pos.hpp"
#include "docx/body/rare_optional.hpp"
#include "docx/body/run.hpp"
#include "docx/body/shared_text.hpp"
#include "docx/body/source_text.hpp"
#include "docx/body/span_index.hpp"
#include "docx/xml/lexer.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace docx {

struct Table;

// A body fragment (a table cell's content, one paragraph) parses as a body between
// these; `fragment_document` wraps one.
inline constexpr std::string_view kFragmentOpen = "<w:document><w:body>";
inline constexpr std::string_view kFragmentClose = "</w:body></w:document>";
std::string fragment_document(std::string_view fragment);

// An editable w:p.
struct Paragraph {
    std::vector<Run> runs;
    SharedText start_tag = SharedText::interned("<w:p>");
    SharedText ppr;
    OptionalSharedText style;  // raw w:val of the w:pStyle in `ppr`, interned

    // The paragraph written as a w:p element.
    std::string to_xml() const;

    // Run-list editing; offsets count characters of the run texts.
    // Splits the run that holds `offset` and gives the index of the run that starts
    // there (the number of runs at or past the end). A run with raw content is split
    // only where its text allows (split_raw_run): elsewhere an offset inside it gives
    // its own index with `before_raw`, else the next.
    static std::size_t split_run_at(std::vector<Run>& runs, std::size_t offset, bool before_raw);
    // The formatting for text typed at `offset`: an empty run with the start tag and
    // w:rPr of the run holding the character before it (the first run at offset 0).
    static Run run_at_offset(const std::vector<Run>& runs, std::size_t offset);
    // Drops empty text runs (keeping one when nothing else remains) and joins
    // neighbouring text runs of equal start tag, w:rPr and wrapper.
    static void normalize_runs(std::vector<Run>& runs);
    // Moves `more` to the end of `runs`, in order.
    static void append_runs(std::vector<Run>& runs, std::vector<Run>&& more);

    // Takes the w:sectPr out of the w:pPr: the paragraph no longer ends a section.
    void remove_section_properties();
};

// How many times this thread has run Paragraph::to_xml: saving serializes only the
// paragraphs an edit replaced, and tests read that off this count.
std::uint64_t paragraph_serializations();

// Any other body-level element, and a w:p that is not editable: kept as written,
// with what layout needs to show it.
struct ElementBlock {
    std::string text;  // display text, in run control-character form
    std::string name;  // qualified name as written
    std::vector<Run> runs;  // display runs
    std::string ppr;  // the last w:pPr of a w:p inside
    std::optional<std::string> style;
    std::optional<std::string> sectpr;  // a section break carried by a paragraph inside
    std::shared_ptr<Table> table;  // a w:tbl that could be read as a table
    std::shared_ptr<const std::string> raw;  // replacement XML written instead of the source
};

// An element block held apart from its block: most blocks are paragraphs, and a block
// is as large as the largest kind it can hold. Copies copy the element.
class ElementBox {
public:
    ElementBox(ElementBlock element) : element_(std::make_unique<ElementBlock>(std::move(element))) {}
    ElementBox(const ElementBox& other) : ElementBox(*other) {}
    ElementBox(ElementBox&&) noexcept = default;
    ElementBox& operator=(const ElementBox& other) {
        element_ = std::make_unique<ElementBlock>(*other);
        return *this;
    }
    ElementBox& operator=(ElementBox&&) noexcept = default;
    ~ElementBox() = default;

    ElementBlock& operator*() { return *element_; }
    const ElementBlock& operator*() const { return *element_; }
    ElementBlock* operator->() { return element_.get(); }
    const ElementBlock* operator->() const { return element_.get(); }

private:
    std::unique_ptr<ElementBlock> element_;
};

struct Block {
    std::variant<Paragraph, ElementBox> content;

    const Paragraph* paragraph() const { return std::get_if<Paragraph>(&content); }
    const ElementBlock* element() const {
        const ElementBox* box = std::get_if<ElementBox>(&content);
        return box ? &**box : nullptr;
    }

    // The block behind a body's pointer, ready to change: the block itself when no
    // one else holds it, else a copy that replaces this pointer only.
    static Block& make_mut(std::shared_ptr<const Block>& block);
    // A copy; a table and raw XML stay shared, runs are copied.
    Block clone_block() const;
};

// Blocks are shared with undo snapshots and copies; an edit makes a block unique
// before changing it.
using BlockPtr = std::shared_ptr<const Block>;

// Where a parsed block lies in the source, and the block the parse made of it.
struct SourceSpan {
    // The parsed block, held so that it is never changed in place: a body block that is
    // still this very pointer is unchanged, and an edit works on a copy.
    BlockPtr block;
    std::size_t gap_start = 0;  // end of the previous block (the first block: its own start)
    std::size_t start = 0;
    std::size_t end = 0;

    // The parsed paragraph's serialization, made on demand; none for an element block.
    std::optional<std::string> fresh_xml() const;
};

// Everything fixed by one parse. It is shared by the body, its copies and every undo
// snapshot, so that a snapshot's span indices always refer to the source they were
// made against, also after a save or a full re-parse.
struct ParsedSource {
    SourceText source;
    std::vector<SourceSpan> spans;
    std::size_t head_end = 0;  // source before this: declaration, root and body start tags
    std::size_t tail_start = 0;  // source from here: final w:sectPr and closing tags
    std::optional<ElementSpan> final_sectpr;  // the body's own w:sectPr
};

// Why Body::delete_range changed nothing; its values are in docx/body/typing.hpp.
enum class DeleteRefusal : std::uint8_t;
// The body part of an undo step, in docx/body/body_snapshot.hpp.
struct BodySnapshot;

// Author and date stamped on tracked changes while tracking is on.
struct RevisionInfo {
    std::string author;
    std::string date;
};

struct Body {
    std::shared_ptr<const ParsedSource> parsed;
    std::vector<BlockPtr> blocks;
    // Per block: its span in `parsed->spans`, or none for a block an edit made.
    SpanIndex span_index;
    // A replacement for the body's own w:sectPr, and the author and date of tracked
    // edits: a pointer each, since every table cell is a body and has neither.
    OptionalSharedText sectpr_override;
    RareOptional<RevisionInfo> revision;
    std::uint32_t next_id = 1;  // next free w:id for new markup

    // Parses a text whose root element holds a w:body. The error is one sentence.
    static std::expected<Body, std::string> parse(std::string_view text);
    // The same, taking the text over as the body's source instead of copying it.
    static std::expected<Body, std::string> parse_text(std::string text);

    // A copy that shares the blocks; either side copies a block before changing it.
    Body clone_deep() const { return *this; }

    // The whole part's text: unchanged blocks and the text between them are copied
    // from the source, changed blocks written anew. A replacement (block index, text)
    // is written in place of that block's own XML.
    std::string to_xml(std::span<const std::pair<std::size_t, std::string>> replacements = {}) const;
    // The text to_xml writes, and a parsed record of it whose spans hold this body's
    // blocks, its source left for the caller to fill in with the text; the record is
    // null in the rare layouts whose places cannot be told without parsing the text.
    struct Written {
        std::string text;
        std::shared_ptr<ParsedSource> record;
    };
    Written written() const;
    // Takes a record made by written(), with its text as the source, as if the body had
    // been parsed from that text: every block unchanged, no override, undo snapshots
    // untouched.
    void rebase(std::shared_ptr<const ParsedSource> written);
    // Whether block `i` must be written anew.
    bool block_changed(std::size_t i) const;
    // Whether the serialization can differ from the source.
    bool is_changed() const;

    // The XML of block `i` (empty past the end): its source text while unchanged.
    std::string block_xml(std::size_t i) const;
    // The text before block `i` in the source, then its XML: what to_xml writes for it.
    std::string block_xml_with_gap(std::size_t i) const;
    // Takes over a whole new part text. Blocks whose text is unchanged keep their
    // pointers when the text around the blocks is the same; otherwise the parse
    // replaces the body whole. False, with the body untouched, when it does not parse.
    bool adopt_xml(std::string_view text);
    // adopt_xml of the body written with these replacements; false when there are
    // none or the result does not parse.
    bool replace_blocks_xml(std::span<const std::pair<std::size_t, std::string>> replacements);
    // Inserts the run whose XML is given at a character offset of a paragraph; the
    // character range it occupies, or none when the block is not a paragraph.
    static std::optional<std::pair<std::size_t, std::size_t>> insert_run_xml(std::vector<BlockPtr>& blocks,
                                                                             std::size_t block, std::size_t at,
                                                                             std::string_view xml);
    // Puts a block made elsewhere (a copy) before block `at`; it is written anew.
    void insert_block(std::size_t at, BlockPtr block);
    // Backspace at the start of paragraph `block`: joins it onto the previous
    // paragraph, or removes the previous one when that is empty. False when refused.
    bool merge_with_previous(std::size_t block);
    // The character range of block `block` that lies between two positions.
    static std::pair<std::size_t, std::size_t> selected_range_in_block(const std::vector<BlockPtr>& blocks,
                                                                       std::size_t block, Pos a, Pos b);

    // Typing. While `revision` is set, insertions and deletions are tracked.
    // A new w:ins or w:del start tag with the next w:id; null when not tracking.
    std::shared_ptr<const std::string> revision_wrapper(std::string_view kind);
    // Inserts text into a paragraph; the character range it occupies afterwards, or
    // none when the block is not a paragraph.
    std::optional<std::pair<std::size_t, std::size_t>> insert_text(std::size_t block, std::size_t at,
                                                                   std::string_view text);
    // Enter: splits a paragraph in two at an offset; false when it is not a paragraph.
    bool split_paragraph(std::size_t block, std::size_t at);
    // Deletes the text between two positions given in either order; where the caret
    // goes, or why nothing was deleted.
    std::expected<Pos, DeleteRefusal> delete_range(Pos a, Pos b);
    // The runs that carry the formatting of a selection (from < to) or of a caret.
    std::vector<const Run*> runs_in_range(std::size_t block, std::size_t from, std::size_t to) const;

    // Undo: the parsed source, blocks, span index and final w:sectPr override, so that
    // a restore writes exactly the old text whatever happened since.
    BodySnapshot snapshot() const;
    void restore(const BodySnapshot& snapshot);

    // The body of one cell of a table block, ready for editing: the block and the
    // table are copied first when a snapshot or copy shares them. Null when there is
    // no such cell.
    Body* table_cell_mut(std::size_t block, std::size_t row, std::size_t cell);
    // The XML of the object run that starts at a character offset of a paragraph.
    std::optional<std::string> object_run_xml(std::size_t block, std::size_t at) const;
    // Replaces that object run by a run read from `xml`, outside any tracked change;
    // false, with nothing changed, when there is none.
    bool replace_object_run(std::size_t block, std::size_t at, std::string_view xml);

    // The whole source text, unpacked: a copy as large as the part.
    std::string source() const { return parsed->source.str(); }
    std::size_t source_size() const { return parsed->source.size(); }
    // The source text from `start` up to `end`.
    std::string source_between(std::size_t start, std::size_t end) const {
        return parsed->source.substr(start, end - start);
    }
    const std::vector<SourceSpan>& spans() const { return parsed->spans; }
    std::size_t head_end() const { return parsed->head_end; }
    std::size_t tail_start() const { return parsed->tail_start; }
    const std::optional<ElementSpan>& final_sectpr() const { return parsed->final_sectpr; }
};
// A table holds a body per cell.
static_assert(sizeof(Body) <= 80);

}  // namespace docx
