#pragma once
// The PDF document under construction: numbered indirect objects (all of generation 0)
// built as values, and their serialisation with a final uncompressed cross-reference
// stream that carries the trailer entries.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace voru {

struct PdfObject;
struct PdfEntry;

struct PdfName {
    std::string name;  // without the slash; escaped when written
};

struct PdfString {
    std::string bytes;
    bool hex = false;  // <...> rather than (...)
};

struct PdfRef {
    std::uint32_t number = 0;
};

struct PdfReal {
    float value = 0;  // written in the shortest form that reads back as the same float
};

using PdfArray = std::vector<PdfObject>;

// A dictionary that keeps its keys in the order they were first set.
struct PdfDict {
    std::vector<PdfEntry> entries;
    PdfDict& set(std::string key, PdfObject value);
};

// The constructors are defined below PdfEntry: building the variant needs the dictionary's
// entries complete.
struct PdfObject {
    std::variant<std::int64_t, PdfReal, PdfName, PdfString, PdfRef, PdfArray, PdfDict> value;
    PdfObject(std::int64_t v);
    PdfObject(int v);
    PdfObject(PdfReal v);
    PdfObject(PdfName v);
    PdfObject(PdfString v);
    PdfObject(PdfRef v);
    PdfObject(PdfArray v);
    PdfObject(PdfDict v);
};

struct PdfEntry {
    std::string key;
    PdfObject value;
};

inline PdfObject::PdfObject(std::int64_t v) : value(v) {}
inline PdfObject::PdfObject(int v) : value(std::int64_t{v}) {}
inline PdfObject::PdfObject(PdfReal v) : value(v) {}
inline PdfObject::PdfObject(PdfName v) : value(std::move(v)) {}
inline PdfObject::PdfObject(PdfString v) : value(std::move(v)) {}
inline PdfObject::PdfObject(PdfRef v) : value(v) {}
inline PdfObject::PdfObject(PdfArray v) : value(std::move(v)) {}
inline PdfObject::PdfObject(PdfDict v) : value(std::move(v)) {}

// An indirect object: a value, or a stream when `stream` is set (then `value` is its
// dictionary, "Length" included by whoever adds it).
struct PdfIndirect {
    PdfObject value = PdfDict{};
    std::optional<std::string> stream;
};

PdfName pdf_name(std::string_view name);

class PdfDocument {
public:
    // Object 1 is reserved (the page tree root is filled in last).
    PdfDocument() = default;

    // Adds an object under the highest number in use plus one and returns that number.
    std::uint32_t add(PdfObject value);
    std::uint32_t add_stream(PdfDict dict, std::string data);
    // Sets an object under a number already reserved or in use.
    void put(std::uint32_t number, PdfObject value);
    PdfIndirect& at(std::uint32_t number) { return objects_.at(number); }
    std::uint32_t highest() const { return highest_; }

    void set_trailer(std::string key, PdfObject value) { trailer_.set(std::move(key), std::move(value)); }

    // Header, marker comment, the objects in number order, the cross-reference stream,
    // "startxref" and "%%EOF"; the objects are written on `threads` threads (0: one per
    // usable core), the bytes the same whatever the count.
    std::string serialise(unsigned threads = 1) const;

private:
    std::map<std::uint32_t, PdfIndirect> objects_;
    std::uint32_t highest_ = 1;
    PdfDict trailer_;
};

}  // namespace voru
