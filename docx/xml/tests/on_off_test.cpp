/*
 * Checks that read_on_off obeys six exact words and otherwise returns the caller's default.
 */
#include "docx/xml/on_off.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace docx {
namespace {

TEST(OnOff, WordsSwitchAndEverythingElseKeepsTheDefault) {
    struct Case {
        std::optional<std::string_view> value;
        bool when_on_by_default;
        bool when_off_by_default;
    };
    // Each row is read under both defaults: a recognised word gives the same answer twice, an
    // ignored one gives true, then false. "True" and " 1" are ignored, so case and blanks matter.
    const Case cases[] = {
        {"1", true, true},     {"on", true, true},      {"true", true, true},        {"0", false, false},
        {"off", false, false}, {"false", false, false}, {std::nullopt, true, false}, {"", true, false},
        {"yes", true, false},  {"True", true, false},   {" 1", true, false},
    };
    for (const Case& c : cases) {
        const std::string_view shown = c.value.value_or("(missing)");
        EXPECT_EQ(read_on_off(c.value, true), c.when_on_by_default) << shown;
        EXPECT_EQ(read_on_off(c.value, false), c.when_off_by_default) << shown;
    }
}

}  // namespace
}  // namespace docx
