#include "voru/view/pointer_input.hpp"

namespace voru {

// Stand-in until pointer input lands: takes nothing.
std::optional<std::string> page_view_pointer(platform::GuiContext&, Editor&, const PageViewScene&,
                                             const PageViewWidget&) {
    return std::nullopt;
}

}  // namespace voru
