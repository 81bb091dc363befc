/*
 * Turns the path texts of an icon's slots into polylines. For each slot with text, parse_svg_path
 * runs a PathReader, which checks the grammar and resolves relative and smooth forms to absolute
 * points. These go to a Flattener, which cuts curves into chords and gathers subpaths; arcs pass
 * through arc_to and become cubics first. Coordinates stay in double until the Flattener stores
 * them as floats. Its result is taken only after the whole text has been read and its points found
 * finite, and fill roles then get their area computed from it.
 */
#include "ui/icons/svg_path.hpp"

#include "docx/xml/numbers.hpp"
#include "ui/icons/fill_area.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace ui {
namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double length(Vec a) { return std::hypot(a.x, a.y); }

// A curve is cut into at most this many pieces: beyond it the coordinates are too large
// for the tolerance to matter on any screen.
constexpr double kMaxPieces = 1024;

// Pieces of equal parameter steps that keep a curve within the tolerance: the distance
// between a curve and its chord over a step h is at most h^2/8 of the curve's largest
// second derivative.
int pieces_for(double max_second_derivative) {
    // Solves h^2/8 * max = tolerance for n = 1/h. With the tolerance of 0.05, a largest second
    // derivative of 40 gives sqrt(40 / 0.4) = 10 pieces.
    const double pieces = std::ceil(std::sqrt(max_second_derivative / (8 * kFlatteningTolerance)));
    // A straight or very flat curve gives 0 and still needs one piece to reach its end. The cap is
    // applied before the conversion, so a huge or infinite count never reaches int.
    return pieces >= 1 ? int(std::min(pieces, kMaxPieces)) : 1;
}

// Collects the flattened points into subpaths.
class Flattener {
public:
    void move_to(Vec p) {
        subpaths_.push_back({{point(p)}, false});
    }
    // Without a subpath there is nothing to extend and the point is dropped. PathReader insists on
    // a move-to first, so its points have one.
    void line_to(Vec p) {
        if (!subpaths_.empty()) subpaths_.back().points.push_back(point(p));
    }
    // False when a point came out beyond what a float holds (numbers near the limits of a
    // double overflow in the curve arithmetic).
    bool finite() const { return finite_; }
    // Only sets the flag: the starting point is not repeated at the end of the list.
    void close() {
        if (!subpaths_.empty()) subpaths_.back().closed = true;
    }
    void cubic_to(Vec p0, Vec c1, Vec c2, Vec p3) {
        // The second derivative of a cubic runs linearly between these two vectors times 6, so its
        // greatest length is at one of the ends.
        const double dd = 6 * std::max(length(p0 - 2 * c1 + c2), length(c1 - 2 * c2 + p3));
        const int n = pieces_for(dd);
        // Starts at 1 because p0 is already the last point of the subpath. At i = n, u is 0 and
        // the point is p3 itself.
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n;
            const double u = 1 - t;
            line_to(u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3);
        }
    }
    void quadratic_to(Vec p0, Vec c, Vec p2) {
        // The second derivative of a quadratic is constant, so this one length bounds the whole
        // curve.
        const int n = pieces_for(2 * length(p0 - 2 * c + p2));
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n;
            const double u = 1 - t;
            line_to(u * u * p0 + 2 * u * t * c + t * t * p2);
        }
    }
    // Moves the subpaths out, so call it once, after reading has finished.
    std::vector<IconSubpath> take() { return std::move(subpaths_); }

private:
    // Every stored point passes through here, so one overflow anywhere clears finite_ for the
    // whole path, and nothing sets it again.
    IconPoint point(Vec p) {
        const IconPoint stored{float(p.x), float(p.y)};
        if (!std::isfinite(stored.x) || !std::isfinite(stored.y)) finite_ = false;
        return stored;
    }
    std::vector<IconSubpath> subpaths_;
    bool finite_ = true;
};

