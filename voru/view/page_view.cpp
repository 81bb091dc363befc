#include "voru/view/page_view.hpp"

namespace voru {

// Stand-in until the page view lands: draws nothing.
std::optional<std::string> page_view_ui(platform::GuiContext&, PageViewState&, Editor&, unsigned) {
    return std::nullopt;
}

}  // namespace voru
