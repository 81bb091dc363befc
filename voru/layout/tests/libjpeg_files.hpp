#pragma once
// JPEG files written by libjpeg for tests: the layouts other writers leave out (CMYK,
// progressive, one component a scan), every pixel the same.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace voru::test {

enum class JpegScans {
    one,  // every component in one scan
    progressive,  // libjpeg's progression of spectral bands and bits
    one_component_a_scan,  // sequential, one scan a component
};

// A `width` × `height` JPEG whose every pixel is `pixel` (RGB, or CMYK with four values:
// libjpeg marks it as Adobe's, its inks stored inverted, 255 for none); `subsampled`
// halves the chroma both ways (RGB only).
inline std::string libjpeg_file(int width, int height, std::vector<std::uint8_t> pixel,
                                JpegScans scans = JpegScans::one, bool subsampled = true) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = static_cast<int>(pixel.size());
    info.in_color_space = pixel.size() == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (!subsampled) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    std::array<jpeg_scan_info, 4> separate{};
    if (scans == JpegScans::progressive) jpeg_simple_progression(&info);
    if (scans == JpegScans::one_component_a_scan) {
        for (int c = 0; c < info.num_components; ++c) separate[c] = {1, {c}, 0, 63, 0, 0};
        info.scan_info = separate.data();
        info.num_scans = info.num_components;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
    JSAMPROW rows[] = {row.data()};
    for (int y = 0; y < height; ++y) jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    std::string file(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return file;
}

}  // namespace voru::test
