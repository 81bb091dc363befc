#include "docx/sections/watermark.hpp"

#include <utility>

namespace docx {

WatermarkSpec WatermarkSpec::for_text(std::string text) {
    return {
        .text = std::move(text), .font = "Calibri", .colour = "C0C0C0", .semi_transparent = true, .horizontal = false};
}

}  // namespace docx
