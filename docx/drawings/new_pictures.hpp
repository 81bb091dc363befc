#pragma once
// The markup of a newly inserted inline picture, and the drawing ids in use.

#include <cstdint>
#include <string>
#include <string_view>

namespace docx {

// A run showing the picture of relationship `rel_id` inline at cx by cy EMU, with
// drawing id `id` and the display name `name`. It declares every namespace it uses,
// so it is valid wherever it is inserted.
std::string inline_picture_run_xml(std::string_view rel_id, std::int64_t cx, std::int64_t cy, std::int64_t id,
                                   std::string_view name);

// The largest wp:docPr id in `xml`; 0 when there is none. Ids that do not read count
// as 0.
std::int64_t max_drawing_id(std::string_view xml);

// The id for a new drawing: one above max_drawing_id, staying at the largest id
// rather than wrapping.
std::int64_t next_drawing_id(std::string_view xml);

}  // namespace docx
