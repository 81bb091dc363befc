/*
 * Tests the parts of the pane menus that need no window: level references, the tab-stop
 * conversions and the weight labels.
 */
#include "voru/ribbon/pane_menus/line_weight_menus.hpp"
#include "voru/ribbon/pane_menus/list_level_rows.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

TEST(PaneMenus, LevelReferencesAppendToTheFormat) {
    std::string format = "%1.";
    append_level_reference(format, 2);
    format += ".";
    EXPECT_EQ(format, "%1.%2.");
}

TEST(PaneMenus, TabStopsInCentimetresAndTwips) {
    struct Case {
        float centimetres;
        std::int32_t twips;
    };
    // 20 cm is about 11338.6 twips, so 11339 shows rounding to the nearest; 1e10 cm is far out of
    // range and must stop at the largest value.
    for (const Case c : {Case{1.27F, 720}, Case{0, 0}, Case{20, 11339}, Case{-1.27F, -720},
                         Case{1e10F, std::numeric_limits<std::int32_t>::max()}}) {
        SCOPED_TRACE(c.centimetres);
        EXPECT_EQ(docx::centimetres_to_twips(c.centimetres), c.twips);
    }
    EXPECT_NEAR(tab_stop_centimetres(720), 1.27F, 0.001F);
    // Going to centimetres and back must return the same twips despite the float between.
    EXPECT_EQ(docx::centimetres_to_twips(tab_stop_centimetres(720)), 720);
}

TEST(PaneMenus, WeightLabels) {
    std::vector<std::string> fractions;
    std::vector<std::string> decimals;
    for (const std::uint32_t weight : kLineWeights) {
        fractions.emplace_back(fraction_weight_label(weight));
        decimals.push_back(decimal_weight_label(weight));
    }
    EXPECT_EQ(fractions, (std::vector<std::string>{"¼ pt", "½ pt", "¾ pt", "1 pt", "1½ pt", "2¼ pt", "3 pt"}));
    EXPECT_EQ(decimals, (std::vector<std::string>{"0.25 pt", "0.5 pt", "0.75 pt", "1 pt", "1.5 pt", "2.25 pt", "3 pt"}));
    // 5 lies between the offered weights 4 and 6, so it has no fraction label.
    EXPECT_EQ(fraction_weight_label(5), "");
}

}  // namespace
}  // namespace voru
