#pragma once
// What the Link pane keeps between frames: the address typed and the text to show. It
// is not saved; both fields keep their text while another pane is shown.

#include <string>

namespace voru {

struct LinkPaneState {
    std::string address;
    std::string text;  // refilled from the selected words while it is empty
};

}  // namespace voru
