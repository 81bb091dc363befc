#include "voru/shell/app.hpp"

namespace voru {

// Stand-ins until opening and saving land.
void App::open_document(std::filesystem::path) {}
void App::open_with_dialog() {}
void App::new_document() {}
bool App::save(bool) { return false; }
bool App::ask_to_save_changes() { return true; }

}  // namespace voru
