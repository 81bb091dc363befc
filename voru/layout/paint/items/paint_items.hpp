#pragma once
// The export drawing of a document: what the page painters draw, in points relative to
// each page's top-left corner with y downwards and opaque colours. The PDF writer reads
// it; nothing changes it after it is built.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace voru {

struct PaintItem;

struct PaintText {
    std::string text;  // the run's characters, shaped as a whole
    float x = 0;  // pen start on the baseline
    float y = 0;  // the baseline
    float size = 0;  // font size in points
    bool underline = false;
    bool strike = false;
    std::uint8_t face = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
    std::uint8_t r = 0, g = 0, b = 0;
    float letter_spacing = 0;  // points added after every character
    bool double_underline = false;  // with `underline`: a second line under the first
};

struct PaintLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0;  // stroke width
    std::uint8_t r = 0, g = 0, b = 0;
    bool dashed = false;
};

// Filled; x, y is the top-left corner.
struct PaintRect {
    float x = 0, y = 0, width = 0, height = 0;
    std::uint8_t r = 0, g = 0, b = 0;
};

// One item turned about a centre; a positive angle (radians) turns it clockwise on the page.
struct PaintRotated {
    std::shared_ptr<const PaintItem> item;
    float cx = 0, cy = 0;
    float angle = 0;
};

struct PaintImage {
    std::string bytes;  // the picture file as stored in the package
    float x = 0, y = 0, width = 0, height = 0;  // the frame
    // Fractions of the picture's full size cut away at each side; 0 is no crop.
    float crop_left = 0, crop_top = 0, crop_right = 0, crop_bottom = 0;
};

struct PaintItem {
    using Text = PaintText;
    using Line = PaintLine;
    using Rect = PaintRect;
    using Rotated = PaintRotated;
    using Image = PaintImage;
    std::variant<Text, Line, Rect, Rotated, Image> kind;
};

struct PaintPage {
    std::vector<PaintItem> items;  // in drawing order, later over earlier
    float width = 0;
    float height = 0;
};

using PaintList = std::vector<PaintPage>;

}  // namespace voru
