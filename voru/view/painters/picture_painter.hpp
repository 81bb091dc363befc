#pragma once
// Pictures and text boxes painted on the page view.

#include "docx/drawings/drawing_props.hpp"
#include "platform/gui_context.hpp"
#include "platform/image_textures.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/pages/pictures_on_pages.hpp"
#include "voru/layout/paint/pictures/picture_decoding.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstddef>
#include <cstdint>
#include <imgui.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace voru {

// A picture of an open document: the editor's document id and the relationship id of the
// picture's part.
struct PictureKey {
    std::uint64_t document_id = 0;
    std::string relationship_id;

    bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
    std::size_t operator()(const PictureKey& key) const;
};

// Pictures decoded and uploaded once, kept between frames for as long as the program
// runs. A picture whose part is missing, does not decode, is past its document's budget
// or cannot be uploaded is kept as a null texture, so it is not tried again on every
// frame.
struct PictureTextures {
    // Where textures are made; chosen for the GUI context on first use when not set.
    std::unique_ptr<platform::ImageTextures> uploader;
    std::unordered_map<PictureKey, ImTextureID, PictureKeyHash> entries;
    // Each document's budget of decoded pixels, which its textures hold.
    std::unordered_map<std::uint64_t, PictureBudget> budgets;
    // Pictures decoded (or tried): one per key.
    std::uint64_t decodes = 0;
    // The drawing found at each picture's place (cell table, row and cell, or none, then
    // block and offset), read once per document revision rather than every frame.
    std::uint64_t drawings_document_id = 0;
    std::uint64_t drawings_revision = 0;
    std::map<std::tuple<std::optional<std::tuple<std::size_t, std::size_t, std::size_t>>, std::size_t, std::size_t>,
             std::optional<docx::DrawingProps>>
        drawings;
};

// Paints one placed picture or text box. A picture that cannot be shown gets a light
// placeholder over its rectangle.
void paint_placed_picture(ImDrawList& painter, platform::GuiContext& context, PictureTextures& textures,
                          const Editor& editor, const PlacedPicture& picture, const ViewFlags& view);

}  // namespace voru
