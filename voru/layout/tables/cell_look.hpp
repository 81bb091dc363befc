#pragma once
// How a table cell is drawn beside its content: its shading and the borders of its four
// sides. The cells of a table mostly look like their neighbours (a row's, a column's),
// so a cell holds its look through one pointer that the cells that look alike share.

#include "platform/text_format.hpp"
#include "voru/layout/compact/counted_ptr.hpp"

#include <optional>

namespace voru {

// A table border painted as one solid line.
struct CellBorder {
    float width = 0;  // px
    platform::Rgba colour{0, 0, 0, 255};
    bool operator==(const CellBorder&) const = default;
};

struct CellLook {
    std::optional<platform::Rgba> shading;
    std::optional<CellBorder> top, bottom, left, right;
    bool operator==(const CellLook&) const = default;
};

// A look, shared by its copies; none holds no shading and no borders.
class SharedCellLook {
public:
    SharedCellLook() = default;
    SharedCellLook(const CellLook& look);

    const CellLook& operator*() const;
    const CellLook* operator->() const { return &**this; }

    // Whether both hold the very same look, not equal copies.
    bool shares(const SharedCellLook& other) const { return held_ == other.held_; }

private:
    struct Held final : Counted {
        explicit Held(const CellLook& look) : look(look) {}
        CellLook look;
    };

    CountedPtr<const Held> held_;
};

}  // namespace voru
