#pragma once
// The body model: a parsed w:body (of the document, a table cell, a header, a footer
// or a note) as its source text plus a list of shared blocks that remember where
// they came from, so that saving copies unchanged blocks byte for byte.

#include "docx/props.hpp"
#include "docx/run.hpp"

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

// An editable w:p.
struct Paragraph {
    std::vector<Run> runs;
    std::string start_tag = "<w:p>";
    std::string ppr;
    std::optional<std::string> style;  // raw w:val of the w:pStyle in `ppr`

    // The paragraph written as a w:p element.
    std::string to_xml() const;
};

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

struct Block {
    std::variant<Paragraph, ElementBlock> content;

    const Paragraph* paragraph() const { return std::get_if<Paragraph>(&content); }
    const ElementBlock* element() const { return std::get_if<ElementBlock>(&content); }
};

// Blocks are shared with undo snapshots and copies; an edit makes a block unique
// before changing it.
using BlockPtr = std::shared_ptr<const Block>;

// Where a parsed block lies in the source.
struct SourceSpan {
    std::optional<std::string> fresh_xml;  // a paragraph's serialization right after parsing
    std::size_t gap_start = 0;  // end of the previous block (the first block: its own start)
    std::size_t start = 0;
    std::size_t end = 0;
};

// Everything fixed by one parse. It is shared by the body, its copies and every undo
// snapshot, so that a snapshot's span indices always refer to the source they were
// made against, also after a save or a full re-parse.
struct ParsedSource {
    std::string source;
    std::vector<SourceSpan> spans;
    std::size_t head_end = 0;  // source before this: declaration, root and body start tags
    std::size_t tail_start = 0;  // source from here: final w:sectPr and closing tags
    std::optional<ElementSpan> final_sectpr;  // the body's own w:sectPr
};

// Author and date stamped on tracked changes while tracking is on.
struct RevisionInfo {
    std::string author;
    std::string date;
};

struct Body {
    std::shared_ptr<const ParsedSource> parsed;
    std::vector<BlockPtr> blocks;
    // Per block: its span in `parsed->spans`, or none for a block an edit made.
    std::vector<std::optional<std::size_t>> span_index;
    std::optional<std::string> sectpr_override;
    std::optional<RevisionInfo> revision;
    std::uint32_t next_id = 1;  // next free w:id for new markup

    // Parses a text whose root element holds a w:body. The error is one sentence.
    static std::expected<Body, std::string> parse(std::string_view text);

    // A copy that shares the blocks; either side copies a block before changing it.
    Body clone_deep() const { return *this; }

    // The whole part's text: unchanged blocks and the text between them are copied
    // from the source, changed blocks written anew. A replacement (block index, text)
    // is written in place of that block's own XML.
    std::string to_xml(std::span<const std::pair<std::size_t, std::string>> replacements = {}) const;
    // Whether block `i` must be written anew.
    bool block_changed(std::size_t i) const;
    // Whether the serialization can differ from the source.
    bool is_changed() const;

    const std::string& source() const { return parsed->source; }
    const std::vector<SourceSpan>& spans() const { return parsed->spans; }
    std::size_t head_end() const { return parsed->head_end; }
    std::size_t tail_start() const { return parsed->tail_start; }
    const std::optional<ElementSpan>& final_sectpr() const { return parsed->final_sectpr; }
};

}  // namespace docx
