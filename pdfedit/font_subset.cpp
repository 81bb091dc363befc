/*
 * Cuts a font down to chosen glyphs with HarfBuzz's subsetter. The bytes are wrapped in a blob and
 * opened as a face, an input object collects the glyphs and options, and the subset face is
 * written out as a string. Each handle sits in a unique_ptr, so an early return releases whatever
 * was made before it.
 */
#include "pdfedit/font_subset.hpp"

#include <hb-subset.h>
#include <hb.h>
#include <memory>

namespace pdfedit {

namespace {

struct BlobDone {
    void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
};
struct FaceDone {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
};
struct InputDone {
    void operator()(hb_subset_input_t* i) const { hb_subset_input_destroy(i); }
};

}  // namespace

std::optional<std::string> subset_keeping_glyph_ids(std::span<const std::byte> font,
                                                    std::span<const std::uint16_t> glyphs) {
    std::unique_ptr<hb_blob_t, BlobDone> blob(hb_blob_create_or_fail(reinterpret_cast<const char*>(font.data()),
                                                                     static_cast<unsigned>(font.size()),
                                                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    if (!blob) return std::nullopt;
    std::unique_ptr<hb_face_t, FaceDone> face(hb_face_create(blob.get(), 0));
    // HarfBuzz returns an empty face, not null, for bytes it cannot read, so the glyph count is
    // the test.
    if (hb_face_get_glyph_count(face.get()) == 0) return std::nullopt;
    std::unique_ptr<hb_subset_input_t, InputDone> input(hb_subset_input_create_or_fail());
    if (!input) return std::nullopt;
    hb_set_t* glyph_set = hb_subset_input_glyph_set(input.get());
    for (std::uint16_t g : glyphs) hb_set_add(glyph_set, g);
    hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern"}) hb_set_add(drop, hb_tag_from_string(tag, 4));
    // Without this flag, kept glyphs 0, 5 and 9 would be renumbered 0, 1 and 2.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    std::unique_ptr<hb_face_t, FaceDone> subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) return std::nullopt;
    std::unique_ptr<hb_blob_t, BlobDone> result(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(result.get(), &length);
    if (!data || length == 0) return std::nullopt;
    // The copy is needed because the data belongs to the blob, which is released on return.
    return std::string(data, length);
}

}  // namespace pdfedit