// The arc from p0 to p1 as cubic curves of at most a quarter turn each (the endpoint to
// centre conversion of the SVG implementation notes).
void arc_to(Flattener& out, Vec p0, double rx, double ry, double rotation_degrees, bool large_arc, bool sweep, Vec p1) {
    // Equal ends would make the centre computation below divide zero by zero, so such an arc draws
    // nothing.
    if (p0.x == p1.x && p0.y == p1.y) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A zero radius has no ellipse and would be divided by below; the arc becomes a straight line.
    if (rx == 0 || ry == 0) {
        out.line_to(p1);
        return;
    }
    const double phi = rotation_degrees * std::numbers::pi / 180;
    const double cos_phi = std::cos(phi);
    const double sin_phi = std::sin(phi);
    const Vec half = 0.5 * (p0 - p1);
    // Half the chord, turned into the ellipse's own axes, so that the centre can be found without
    // the rotation.
    const Vec prime{cos_phi * half.x + sin_phi * half.y, -sin_phi * half.x + cos_phi * half.y};
    const double lambda = prime.x * prime.x / (rx * rx) + prime.y * prime.y / (ry * ry);
    // Radii too small to span both ends grow by the same factor until they just do. From (0, 0) to
    // (20, 0) with radii of 5, lambda is 100 / 25 = 4, so both become 10. The squares below must
    // be taken after this.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    const double numerator = rx2 * ry2 - rx2 * prime.y * prime.y - ry2 * prime.x * prime.x;
    const double denominator = rx2 * prime.y * prime.y + ry2 * prime.x * prime.x;
    // After such scaling the numerator is zero in theory and may round to just below it, which
    // would make the root NaN.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses pass through both ends, with centres on opposite sides of the chord; the two
    // flags together choose one.
    if (large_arc == sweep) factor = -factor;
    const Vec centre_prime{factor * rx * prime.y / ry, -factor * ry * prime.x / rx};
    const Vec mid = 0.5 * (p0 + p1);
    const Vec centre{cos_phi * centre_prime.x - sin_phi * centre_prime.y + mid.x,
                     sin_phi * centre_prime.x + cos_phi * centre_prime.y + mid.y};
    // The signed angle from u to v, from -pi to pi, positive in the direction of growing t.
    const auto angle = [](Vec u, Vec v) { return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y); };
    const Vec start{(prime.x - centre_prime.x) / rx, (prime.y - centre_prime.y) / ry};
    const Vec end{(-prime.x - centre_prime.x) / rx, (-prime.y - centre_prime.y) / ry};
    const double theta = angle({1, 0}, start);
    double delta = angle(start, end);
    // The shortest turn may run against the requested direction; a full turn corrects it. With
    // sweep off, +90 degrees becomes -270.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;

    const auto on_ellipse = [&](double t) {
        const Vec unit{rx * std::cos(t), ry * std::sin(t)};
        return Vec{cos_phi * unit.x - sin_phi * unit.y + centre.x, sin_phi * unit.x + cos_phi * unit.y + centre.y};
    };
    const auto tangent = [&](double t) {
        const Vec unit{-rx * std::sin(t), ry * std::cos(t)};
        return Vec{cos_phi * unit.x - sin_phi * unit.y, sin_phi * unit.x + cos_phi * unit.y};
    };
    // The small allowance keeps rounding from adding a piece: a half turn that comes out slightly
    // above 2 quarters still gives 2.
    const int segments = int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9));
    const double step = delta / std::max(segments, 1);
    // Handle length for a cubic that follows the arc, about 0.552 for a quarter turn. It is
    // negative when step is, which turns the tangents to the direction of travel.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    Vec from = p0;
    for (int i = 0; i < segments; ++i) {
        const double t0 = theta + i * step;
        const double t1 = t0 + step;
        // The last piece ends on p1 exactly, so rounding in the angles leaves no gap before the
        // next element.
        const Vec to = i + 1 == segments ? p1 : on_ellipse(t1);
        out.cubic_to(from, from + k * tangent(t0), to - k * tangent(t1), to);
        from = to;
    }
}

