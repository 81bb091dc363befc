#include "ui/icons/fill_area.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ui {
namespace {

struct Edge {
    double x0, y0, x1, y1;  // y0 < y1
    int winding;  // +1 for an edge drawn downwards, -1 upwards

    double x_at(double y) const {
        if (y <= y0) return x0;
        if (y >= y1) return x1;
        return x0 + (y - y0) * (x1 - x0) / (y1 - y0);
    }
};

// Calls `visit(a, b)` for every edge of every subpath, the closing edge included.
template <class Visit>
void for_each_edge(std::span<const IconSubpath> subpaths, Visit&& visit) {
    for (const IconSubpath& subpath : subpaths) {
        const std::vector<IconPoint>& points = subpath.points;
        for (std::size_t i = 0; i < points.size(); ++i) visit(points[i], points[(i + 1) % points.size()]);
    }
}

std::vector<Edge> edges_of(std::span<const IconSubpath> subpaths) {
    std::vector<Edge> edges;
    for_each_edge(subpaths, [&](IconPoint a, IconPoint b) {
        if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
        if (a.y > b.y) edges.push_back({b.x, b.y, a.x, a.y, -1});
    });
    std::ranges::sort(edges, {}, &Edge::y0);
    return edges;
}

// The winding number of the point: the edges it lies right of, counted with their direction.
// The edges are sorted by their top.
int winding_at(std::span<const Edge> edges, double x, double y) {
    int winding = 0;
    for (const Edge& edge : edges) {
        if (edge.y0 > y) break;
        if (y < edge.y1 && edge.x_at(y) < x) winding += edge.winding;
    }
    return winding;
}

double distance(IconPoint a, IconPoint b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

class TrapezoidSweep {
public:
    explicit TrapezoidSweep(std::vector<IconPoint>& out) : out_(out) {}

    // Fills the slab between y0 and y1 that the active edges cross from top to bottom.
    void slab(std::span<const Edge> edges, const std::vector<std::size_t>& active, double y0, double y1) {
        order_.clear();
        for (std::size_t e : active) order_.push_back({edges[e].x_at(y0), edges[e].x_at(y1), e});
        std::ranges::sort(order_, [](const Crossing& a, const Crossing& b) {
            return a.top != b.top ? a.top < b.top : a.bottom < b.bottom;
        });
        if (const std::optional<double> crossing = first_crossing(y0, y1)) {
            slab(edges, active, y0, *crossing);
            slab(edges, active, *crossing, y1);
            return;
        }
        next_open_.clear();
        int winding = 0;
        std::size_t left = 0;
        for (const Crossing& crossing : order_) {
            const int before = winding;
            winding += edges[crossing.edge].winding;
            if (before == 0 && winding != 0) left = crossing.edge;
            if (before != 0 && winding == 0) next_open_.push_back(extend(edges, left, crossing.edge, y0, y1));
        }
        std::swap(open_, next_open_);
    }

private:
    // Where an edge crosses the top and the bottom of the slab.
    struct Crossing {
        double top, bottom;
        std::size_t edge;
    };
    struct Open {
        std::size_t left, right, at;  // edges and the trapezoid's first corner in out_
        double y1;
    };

    // The highest y strictly inside the slab where two edges cross, if any: the first two
    // to cross are neighbours in the order at the top of the slab.
    std::optional<double> first_crossing(double y0, double y1) const {
        constexpr double kMinHeight = 1e-7;
        std::optional<double> first;
        for (std::size_t i = 0; i + 1 < order_.size(); ++i) {
            const double top = order_[i + 1].top - order_[i].top;
            const double bottom = order_[i + 1].bottom - order_[i].bottom;
            if (top > 0 && bottom < 0) {
                const double y = y0 + (y1 - y0) * top / (top - bottom);
                if (y > y0 + kMinHeight && y < y1 - kMinHeight && (!first || y < *first)) first = y;
            }
        }
        return first;
    }

    // The trapezoid between two edges from y0 to y1: the previous slab's one grown
    // downwards when the same edges bounded it.
    Open extend(std::span<const Edge> edges, std::size_t left, std::size_t right, double y0, double y1) {
        const Edge& l = edges[left];
        const Edge& r = edges[right];
        const IconPoint bottom_right{float(r.x_at(y1)), float(y1)};
        const IconPoint bottom_left{float(l.x_at(y1)), float(y1)};
        for (const Open& previous : open_)
            if (previous.left == left && previous.right == right && previous.y1 == y0) {
                out_[previous.at + 2] = bottom_right;
                out_[previous.at + 3] = bottom_left;
                return {left, right, previous.at, y1};
            }
        const std::size_t at = out_.size();
        out_.insert(out_.end(), {{float(l.x_at(y0)), float(y0)}, {float(r.x_at(y0)), float(y0)}, bottom_right, bottom_left});
        return {left, right, at, y1};
    }

    std::vector<IconPoint>& out_;
    std::vector<Open> open_;  // the trapezoids that end at the top of the next slab
    std::vector<Open> next_open_;
    std::vector<Crossing> order_;  // the active edges in the slab, left to right
};

std::vector<IconPoint> trapezoids_of(std::span<const Edge> edges) {
    std::vector<double> ys;
    for (const Edge& edge : edges) ys.insert(ys.end(), {edge.y0, edge.y1});
    std::ranges::sort(ys);
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<IconPoint> trapezoids;
    TrapezoidSweep sweep(trapezoids);
    std::vector<std::size_t> active;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const double y0 = ys[i];
        const double y1 = ys[i + 1];
        std::erase_if(active, [&](std::size_t e) { return edges[e].y1 <= y0; });
        while (next < edges.size() && edges[next].y0 <= y0) active.push_back(next++);
        sweep.slab(edges, active, y0, y1);
    }
    return trapezoids;
}

struct Normal {
    double x = 0, y = 0;
};

// The unit normal on the left of each edge of the subpath (y downwards: the left of an edge
// going right is above it); an edge of no length takes the one before it.
std::vector<Normal> edge_normals(const std::vector<IconPoint>& points) {
    std::vector<Normal> normals(points.size());
    Normal last;
    for (std::size_t pass = 0; pass < 2; ++pass)  // the second pass gives leading empty edges the last normal
        for (std::size_t i = 0; i < points.size(); ++i) {
            const IconPoint a = points[i];
            const IconPoint b = points[(i + 1) % points.size()];
            const double length = distance(a, b);
            if (length > 0) last = {(double(b.y) - a.y) / length, (double(a.x) - b.x) / length};
            normals[i] = last;
        }
    return normals;
}

// Which side of the subpath is outside: +1 the left of its edges, -1 the right, 0 neither
// (a subpath inside a filled area or along another). Asked at the middle of its longest edge.
int outside_side(std::span<const Edge> edges, const std::vector<IconPoint>& points, const std::vector<Normal>& normals) {
    std::size_t longest = 0;
    double longest_length = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double length = distance(points[i], points[(i + 1) % points.size()]);
        if (length > longest_length) {
            longest = i;
            longest_length = length;
        }
    }
    if (longest_length == 0) return 0;
    const IconPoint a = points[longest];
    const IconPoint b = points[(longest + 1) % points.size()];
    const double step = std::min(1e-3, longest_length / 4);
    const double mx = (double(a.x) + b.x) / 2;
    const double my = (double(a.y) + b.y) / 2;
    const Normal n = normals[longest];
    if (winding_at(edges, mx + n.x * step, my + n.y * step) == 0) return 1;
    if (winding_at(edges, mx - n.x * step, my - n.y * step) == 0) return -1;
    return 0;
}

// At each point, the mean of the outward normals of its two edges, lengthened as the corner
// sharpens (to at most twice), so that an edge band of even width follows the outline.
void add_outward(std::vector<IconPoint>& out, std::span<const Edge> edges, const std::vector<IconPoint>& points) {
    const std::vector<Normal> normals = edge_normals(points);
    const int side = points.size() < 2 ? 0 : outside_side(edges, points, normals);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Normal before = normals[(i + points.size() - 1) % points.size()];
        const Normal after = normals[i];
        double x = (before.x + after.x) / 2 * side;
        double y = (before.y + after.y) / 2 * side;
        const double length2 = x * x + y * y;
        if (length2 > 1e-6) {
            const double scale = std::min(1 / length2, 4.0);
            x *= scale;
            y *= scale;
        }
        out.push_back({float(x), float(y)});
    }
}

}  // namespace

IconArea fill_area(std::span<const IconSubpath> subpaths) {
    const std::vector<Edge> edges = edges_of(subpaths);
    IconArea area;
    area.trapezoids = trapezoids_of(edges);
    for (const IconSubpath& subpath : subpaths) add_outward(area.outward, edges, subpath.points);
    return area;
}

}  // namespace ui
