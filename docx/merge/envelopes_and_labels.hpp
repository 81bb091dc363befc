#pragma once
// Envelope sizes and sheets of labels, and the body of the documents made from them:
// an envelope page with a return and a delivery address, or a sheet of labels each
// holding an address, typed or the address block to merge with the recipient list.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct EnvelopeSize {
    std::string_view label;
    std::uint32_t width;  // twips, the long side
    std::uint32_t height;
};

inline constexpr std::array<EnvelopeSize, 4> kEnvelopeSizes{{
    {"DL (220 x 110 mm)", 12472, 6236},
    {"C5 (229 x 162 mm)", 12983, 9184},
    {"C6 (162 x 114 mm)", 9184, 6463},
    {"Size 10 (9.5 x 4.125 in)", 13680, 5940},
}};

// One sheet of labels; lengths in twips.
struct LabelProduct {
    std::string_view name;
    std::uint32_t page_width;
    std::uint32_t page_height;
    std::uint32_t top_margin;
    std::uint32_t left_margin;
    std::uint32_t label_width;
    std::uint32_t label_height;
    std::uint32_t horizontal_pitch;
    std::uint32_t vertical_pitch;
    std::uint32_t columns;
    std::uint32_t rows;

    std::uint32_t labels_a_page() const { return columns * rows; }
};

inline constexpr std::array<LabelProduct, 4> kLabelProducts{{
    {"Avery L7160", 11906, 16838, 859, 411, 3600, 2160, 3744, 2160, 3, 7},
    {"Avery L7163", 11906, 16838, 859, 264, 5619, 2160, 5760, 2160, 2, 7},
    {"Avery L7159", 11906, 16838, 731, 366, 3600, 1922, 3744, 1922, 3, 8},
    {"Avery 5160", 12240, 15840, 720, 270, 3780, 1440, 3960, 1440, 3, 10},
}};

// The menu row of a product: "Avery L7160 (21 a page)".
std::string label_product_text(const LabelProduct& product);

// A new document's body content and its section properties.
struct GeneratedBody {
    std::string body_xml;
    std::string section_xml;
};

// What goes on an envelope or a label: the typed address, or, when merging, the
// address block field (complex_field_xml) that every recipient fills in.
struct AddressSource {
    std::string_view typed;
    std::optional<std::string_view> field;
};

// An envelope page: the return address at the top left, the delivery address in a
// frame a little left of the middle.
GeneratedBody envelope_body(const EnvelopeSize& size, AddressSource delivery, std::string_view return_address);

// A sheet of labels as a fixed table: a cell per label with gap cells and spacer rows
// where the pitch leaves room between labels, the margins taken from the table's size.
// When merging, every label after the first moves on to the next recipient.
GeneratedBody labels_body(const LabelProduct& product, AddressSource address);

}  // namespace docx