// Reads path data by the SVG 1.1 grammar, handing each element to the flattener.
class PathReader {
public:
    explicit PathReader(std::string_view text) : text_(text) {}

    // False when the text does not follow the grammar.
    bool read(Flattener& out) {
        skip_space();
        // A text of white space alone is valid and yields no subpaths.
        if (at_end()) return true;
        if (text_[pos_] != 'M' && text_[pos_] != 'm') return false;
        while (!at_end()) {
            const char command = text_[pos_++];
            skip_space();
            if (!read_command(out, command)) return false;
            skip_space();
        }
        return true;
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    void skip_space() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    bool at_number() const {
        if (at_end()) return false;
        const char c = text_[pos_];
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    }
    // After an argument: white space, at most one comma, white space. A comma must be
    // followed by another argument.
    bool skip_separator() {
        skip_space();
        if (!at_end() && text_[pos_] == ',') {
            ++pos_;
            skip_space();
            return at_number();
        }
        return true;
    }
    std::size_t digits_from(std::size_t at) const {
        while (at < text_.size() && text_[at] >= '0' && text_[at] <= '9') ++at;
        return at;
    }
    // sign? (digits ("." digits?)? | "." digits) exponent?
    std::optional<double> number() {
        std::size_t end = pos_;
        if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
        const std::size_t whole = digits_from(end);
        std::size_t mantissa_end = whole;
        if (mantissa_end < text_.size() && text_[mantissa_end] == '.') mantissa_end = digits_from(mantissa_end + 1);
        // Refuses a mantissa without digits: nothing at all, a lone sign or a lone point.
        if (mantissa_end == end || (whole == end && mantissa_end == whole + 1)) return std::nullopt;
        end = mantissa_end;
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
            const std::size_t exponent_end = digits_from(exponent);
            // An e without digits after it is not part of the number and stays in the text, where
            // it is refused as a command.
            if (exponent_end > exponent) end = exponent_end;
        }
        // The document reader shares this grammar; it also refuses values beyond a double.
        const std::optional<double> value = docx::read_double(text_.substr(pos_, end - pos_));
        if (!value) return std::nullopt;
        pos_ = end;
        if (!skip_separator()) return std::nullopt;
        return value;
    }
    // Takes exactly one character, so flags may run into what follows: "011" reads as flag 0, flag
    // 1 and the number 1.
    std::optional<bool> flag() {
        if (at_end() || (text_[pos_] != '0' && text_[pos_] != '1')) return std::nullopt;
        const bool set = text_[pos_++] == '1';
        if (!skip_separator()) return std::nullopt;
        return set;
    }
    bool numbers(std::span<double> values) {
        for (double& value : values) {
            const std::optional<double> read = number();
            if (!read) return false;
            value = *read;
        }
        return true;
    }

