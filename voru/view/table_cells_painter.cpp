#include "voru/view/table_cells_painter.hpp"

namespace voru {

// Stand-in until table cells on the page land: paints nothing.
void paint_table_cells(platform::TextSystem&, ImDrawList&, ImVec2, std::span<const CellLayout>, bool, platform::Rgba) {}

}  // namespace voru
