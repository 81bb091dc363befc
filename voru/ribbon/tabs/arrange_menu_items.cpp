/*
 * Defines the two menus that the Layout tab's Arrange group opens, kept outside any anonymous
 * namespace so that tab files can share them; each explicit array size must follow its entry
 * count.
 */
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"

namespace voru {

constinit const MenuItem kPositionOnPageItems[10] = {
    {"In line with text", ""},
    {"Top left", ""},
    {"Top centre", ""},
    {"Top right", ""},
    {"Middle left", ""},
    {"Middle centre", ""},
    {"Middle right", ""},
    {"Bottom left", ""},
    {"Bottom centre", ""},
    {"Bottom right", ""},
};

constinit const MenuItem kWrapTextItems[7] = {
    {"In line with text", ""},
    {"Square", ""},
    {"Tight", ""},
    {"Through", ""},
    {"Top and bottom", ""},
    {"Behind text", ""},
    {"In front of text", ""},
};

}  // namespace voru
