#pragma once
// The text watermark of a section's headers.

#include <string>

namespace docx {

struct WatermarkSpec {
    std::string text;
    std::string font;
    std::string colour;  // six hexadecimal digits, without "#"
    bool semi_transparent = false;  // filled at half opacity
    bool horizontal = false;  // otherwise set diagonally

    // The default watermark for a text: light grey, semi-transparent, diagonal.
    static WatermarkSpec for_text(std::string text);
};

}  // namespace docx
