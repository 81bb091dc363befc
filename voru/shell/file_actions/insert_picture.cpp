#include "voru/shell/file_actions/insert_picture.hpp"

#include "docx/drawings/new_pictures.hpp"
#include "docx/drawings/pictures.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/app/read_file.hpp"

#include <cmath>
#include <limits>

namespace voru {

namespace {

constexpr double kEmuPerPixel = 9525;  // at 96 pixels to the inch
constexpr double kEmuPerPoint = 20 * 635;

// Rounded to the nearest integer, saturating; not-a-number gives 0.
std::int64_t saturated(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kHighest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (value >= kHighest) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kHighest) return std::numeric_limits<std::int64_t>::min();
    return std::llround(value);
}

// The picture's extent in EMU: its pixel size, narrowed to `limit` keeping its shape.
std::pair<std::int64_t, std::int64_t> picture_extent(const docx::ImageInfo& image, double limit) {
    double cx = image.width * kEmuPerPixel;
    double cy = image.height * kEmuPerPixel;
    if (cx > limit) {
        cy = cy * limit / cx;
        cx = limit;
    }
    return {saturated(cx), saturated(cy)};
}

// Adds the picture's part and puts its run at the caret; false when it cannot go there.
std::expected<void, std::string> add_and_insert(Editor& editor, std::span<const std::uint8_t> bytes,
                                                const docx::ImageInfo& image) {
    const Place caret = editor.selection()->start();
    const std::size_t top_block = caret.cell ? caret.cell->table : caret.pos.block;
    const double limit = section_text_width(editor, top_block) * kEmuPerPoint;
    const auto [cx, cy] = picture_extent(image, limit);
    const std::int64_t id = docx::next_drawing_id(editor.document.body.to_xml());

    std::expected<docx::AddedImage, std::string> added =
        docx::add_image(editor.document.package, editor.document.package.main_part(), bytes);
    if (!added) return std::unexpected(added.error());
    const std::string run =
        docx::inline_picture_run_xml(added->relationship_id, cx, cy, id, "Picture " + std::to_string(id));

    Place place = caret;
    if (!editor.selection()->collapsed()) {
        std::expected<Place, std::string> start = editor.delete_selection();
        if (!start) return std::unexpected(std::string());
        place = *start;
    }
    CellBody container = editor.body_at(place.cell);
    if (!container) return std::unexpected(std::string());
    const auto inserted = docx::Body::insert_run_xml(container->blocks, place.pos.block, place.pos.at, run);
    if (!inserted) return std::unexpected(std::string());
    const Place after{place.cell, {place.pos.block, inserted->second}};
    editor.select(Selection{after, after});
    return {};
}

const platform::FileFilter& picture_filter() {
    static const platform::FileFilter filter{"Picture", {"png", "jpg", "jpeg", "gif", "bmp"}};
    return filter;
}

}  // namespace

std::expected<void, std::string> insert_picture_at_caret(Editor& editor, std::span<const std::uint8_t> bytes) {
    if (!editor.selection()) return std::unexpected(std::string("Put the caret where the picture goes first."));
    const std::optional<docx::ImageInfo> image = docx::sniff_image(bytes);
    if (!image || image->width == 0 || image->height == 0)
        return std::unexpected(std::string("Choose a PNG, JPEG, GIF or BMP picture."));
    // The picture's part and the text change in one step that also brings the parts back;
    // a drawing is no tracked change, so a restriction to tracked changes refuses it.
    if (std::optional<std::string> refusal = begin_edit_or_refusal(editor, EditKind::Untracked, UndoScope::BodyAndParts))
        return std::unexpected(std::move(*refusal));
    std::expected<void, std::string> done = add_and_insert(editor, bytes, *image);
    if (!done) {
        // Back to the state before the step, which leaves no redo behind either.
        editor.take_back_step();
        if (done.error().empty()) return std::unexpected(std::string("A picture cannot go here."));
    }
    return done;
}

void insert_picture_from_file(App& app) {
    const std::optional<std::filesystem::path> chosen = app_dialogs(app).open_file(picture_filter());
    if (!chosen) return;
    const std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(*chosen);
    if (!bytes) {
        app.error_message = bytes.error();
        return;
    }
    if (std::expected<void, std::string> inserted = insert_picture_at_caret(*app.editor, *bytes); !inserted)
        app.error_message = inserted.error();
    else
        app.error_message.reset();
}

}  // namespace voru
