#pragma once
// Finding a ribbon control of a tab by its label, for the ribbon's tests.

#include "voru/ribbon/listed_tabs.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace voru::test {

// The first control of the tab with that label; the test stops when there is none.
inline const RibbonControl& control_labelled(std::string_view tab_name, std::string_view label) {
    if (const RibbonTab* tab = find_tab(tab_name))
        for (const RibbonGroup& group : tab->groups)
            for (const RibbonControl& control : group.controls)
                if (control.label == label) return control;
    ADD_FAILURE() << tab_name << ": " << label;
    std::abort();
}

}  // namespace voru::test
