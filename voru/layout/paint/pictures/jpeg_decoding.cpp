// JPEG files through libjpeg, after their structure is walked (see jpeg_frame): a cut or
// damaged file is refused before the decoder allocates or decodes anything.

#include "voru/layout/paint/pictures/jpeg_structure.hpp"
#include "voru/layout/paint/pictures/picture_formats.hpp"

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

namespace voru {

namespace {

// Each progressive scan is a pass over the whole picture; a few bytes each, thousands
// of them would take minutes. Real files have about a dozen.
constexpr int kMaxJpegScans = 500;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back to decode_jpeg. A warning that the data ended early fails the decode as well.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    bool data_ended = false;

    static void exit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
    static void message(j_common_ptr info, int level) {
        if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegErrors*>(info->err)->data_ended = true;
    }
};

// Adobe's CMYK files store their inks inverted; others as they are.
void cmyk_to_rgba(std::uint8_t* row, int width, bool inverted) {
    for (int x = 0; x < width; ++x, row += 4) {
        const unsigned k = inverted ? row[3] : 255U - row[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? row[c] : 255U - row[c];
            row[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
        row[3] = 255;
    }
}

}  // namespace

std::optional<PictureSize> jpeg_size(std::span<const std::uint8_t> bytes) {
    const std::optional<JpegFrame> frame = jpeg_frame(bytes);
    if (!frame || frame->scans > kMaxJpegScans) return std::nullopt;
    return PictureSize{frame->width, frame->height, frame->kept_coefficient_bytes};
}

// No object with a destructor lives in this function: the error jump would skip it.
bool decode_jpeg(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba) {
    const std::optional<JpegFrame> frame = jpeg_frame(bytes);
    if (!frame || frame->scans > kMaxJpegScans || frame->width != size.width || frame->height != size.height)
        return false;
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JpegErrors::exit;
    errors.manager.emit_message = &JpegErrors::message;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != static_cast<JDIMENSION>(size.width) ||
        info.output_height != static_cast<JDIMENSION>(size.height) || info.output_components != 4)
        errors.exit(reinterpret_cast<j_common_ptr>(&info));
    const std::size_t stride = std::size_t(size.width) * 4;
    while (info.output_scanline < info.output_height) {
        std::uint8_t* row = rgba + stride * info.output_scanline;
        JSAMPROW rows[] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) errors.exit(reinterpret_cast<j_common_ptr>(&info));
        if (cmyk) cmyk_to_rgba(row, size.width, info.saw_Adobe_marker);
    }
    const bool whole = !errors.data_ended;
    jpeg_destroy_decompress(&info);
    return whole;
}

}  // namespace voru
