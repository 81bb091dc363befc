#pragma once
// Page numbers: the number each page shows, its format and the counts the page-number
// fields of headers and footers need, worked out from the frames of pagination and the
// w:pgNumType of every section.

#include "docx/document/document.hpp"
#include "docx/sections/page_fields.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru {

struct PageNumberInfo {
    std::string format = "decimal";  // the section's w:pgNumType w:fmt as written
    std::uint32_t number = 1;  // shown on the page; stays at the largest u32 instead of wrapping
    std::uint32_t total = 1;  // pages of the document, a page of endnotes alone included
    std::uint32_t section_pages = 1;  // pages of this page's section
    std::size_t section = 0;  // the section of the page's start block
    std::size_t index_in_section = 0;  // 0 for the section's first page

    bool operator==(const PageNumberInfo&) const = default;
};

// One entry per frame, in frame order: the numbers of its page on the first frame of a
// page (column offset 0), none on the page's further columns, which share them. A section
// with a start restarts the count there; one without continues from the section before.
std::vector<std::optional<PageNumberInfo>> number_pages(const docx::Document& document,
                                                        std::span<const BlockLayout> blocks,
                                                        std::span<const PageFrame> frames);

// The numbers the page-number fields of a page show.
docx::PageFieldNumbers page_field_numbers(const PageNumberInfo& info);

// The number of the page each block begins on, one per block: the page of the last
// frame whose start is at or above the block's content top (the first frame when none
// is), a further column taking its page's number.
std::vector<std::uint32_t> page_numbers_of_blocks(std::span<const BlockLayout> blocks,
                                                  std::span<const PageFrame> frames,
                                                  std::span<const std::optional<PageNumberInfo>> numbers);

// Per block, by the same rule, the numbers the page-number fields show on the page it
// begins on; only for the blocks listed (in increasing order), none for the others.
std::vector<std::optional<docx::PageFieldNumbers>> page_field_numbers_of_blocks(
    std::span<const BlockLayout> blocks, std::span<const PageFrame> frames,
    std::span<const std::optional<PageNumberInfo>> numbers, std::span<const std::size_t> listed);

// The number of the page each body block begins on, from the print layout whatever the
// view shows: the document is laid out in Document geometry with print flags, so that
// page numbers written into the document never depend on the view mode or the zoom.
std::vector<std::uint32_t> block_page_numbers(LayoutSession& session, const docx::Document& document,
                                              std::uint64_t document_id, std::uint64_t revision);

// The numbers the page-number fields show on the page where body block `block` begins,
// from the print layout as above.
docx::PageFieldNumbers block_page_field_numbers(LayoutSession& session, const docx::Document& document,
                                                std::uint64_t document_id, std::uint64_t revision, std::size_t block);

}  // namespace voru
