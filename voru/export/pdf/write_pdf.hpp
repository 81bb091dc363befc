#pragma once
// PDF export: the export drawing of a document to the bytes of a PDF 1.7 file.

#include "voru/layout/paint/items/paint_items.hpp"

#include <string>
#include <string_view>

namespace voru {

// Always gives a whole file; pages, fonts and pictures that cannot be used are left out.
// Pictures are made and the pages' content streams written and compressed on `threads`
// threads (0: one per core this process may use); the bytes written are the same whatever the count.
std::string write_pdf(const PaintList& pages, std::string_view title, unsigned threads = 0);

}  // namespace voru
