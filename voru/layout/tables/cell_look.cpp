/*
 * Puts a look into a counted holder, and reads an empty holder as the plain look.
 */
#include "voru/layout/tables/cell_look.hpp"

namespace voru {

SharedCellLook::SharedCellLook(const CellLook& look) : held_(make_counted<const Held>(look)) {}

const CellLook& SharedCellLook::operator*() const {
    // Static, so the returned reference stays valid.
    static const CellLook kPlain;
    return held_ ? held_->look : kPlain;
}

}  // namespace voru
