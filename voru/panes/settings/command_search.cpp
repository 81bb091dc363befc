/*
 * Finds ribbon controls for a typed query by collecting every match, moving the enabled ones to
 * the front, then dropping repeats and cutting the list. The cut comes last, so disabled controls
 * cannot crowd out enabled ones. Matches hold views of the ribbon's text, not copies.
 */
#include "voru/panes/settings/command_search.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"

#include <algorithm>
#include <string>

namespace voru {

std::vector<CommandMatch> search_commands(std::string_view query) {
    const std::string needle = docx::lower_case(docx::trim_white_space(query));
    // An empty needle is found in every string, so without this a blank query would match every
    // control.
    if (needle.empty()) return {};
    std::vector<CommandMatch> found;
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonControl& control : group.controls) {
                const std::string_view name = control.label.empty() ? control.tooltip : control.label;
                if (docx::lower_case(name).find(needle) == std::string::npos &&
                    docx::lower_case(control.tooltip).find(needle) == std::string::npos)
                    continue;
                found.push_back({tab.name, name, control_is_enabled(control)});
            }
    std::ranges::stable_partition(found, &CommandMatch::implemented);
    std::vector<CommandMatch> kept;
    for (const CommandMatch& match : found) {
        // Only neighbours are compared; equal matches with another between them both stay.
        if (!kept.empty() && kept.back().name == match.name && kept.back().tab == match.tab) continue;
        kept.push_back(match);
        if (kept.size() == kMostCommandMatches) break;
    }
    return kept;
}

}  // namespace voru
