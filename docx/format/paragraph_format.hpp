#pragma once
// Paragraph formatting: the children of one paragraph's own w:pPr (block `block`;
// any other block is left alone). Nothing is recorded as a tracked change. Commands
// compare with the effective formatting that `styles` gives, so that formatting a
// style supplies can be switched off.

#include "docx/body/body.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace docx {

// Indents in twips; a negative first-line indent is a hanging one.
void set_paragraph_indent(std::vector<BlockPtr>& blocks, std::size_t block, std::int32_t left, std::int32_t right,
                          std::int32_t first_line, const Styles& styles);

// Automatic line spacing as a multiple of single spacing.
void set_line_spacing(std::vector<BlockPtr>& blocks, std::size_t block, float multiple);

// Space before and after in twips.
void set_paragraph_spacing(std::vector<BlockPtr>& blocks, std::size_t block, std::uint32_t before, std::uint32_t after);

// Outline level 0 to 8 (higher is written as 8); none makes the paragraph body text.
void set_outline_level(std::vector<BlockPtr>& blocks, std::size_t block, std::optional<std::uint8_t> level,
                       const Styles& styles);

// Switches an on/off w:pPr child (such as "w:keepNext"); other names change nothing.
void set_paragraph_toggle(std::vector<BlockPtr>& blocks, std::size_t block, std::string_view name, bool on);

void set_paragraph_alignment(std::vector<BlockPtr>& blocks, std::size_t block, ParagraphAlignment alignment);

// Writes or removes w:pStyle; the id is taken as written in the styles part.
void set_paragraph_style(std::vector<BlockPtr>& blocks, std::size_t block, std::optional<std::string_view> style_id);

// Replaces the whole w:pPr (empty text: none), keeping a section break the old one had.
void replace_paragraph_properties(std::vector<BlockPtr>& blocks, std::size_t block, std::string_view ppr);

}  // namespace docx
