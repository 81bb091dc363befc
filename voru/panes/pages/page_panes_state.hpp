#pragma once
// What the Page setup, Page borders and Header and footer panes keep between frames.

#include "docx/sections/header_footer.hpp"
#include "docx/sections/page_borders.hpp"
#include "docx/sections/page_fields.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// Margins and paper of a section in centimetres.
struct PageSetupFields {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    float width = 0;
    float height = 0;

    // The fields of a section's properties text (defaults where it says nothing).
    static PageSetupFields of(std::string_view sect_pr);
    bool operator==(const PageSetupFields&) const = default;
};

// The fields as the section stores them: twips, negative values as 0; landscape when the
// height is less than the width.
SectionPageSetup section_page_setup(const PageSetupFields& fields);

// The section the values were loaded from: its document, index and properties text.
struct PageSetupSource {
    std::uint64_t document_id = 0;
    std::size_t section = 0;
    std::string sect_pr;
    bool operator==(const PageSetupSource&) const = default;
};

struct PageSetupValues {
    std::optional<PageSetupSource> loaded_for;  // none: load next frame
    PageSetupFields fields;
};

// The page border the pane starts with when the caret's section has none.
inline constexpr docx::PageBorders kDefaultPageBorder{
    .border = {.colour = std::nullopt, .size = 4, .space = 24, .style = docx::BorderStyle::Single},
    .shadow = false,
    .offset_from_page = true,
};

// The headers and footers being edited: which section and kind they were loaded for,
// the texts the document had then, and the texts as edited.
struct HeaderFooterSource {
    std::uint64_t document_id = 0;
    std::size_t section = 0;
    docx::HeaderFooterKind kind = docx::HeaderFooterKind::Default;
    bool operator==(const HeaderFooterSource&) const = default;
};

// The numbers the page-number fields show on the caret's page, and the document state
// and caret block they were worked out for.
struct CaretPageNumbers {
    std::uint64_t document_id = 0;
    std::uint64_t revision = 0;
    std::size_t block = 0;
    docx::PageFieldNumbers numbers;
};

struct HeaderFooterValues {
    std::optional<HeaderFooterSource> loaded_for;  // none: load next frame
    std::optional<CaretPageNumbers> page_numbers;
    // The kind chosen to edit; it holds while the caret stays in the section loaded for.
    docx::HeaderFooterKind kind = docx::HeaderFooterKind::Default;
    std::string header;
    std::string footer;
    std::string loaded_header;
    std::string loaded_footer;
    // After a refused Apply, the field given the keyboard back next frame: the footer's
    // (true) or the header's (false).
    std::optional<bool> refused_footer;
    // How the page-number presets format the numbers they put in.
    bool bold_page_number = false;
    bool italic_page_number = false;
};

struct PagePanesState {
    PageSetupValues page_setup;
    // Loaded once from the first section the pane is shown on, then the user's choice
    // for every section and document until the program ends.
    std::optional<docx::PageBorders> page_border;
    HeaderFooterValues header_footer;
};

}  // namespace voru
