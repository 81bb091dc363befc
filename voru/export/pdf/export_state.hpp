#pragma once
// What one PDF export keeps while it writes the pages: the document, the per-face glyph
// records, the picture objects, and the values of the page being written.

#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/fonts.hpp"
#include "voru/export/pdf/objects.hpp"
#include "voru/export/pdf/values.hpp"
#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace voru {

struct ImageResource {
    std::string name;  // "Im0", "Im1", ... in order of first use on the page
    std::uint32_t object = 0;
};

struct PdfExport {
    PdfDocument document;
    std::map<std::uint8_t, FaceGlyphs> face_records;  // by PDF font number
    // Picture bytes (viewed in the paint list, which outlives the export) to their image
    // object, or nothing when they cannot be used (or have no object yet).
    std::unordered_map<std::string_view, std::optional<std::uint32_t>> image_objects;
    PictureBudget picture_budget;
    // Each face's decoration metrics, read when a page first needs them.
    std::array<std::unique_ptr<pdfedit::FontFacts>, kFontCount> facts;
};

struct PdfPage {
    float height = 0;
    std::string content;
    std::vector<ImageResource> images;
    std::set<std::uint8_t> faces;  // the PDF fonts the page uses
};

}  // namespace voru
