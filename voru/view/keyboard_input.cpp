#include "voru/view/keyboard_input.hpp"

namespace voru {

// Stand-in until keyboard input lands: takes nothing.
std::optional<std::string> page_view_keyboard(platform::GuiContext&, Editor&, const PageViewScene&,
                                              const PageViewWidget&) {
    return std::nullopt;
}

}  // namespace voru
