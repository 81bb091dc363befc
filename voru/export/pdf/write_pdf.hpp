#pragma once
// PDF export: the export drawing of a document to the bytes of a PDF 1.7 file.

#include "voru/layout/paint/paint_items.hpp"

#include <string>
#include <string_view>

namespace voru {

// Always gives a whole file; pages, fonts and pictures that cannot be used are left out.
// The pages' content streams are compressed on `threads` threads (0: one per core); the
// bytes written are the same whatever the count.
std::string write_pdf(const PaintList& pages, std::string_view title, unsigned threads = 0);

}  // namespace voru
