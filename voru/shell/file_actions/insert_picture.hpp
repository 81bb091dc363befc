#pragma once
// Inserting a picture file at the caret.

#include "voru/editor/objects/picture_commands.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// The picture dialog, then insert_picture_at_caret; failures go to the error message.
void insert_picture_from_file(App& app);

}  // namespace voru
