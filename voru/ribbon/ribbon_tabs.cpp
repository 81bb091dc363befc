/*
 * Gathers the tab records in a fixed order in one function-local static array, so the returned
 * span stays valid after the call and repeated calls view the same array.
 */
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

#include <array>

namespace voru {

std::span<const RibbonTab> ribbon_tabs() {
    static const std::array<RibbonTab, 16> tabs{
        kFileTab,
        kOutliningTab,
        kReadingRoomTab,
        kHomeTab,
        kInsertTab,
        kDesignTab,
        kLayoutTab,
        kReferencesTab,
        kMailingsTab,
        kReviewTab,
        kViewTab,
        kMyTabTab,
        kTableDesignTab,
        kTableLayoutTab,
        kPictureFormatTab,
        kShapeFormatTab,
    };
    return tabs;
}

}  // namespace voru
