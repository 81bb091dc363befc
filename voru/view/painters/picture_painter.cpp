/*
 * Paints one placed picture: a text box as page shapes, anything else as a textured rectangle, or
 * a placeholder when no texture can be had. The path runs from the place to its drawing, then by
 * relationship id to the package bytes, the decoded image and the texture. PictureTextures
 * remembers both ends: drawings for the current document revision, textures by document and
 * relationship, whatever the revision.
 */
#include "voru/view/painters/picture_painter.hpp"

#include "docx/package/relationships.hpp"
#include "voru/layout/paint/pictures/picture_images.hpp"
#include "voru/layout/paint/text/text_box_shapes.hpp"
#include "voru/view/painters/page_shapes_painter.hpp"

#include <functional>
#include <string>

namespace voru {

namespace {

constexpr ImU32 opaque(Rgb colour) { return IM_COL32(colour.r, colour.g, colour.b, 255); }

constexpr ImU32 kPlaceholderFill = opaque(kPicturePlaceholderFill);
constexpr ImU32 kPlaceholderOutline = opaque(kPicturePlaceholderOutline);

void paint_placeholder(ImDrawList& painter, const FloatRect& rect) {
    painter.AddRectFilled({rect.x0, rect.y0}, {rect.x1, rect.y1}, kPlaceholderFill);
    // ImGui strokes a 1 px rectangle half a pixel inside its corners: the outline lies
    // within the picture's rectangle.
    painter.AddRect({rect.x0, rect.y0}, {rect.x1, rect.y1}, kPlaceholderOutline, 0, 0, 1);
}

// The picture's texture from the cache, decoded and uploaded on its first frame; null
// when it cannot be shown.
ImTextureID texture_for(PictureTextures& textures, platform::GuiContext& context, const Editor& editor,
                        const std::string& relationship_id) {
    PictureKey key{editor.document_id(), relationship_id};
    // A null texture counts as found, so a picture that failed is not decoded again every frame.
    if (const auto found = textures.entries.find(key); found != textures.entries.end()) return found->second;
    ImTextureID texture = nullptr;
    const docx::Document& document = editor.document();
    if (const auto bytes = docx::related_part_bytes(document.package, document.package.main_part(), relationship_id)) {
        ++textures.decodes;
        PictureBudget& budget = textures.budgets[key.document_id];
        if (const auto image = decode_picture(*bytes, budget)) {
            if (!textures.uploader) textures.uploader = platform::make_image_textures(context);
            const std::string name =
                "vorlan-word-picture-" + std::to_string(key.document_id) + "-" + key.relationship_id;
            texture = textures.uploader->create(name, image->width, image->height, image->rgba.get());
            // A failed upload leaves no texture to account for, so the image's size is returned to
            // the document's budget.
            if (!texture) budget.give_back(image->byte_size());
        }
    }
    // The key is moved only here, after the budget lookup and the name have read it.
    textures.entries.emplace(std::move(key), texture);
    return texture;
}

// The drawing of a placed picture, from the memo while the document has not changed.
const std::optional<docx::DrawingProps>& drawing_at(PictureTextures& textures, const Editor& editor,
                                                    const Place& place) {
    // Places are positions in the text, which an edit can shift, so another revision or document
    // empties the memo before the lookup.
    if (textures.drawings_document_id != editor.document_id() || textures.drawings_revision != editor.revision()) {
        textures.drawings.clear();
        textures.drawings_document_id = editor.document_id();
        textures.drawings_revision = editor.revision();
    }
    std::optional<std::tuple<std::size_t, std::size_t, std::size_t>> cell;
    if (place.cell) cell.emplace(place.cell->table, place.cell->row, place.cell->cell);
    // An empty cell keeps a position in the body apart from the same block and offset inside a
    // table cell.
    auto key = std::tuple{cell, place.pos.block, place.pos.at};
    if (const auto found = textures.drawings.find(key); found != textures.drawings.end()) return found->second;
    const docx::Body* container = container_of(editor.document().body, place.cell);
    // A place without a container or a drawing is stored as an empty result, so it is not searched
    // for again until the document changes.
    auto drawing = container ? picture_drawing(container->blocks, place.pos.block, place.pos.at) : std::nullopt;
    return textures.drawings.emplace(std::move(key), std::move(drawing)).first->second;
}

}  // namespace

std::size_t PictureKeyHash::operator()(const PictureKey& key) const {
    const std::size_t id = std::hash<std::uint64_t>{}(key.document_id);
    return id ^ (std::hash<std::string>{}(key.relationship_id) + 0x9e3779b97f4a7c15ULL + (id << 6) + (id >> 2));
}

void paint_placed_picture(ImDrawList& painter, platform::GuiContext& context, PictureTextures& textures,
                          const Editor& editor, const PlacedPicture& picture, const ViewFlags& view) {
    const FloatRect& rect = picture.screen_rect;
    if (picture.text_box) {
        PageShapes shapes;
        push_text_block_shapes(shapes, view, *picture.text_box, rect);
        paint_page_shapes(context.text(), painter, shapes);
        return;
    }
    const std::optional<docx::DrawingProps>& drawing = drawing_at(textures, editor, picture.place);
    const ImTextureID texture = drawing ? texture_for(textures, context, editor, *drawing->image_rel_id) : nullptr;
    if (!texture) {
        paint_placeholder(painter, rect);
        return;
    }
    // A texture is only asked for when there is a drawing, so the drawing holds a value here. Crop
    // values are fractions taken off each side: left 0.1 and right 0.2 show 0.1 to 0.8 of the
    // image's width, stretched over the whole rectangle.
    const docx::Crop& crop = drawing->crop;
    painter.AddImage(texture, {rect.x0, rect.y0}, {rect.x1, rect.y1}, {crop.left, crop.top},
                     {1 - crop.right, 1 - crop.bottom});
}

}  // namespace voru
