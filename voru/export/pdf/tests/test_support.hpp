#pragma once
// Reading back what the PDF writer wrote: indirect objects by number, stream data
// inflated, and paint items built by hand.

#include "voru/layout/paint/items/paint_items.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <zlib.h>

namespace voru::test {

// Every "N 0 obj" of a file: its offset and the text up to its "endobj".
struct WrittenObject {
    std::size_t offset = 0;
    std::string text;
};

inline std::map<std::uint32_t, WrittenObject> written_objects(const std::string& pdf) {
    std::map<std::uint32_t, WrittenObject> objects;
    std::size_t at = 0;
    while ((at = pdf.find(" 0 obj\n", at)) != std::string::npos) {
        std::size_t start = at;
        while (start > 0 && pdf[start - 1] >= '0' && pdf[start - 1] <= '9') --start;
        const auto number = static_cast<std::uint32_t>(std::stoul(pdf.substr(start, at - start)));
        const std::size_t end = pdf.find("\nendobj\n", at);
        objects[number] = {start, pdf.substr(at + 7, end - at - 7)};
        at = end;
    }
    return objects;
}

// The data of a stream object's text, inflated when it is compressed.
inline std::string stream_data(const std::string& object_text, bool inflate = true) {
    const std::size_t begin = object_text.find("\nstream\n") + 8;
    const std::size_t end = object_text.rfind("\nendstream");
    std::string data = object_text.substr(begin, end - begin);
    if (!inflate) return data;
    std::string out(data.size() * 20 + 1024, '\0');
    uLongf size = out.size();
    while (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                      data.size()) == Z_BUF_ERROR) {
        out.resize(out.size() * 4);
        size = out.size();
    }
    out.resize(size);
    return out;
}

inline PaintItem text_item(std::string text, float x, float y, float size, std::uint8_t face = 0) {
    PaintText t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.size = size;
    t.face = face;
    return PaintItem{t};
}

inline PaintItem image_item(std::string bytes, float x, float y, float w, float h) {
    PaintImage i;
    i.bytes = std::move(bytes);
    i.x = x;
    i.y = y;
    i.width = w;
    i.height = h;
    return PaintItem{i};
}

}  // namespace voru::test
