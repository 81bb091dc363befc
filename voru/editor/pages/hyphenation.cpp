#include "voru/editor/pages/hyphenation.hpp"

#include "voru/editor/core/writable_document.hpp"

namespace voru {

void set_hyphenation(Editor& editor, const docx::HyphenationSettings& settings) {
    if (const auto written = docx::set_hyphenation_settings(WritableDocument::of(editor).package, settings); !written)
        editor.set_status(written.error());
    else
        editor.settings_changed();
}

}  // namespace voru
