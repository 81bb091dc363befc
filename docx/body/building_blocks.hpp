#pragma once
// Building blocks: the reusable entries of the glossary document, filed in the
// AutoText or the Quick Parts gallery, and the cover page of a body (a block-level
// content control of the "Cover Pages" gallery).

#include "docx/xml/lexer.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

class Package;
struct Body;

struct BuildingBlock {
    std::string name;  // decoded
    std::string category;  // decoded; empty when absent
    std::string body;  // the XML inside w:docPartBody
    bool auto_text = false;  // the AutoText gallery; otherwise Quick Parts
};

enum class BuildingBlockGallery : std::uint8_t { AutoText, QuickParts };

// The first cover-page block of the body.
std::optional<std::size_t> cover_page_index(const Body& body);

// The entries of the package's glossary document in order; empty without one.
std::vector<BuildingBlock> building_blocks(const Package& package);

// The entries of a glossary document text. Entries without a name, without a
// category holding a gallery, or filed in another gallery are left out.
std::vector<BuildingBlock> parse_building_blocks(std::string_view glossary_xml);

// The span of the first entry with exactly this (decoded) name in the gallery.
std::optional<ElementSpan> find_building_block(std::string_view glossary_xml, std::string_view name,
                                               BuildingBlockGallery gallery);

}  // namespace docx
