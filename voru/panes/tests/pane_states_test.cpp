// What the panes keep between frames: one value per state type, made when first asked
// for and the same value at every later ask.

#include "voru/panes/pane_states.hpp"
#include "voru/panes/search/search_panes_state.hpp"
#include "voru/panes/tables/table_panes_state.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(PaneStates, OneValuePerTypeKeptBetweenAsks) {
    PaneStates states;
    EXPECT_EQ(states.of<TablePanesState>().formula_text, TablePanesState{}.formula_text) << "made as a new value";
    SearchPanesState& search = states.of<SearchPanesState>();
    search.find_text = "cat";
    states.of<TablePanesState>().formula_text = "=SUM(LEFT)";
    EXPECT_EQ(&states.of<SearchPanesState>(), &search) << "the same value, where it was";
    EXPECT_EQ(states.of<SearchPanesState>().find_text, "cat");
    EXPECT_EQ(states.of<TablePanesState>().formula_text, "=SUM(LEFT)");
}

}  // namespace
}  // namespace voru
