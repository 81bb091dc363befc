#pragma once
// Searching the ribbon for a command: every control of every tab whose name (its label,
// or its tooltip when it has none) or tooltip holds the query, whatever the letter case.

#include <string_view>
#include <vector>

namespace voru {

struct CommandMatch {
    std::string_view tab;
    std::string_view name;
    bool implemented = false;
};

inline constexpr std::size_t kMostCommandMatches = 30;

// The matches of the query (trimmed; nothing for a blank one): those the program carries
// out first, each part in ribbon order, a match equal in name and tab to the one kept
// before it left out, at most kMostCommandMatches.
std::vector<CommandMatch> search_commands(std::string_view query);

}  // namespace voru
