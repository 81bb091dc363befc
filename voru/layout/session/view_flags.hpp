#pragma once
// The view state every layout and painting step reads: zoom, geometry mode, markup mode
// and the switches that change how text looks. The page view writes it each frame; export
// lays out with print flags for the duration of a ScopedViewFlags.

#include <cstdint>

namespace voru {

// Layout pixels per point at zoom 1.
inline constexpr float kPxPerPoint = 1.3333334F;
// The row height as a multiple of the font size: the document faces' natural row height,
// and a tighter one when the document asks for no extra leading.
inline constexpr float kLineHeightFactor = 1.15F;
inline constexpr float kNoLeadingLineHeightFactor = 1.117F;
inline constexpr float kMinZoom = 0.1F;
inline constexpr float kMaxZoom = 5.0F;

// How section page sizes are used. Values other than Document and Web behave as Endless.
enum class PageGeometryMode : std::uint8_t {
    Document = 0,  // section page sizes as written
    Web = 1,  // pages as wide as the web width, endlessly tall
    Endless = 2,  // the section's width, endlessly tall
};

// How tracked changes are shown.
enum class MarkupMode : std::uint8_t {
    SimpleMarkup = 0,  // insertions plain, deletions collapsed
    AllMarkup = 1,  // both coloured, underlined or struck through
    NoMarkup = 2,  // insertions plain, deletions collapsed
    Original = 3,  // insertions collapsed, deletions plain
};

struct ViewFlags {
    bool merge_field_shading = false;
    PageGeometryMode geometry_mode = PageGeometryMode::Document;
    float web_width = 600.0F;  // points; the page width in Web mode
    float zoom = 1.0F;
    std::uint64_t pages_across = 1;
    MarkupMode markup_mode = MarkupMode::AllMarkup;
    bool formatting_marks = false;
    bool text_spacing = false;  // wider lines and letter spacing
    bool dark_page = false;  // uncoloured text painted light
    float line_height_factor = kLineHeightFactor;

    bool operator==(const ViewFlags&) const = default;
};

// The zoom, kept within kMinZoom..kMaxZoom (1 when it is not a number).
float clamped_zoom(const ViewFlags& view);

// Layout pixels per point: the zoom, kept within kMinZoom..kMaxZoom (1 when it is not a
// number), times kPxPerPoint.
float px_per_point(const ViewFlags& view);

// The line-height factor, or kLineHeightFactor when it is not a usable positive number.
float line_height_factor(const ViewFlags& view);

// The flags export lays out with: the given markup mode at zoom 1 in Document geometry,
// with marks, merge-field shading, text spacing and dark page off. Pages across and the
// line-height factor stay.
ViewFlags print_view_flags(const ViewFlags& view, MarkupMode markup);

// Puts other flags in place for its lifetime and restores the earlier ones on every way
// out of the scope.
class ScopedViewFlags {
public:
    ScopedViewFlags(ViewFlags& target, const ViewFlags& replacement) : target_(target), saved_(target) {
        target_ = replacement;
    }
    ~ScopedViewFlags() { target_ = saved_; }
    ScopedViewFlags(const ScopedViewFlags&) = delete;
    ScopedViewFlags& operator=(const ScopedViewFlags&) = delete;

private:
    ViewFlags& target_;
    ViewFlags saved_;
};

}  // namespace voru
