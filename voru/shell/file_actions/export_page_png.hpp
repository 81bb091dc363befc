#pragma once
// Exporting the caret's page as a PNG picture at two pixels per point.

#include "platform/gui_context.hpp"
#include "platform/window.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/shell/app/app.hpp"

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace voru {

// The index of the page that shows the top of body block `block` (the first page when
// none does): the count of page-starting frames up to the frame that holds it, less one.
std::size_t page_index_of_block(std::span<const PageFrame> frames, std::size_t block);

// Page `index` of the PDF drawn at two pixels per point on white.
std::expected<platform::RgbaImage, std::string> render_pdf_page(std::string_view pdf, std::size_t index);

// The save dialog ("{stem}.png"), then the caret's page as it prints, written there.
void export_page_as_png(App& app, platform::GuiContext& context);

}  // namespace voru
