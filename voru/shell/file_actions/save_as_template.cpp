/*
 * Makes a template by changing one part of a saved copy: the document is serialised, the bytes
 * reopened as a package, the content types rewritten and the package zipped again. Because the
 * work is done on the copy, the open document keeps its name, path and unsaved state. Each failure
 * comes back as text, which save_as_template puts behind its own opening sentence.
 */
#include "voru/shell/file_actions/save_as_template.hpp"

#include "docx/package/files.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/documents/template_package.hpp"

#include <string_view>

namespace voru {

namespace {

constexpr std::string_view kTemplateContentTypes = "[Content_Types].xml";

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> template_bytes(const docx::Document& document) {
    const auto saved = saved_bytes_of_copy(document);
    if (!saved) return std::unexpected(saved.error());
    auto package = docx::Package::from_shared_bytes(*saved);
    if (!package) return std::unexpected(package.error().fmt());
    auto types = package->read_part_text(kTemplateContentTypes);
    if (!types) return std::unexpected(types.error().fmt());
    // Edits the text in place; the package gets it only through set_part_text, which must come
    // before write_zip.
    as_template_types(*types);
    package->set_part_text(kTemplateContentTypes, *types);
    auto bytes = package->write_zip();
    if (!bytes) return std::unexpected(bytes.error().fmt());
    return std::move(*bytes);
}

void save_as_template(App& app) {
    const docx::Document& document = app.editor->document();
    // One answer decides both the filter and the proposed extension, so the two agree:
    // "Report.docx" without macros is proposed as "Report.dotx".
    const bool macros = has_macros(document);
    const platform::FileFilter filter = macros ? platform::FileFilter{"Voru macro-enabled template", {"dotm"}}
                                               : platform::FileFilter{"Voru template", {"dotx"}};
    const platform::SaveProposal proposal{
        .file_name = file_stem(app.editor->display_name()) + (macros ? ".dotm" : ".dotx"), .folder = std::nullopt};
    const std::optional<std::filesystem::path> chosen = app_dialogs(app).save_file(filter, proposal);
    if (!chosen) return;
    std::expected<std::vector<std::uint8_t>, std::string> bytes = template_bytes(document);
    if (!bytes) {
        app.error_message = "The template was not saved. " + bytes.error();
        return;
    }
    if (auto written = docx::write_file_atomically(*chosen, *bytes); !written) {
        app.error_message = "The template was not saved. " + written.error();
        return;
    }
    app.status_text = "Saved " + docx::file_name_string(*chosen) + " as a template.";
}

}  // namespace voru
