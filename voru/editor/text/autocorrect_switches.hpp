#pragma once
// The ten autocorrect switches: their order (the options file's, the editor's copy and
// the Options window's) and their keys in the options file.

#include <array>
#include <cstddef>
#include <cstdint>

namespace voru {

enum class AutoCorrectSwitch : std::uint8_t {
    SentenceCaps,
    CellCaps,
    TwoInitialCaps,
    CapsLock,
    Days,
    Replacements,
    SmartQuotes,
    Fractions,
    Ordinals,
    Dashes,
};

inline constexpr std::size_t kAutoCorrectSwitchCount = 10;

// One flag per switch, indexed by switch_index.
using AutoCorrectSwitches = std::array<bool, kAutoCorrectSwitchCount>;

constexpr std::size_t switch_index(AutoCorrectSwitch which) { return static_cast<std::size_t>(which); }

constexpr bool switch_on(const AutoCorrectSwitches& switches, AutoCorrectSwitch which) {
    return switches[switch_index(which)];
}

// The switches' keys in the options file, in switch order.
inline constexpr std::array<const char*, kAutoCorrectSwitchCount> kAutoCorrectSwitchKeys = {
    "sentenceCaps", "cellCaps",    "twoInitialCaps", "capsLock", "days",
    "replacements", "smartQuotes", "fractions",      "ordinals", "dashes",
};

}  // namespace voru
