#pragma once
// Each tab's records, defined in the file of its name; ribbon_tabs() lists them in order.

#include "voru/ribbon/model/ribbon_records.hpp"

namespace voru {

extern const RibbonTab kFileTab;
extern const RibbonTab kOutliningTab;
extern const RibbonTab kReadingRoomTab;
extern const RibbonTab kHomeTab;
extern const RibbonTab kInsertTab;
extern const RibbonTab kDesignTab;
extern const RibbonTab kLayoutTab;
extern const RibbonTab kReferencesTab;
extern const RibbonTab kMailingsTab;
extern const RibbonTab kReviewTab;
extern const RibbonTab kViewTab;
extern const RibbonTab kMyTabTab;
extern const RibbonTab kTableDesignTab;
extern const RibbonTab kTableLayoutTab;
extern const RibbonTab kPictureFormatTab;
extern const RibbonTab kShapeFormatTab;

// The menus of the Arrange groups, the same on every tab that has one.
extern const MenuItem kPositionOnPageItems[10];
extern const MenuItem kWrapTextItems[7];

}  // namespace voru
