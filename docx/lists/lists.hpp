#pragma once
// Writing lists into a document: list levels and new list definitions for the
// numbering part, list membership in a paragraph's properties, and finding the
// paragraphs of one list and the list before it.
//
// Everything here is a pure function over texts and records. The caller reads the
// numbering text with numbering_xml, passes it through these functions and stores the
// result with set_numbering_xml; paragraph properties go back to their paragraphs.

#include "docx/lists/numbering.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// A level to be written: the fields of NumLevel, with a font name where the level's
// run properties would be. Text fields are plain text; the writer escapes them.
struct LevelSpec {
    std::string num_fmt = "decimal";
    std::string lvl_text;
    std::string lvl_jc = "left";
    std::optional<std::string> font;  // none writes no run properties
    std::optional<std::string> p_style;
    std::optional<std::int32_t> tab;  // twips
    std::int64_t start = 1;
    std::int32_t left = 0;  // twips
    std::int32_t hanging = 0;  // twips
    bool is_lgl = false;
    std::optional<LevelSuffix> suffix;  // only Space and Nothing are written

    // A level read from a document; the font is the w:ascii of the level's first
    // w:rFonts, decoded.
    static LevelSpec from_num_level(const NumLevel& level);

    bool operator==(const LevelSpec&) const = default;
};

// One w:lvl element. A number format or justification outside the values the file
// format defines is written as "decimal" or "left"; negative numbers as 0.
std::string level_spec_xml(const LevelSpec& spec, std::uint8_t level);

// The nine levels of a new numbered list, or of a bulleted one.
std::string default_list_levels_xml(bool numbered);

// The ids of the numbering root's direct children named `element`, read from their
// `attribute` as integers (unreadable values are left out).
std::vector<std::int64_t> numbering_ids(std::string_view numbering, std::string_view element,
                                        std::string_view attribute);

struct AddedList {
    std::string num_id;  // decimal
    std::string numbering;
};

// Adds a w:abstractNum holding `levels` (w:lvl elements, written unchanged) with its
// w:num. `multi_level_type` is "singleLevel", "multilevel" or "hybridMultilevel";
// any other value writes no w:multiLevelType. A text without a numbering root is
// replaced by the empty numbering document.
AddedList add_list_definition(std::string_view numbering, std::string_view levels, std::string_view multi_level_type);

// A new w:num for the abstract definition `abstract_id` (its attribute text as
// written), with the next free numId; with a start override its level starts at that
// value. Placed by insert_list_definition.
AddedList add_list_instance(std::string_view numbering, std::string_view abstract_id,
                            std::optional<StartOverride> start);

// The w:abstractNumId value (as written) of the root's first w:num with that numId
// exactly; none without a numbering root, such a w:num or its abstract id.
std::optional<std::string> num_abstract_id(std::string_view numbering, std::string_view num_id);

// A list definition the numbering text already has for `levels`: the first abstract
// definition whose text holds those levels exactly, and the numId of the first w:num
// that uses it without any level override.
struct ReusableList {
    std::string abstract_id;  // as written
    std::optional<std::string> plain_num_id;  // as written
};
std::optional<ReusableList> find_reusable_list(std::string_view numbering, std::string_view levels);

// Inserts an abstract definition and a w:num at their places in schema order: the
// abstract definitions first, the w:num elements after them, before any
// w:numIdMacAtCleanup.
std::string insert_list_definition(std::string_view numbering, std::string_view abstract_num, std::string_view num);

// A w:numPr element naming the list `num_id` (plain text) at `level` (above 8 written
// as 8).
std::string num_pr_xml(std::string_view num_id, std::uint8_t level);

// Sets (with a numId, plain text) or removes (without) the w:numPr of a paragraph's
// properties; levels above 8 are written as 8. An empty result means no w:pPr is left.
std::string set_num_pr(std::string_view ppr, std::optional<std::string_view> num_id, std::uint8_t level);

// Moves a paragraph's list level by `step`, within 0..8; none when the paragraph has
// no w:numPr.
std::optional<std::string> shift_list_level(std::string_view ppr, std::int8_t step);

// A paragraph's numId text (as written), or none outside a list, one per paragraph.
using ParagraphNumIds = std::span<const std::optional<std::string>>;

// The paragraphs of the list at `start`, from there on: those with the same numId,
// passing over other lists, up to the first paragraph in no list.
std::vector<std::size_t> list_run_indices(ParagraphNumIds num_ids, std::size_t start);

struct PreviousList {
    std::string num_id;  // the earlier list
    std::vector<std::size_t> indices;  // the list at the given paragraph, from there on
};

// The nearest earlier list with another numId than the paragraph at `index` that
// `joinable` accepts (any, without it), which the list there could continue.
std::optional<PreviousList> previous_other_list(ParagraphNumIds num_ids, std::size_t index,
                                                const std::function<bool(std::string_view)>& joinable = {});

// The nine levels of a named multilevel list template: "outline", "brackets",
// "numbered" or "article", matched exactly; none for any other name.
std::optional<std::vector<LevelSpec>> list_template_levels(std::string_view name);

}  // namespace docx