    bool read_command(Flattener& out, char command) {
        const bool relative = command >= 'a' && command <= 'z';
        const char upper = relative ? char(command - 'a' + 'A') : command;
        if (upper == 'Z') {
            out.close();
            current_ = start_;
            closed_ = true;
            // Also keeps a smooth curve after the close from mirroring an older control point.
            previous_ = 'Z';
            return true;
        }
        // A drawing command right after a close-path starts a new subpath where the closed
        // one began.
        if (closed_ && upper != 'M') out.move_to(current_);
        closed_ = false;
        // Each command takes at least one group of arguments and repeats while numbers follow;
        // the groups after a move-to's first are line-tos.
        bool first = true;
        do {
            // Taken anew for each group, because relative arguments count from the end of the
            // previous one: "m1 1 2 2" moves to (1, 1), then draws to (3, 3).
            const Vec base = relative ? current_ : Vec{};
            double a[7];
            switch (upper) {
                case 'M':
                case 'L':
                case 'T':
                    if (!numbers({a, 2})) return false;
                    if (upper == 'M' && first) {
                        first = false;
                        current_ = start_ = base + Vec{a[0], a[1]};
                        out.move_to(current_);
                        previous_ = 'M';
                        // In a do-while, continue goes on to the at_number() test, so repetition
                        // still works; it only skips the shared assignment of previous_.
                        continue;
                    }
                    if (upper == 'T') {
                        // Mirrors the last control point through the current one, but only after
                        // another quadratic. In "M0 0Q5 10 10 0T20 0" the control point is 2 *
                        // (10, 0) - (5, 10) = (15, -10).
                        const Vec control = previous_ == 'Q' || previous_ == 'T' ? 2 * current_ - control_ : current_;
                        line_to_quadratic(out, control, base + Vec{a[0], a[1]});
                        previous_ = 'T';
                        continue;
                    }
                    current_ = base + Vec{a[0], a[1]};
                    out.line_to(current_);
                    break;
                case 'H':
                    if (!numbers({a, 1})) return false;
                    current_.x = base.x + a[0];
                    out.line_to(current_);
                    break;
                case 'V':
                    if (!numbers({a, 1})) return false;
                    current_.y = base.y + a[0];
                    out.line_to(current_);
                    break;
                case 'C':
                case 'S': {
                    const bool smooth = upper == 'S';
                    if (!numbers({a, smooth ? 4u : 6u})) return false;
                    // The smooth form lacks the first control point, so its second one and its end
                    // sit two places earlier in a.
                    const double* rest = smooth ? a : a + 2;
                    // Must be worked out before control_ is overwritten below, as the smooth form
                    // mirrors the old value.
                    const Vec first_control = smooth ? (previous_ == 'C' || previous_ == 'S' ? 2 * current_ - control_ : current_)
                                             : base + Vec{a[0], a[1]};
                    control_ = base + Vec{rest[0], rest[1]};
                    const Vec end = base + Vec{rest[2], rest[3]};
                    out.cubic_to(current_, first_control, control_, end);
                    current_ = end;
                    previous_ = upper;
                    continue;
                }
                case 'Q':
                    if (!numbers({a, 4})) return false;
                    line_to_quadratic(out, base + Vec{a[0], a[1]}, base + Vec{a[2], a[3]});
                    previous_ = 'Q';
                    continue;
                case 'A': {
                    if (!numbers({a, 3})) return false;
                    const std::optional<bool> large_arc = flag();
                    // The second flag is read only if the first was valid, so the one test of
                    // sweep covers both.
                    const std::optional<bool> sweep = large_arc ? flag() : std::nullopt;
                    if (!sweep || !numbers({a + 3, 2})) return false;
                    const Vec end = base + Vec{a[3], a[4]};
                    arc_to(out, current_, a[0], a[1], a[2], *large_arc, *sweep, end);
                    current_ = end;
                    break;
                }
                default:
                    return false;
            }
            previous_ = upper;
        } while (at_number());
        return true;
    }

    // Draws before updating the state, since the curve starts at the old current_. The control
    // point is kept even when it was derived, so a chain of T commands keeps mirroring.
    void line_to_quadratic(Flattener& out, Vec control, Vec end) {
        out.quadratic_to(current_, control, end);
        control_ = control;
        current_ = end;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    // The current point and the start of the subpath, both absolute; a close-path returns to the
    // latter.
    Vec current_;
    Vec start_;
    Vec control_;  // the last curve's last control point, for the smooth forms
    char previous_ = 0;  // the last command, upper case
    bool closed_ = false;
};

}  // namespace

std::vector<IconLayer> parse_svg_path(std::span<const IconSlot> slots) {
    std::vector<IconLayer> layers;
    for (const IconSlot& slot : slots) {
        if (slot.path.empty()) continue;
        // The layer is added before parsing, so a slot whose text fails keeps its place and role.
        IconLayer& layer = layers.emplace_back();
        layer.role = slot.role;
        Flattener flattener;
        // What was collected before an error is dropped with the local flattener, so no half-drawn
        // icon layer appears.
        if (!PathReader(slot.path).read(flattener) || !flattener.finite()) continue;
        layer.subpaths = flattener.take();
        if (is_fill(slot.role)) layer.area = fill_area(layer.subpaths);
    }
    return layers;
}

}  // namespace ui
