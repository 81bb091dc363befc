/*
 * Holds the numbered objects of a PDF and writes them out as a complete file. Values nest freely,
 * and write_object walks them recursively, with ObjectWriter choosing the syntax for each kind.
 * serialise first renders the object texts, then adds up their lengths to find the offsets, builds
 * the cross-reference stream from those, and finally copies the pieces into one buffer. The
 * offsets must match the copied bytes exactly, so a change to the layout has to be made in both
 * the sizing and the copying.
 */
#include "voru/export/pdf/objects.hpp"

#include "platform/cores.hpp"
#include "voru/export/pdf/values.hpp"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace voru {

// A key already present keeps its place and gets the new value, so no key is written twice. The
// search is linear.
PdfDict& PdfDict::set(std::string key, PdfObject value) {
    for (auto& entry : entries)
        if (entry.key == key) {
            entry.value = std::move(value);
            return *this;
        }
    entries.push_back({std::move(key), std::move(value)});
    return *this;
}

PdfName pdf_name(std::string_view name) { return PdfName{std::string(name)}; }

// highest_ starts at 1, the reserved number, so the first object added is number 2.
std::uint32_t PdfDocument::add(PdfObject value) {
    ++highest_;
    objects_.insert_or_assign(highest_, PdfIndirect{std::move(value), std::nullopt});
    return highest_;
}

// The dictionary is stored as given: "Length" must already be in it and agree with the data.
std::uint32_t PdfDocument::add_stream(PdfDict dict, std::string data) {
    ++highest_;
    objects_.insert_or_assign(highest_, PdfIndirect{std::move(dict), std::move(data)});
    return highest_;
}

// Replaces the whole object, so a stream put over this way loses its data. A number above highest_
// is refused because add would later hand it out again and overwrite the object.
void PdfDocument::put(std::uint32_t number, PdfObject value) {
    assert(number >= 1 && number <= highest_);
    objects_.insert_or_assign(number, PdfIndirect{std::move(value), std::nullopt});
}

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Tells which bytes may stand in a name unescaped. Delimiters would end the name, and '#' itself
// starts an escape.
bool is_name_regular(unsigned char c) {
    if (c < 0x21 || c > 0x7E) return false;
    switch (c) {
        case '(':
        case ')':
        case '<':
        case '>':
        case '[':
        case ']':
        case '{':
        case '}':
        case '/':
        case '%':
        case '#':
            return false;
        default:
            return true;
    }
}

void write_name(std::string& out, std::string_view name) {
    out += '/';
    // Reading the bytes as unsigned keeps the index into kHex between 0 and 15 for bytes above
    // 0x7F. The name "A B" comes out as "/A#20B".
    for (unsigned char c : name) {
        if (is_name_regular(c)) {
            out += static_cast<char>(c);
        } else {
            out += '#';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

void write_string(std::string& out, const PdfString& s) {
    if (s.hex) {
        out += '<';
        for (unsigned char c : s.bytes) {
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        out += '>';
        return;
    }
    out += '(';
    for (unsigned char c : s.bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            char buf[5];
            // Three octal digits are written even for small values, so that a digit after the
            // escape is not taken into it: a newline followed by "1" gives "\0121". The buffer
            // fits the backslash, three digits (at most 377) and the terminator.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
}

// Declared ahead because arrays and dictionaries call back into it for their elements.
void write_object(std::string& out, const PdfObject& object);

struct ObjectWriter {
    std::string& out;
    void operator()(std::int64_t v) const { out += std::to_string(v); }
    void operator()(PdfReal v) const { out += pdf_real_text(v.value); }
    void operator()(const PdfName& v) const { write_name(out, v.name); }
    void operator()(const PdfString& v) const { write_string(out, v); }
    void operator()(PdfRef v) const {
        out += std::to_string(v.number);
        out += " 0 R";
    }
    void operator()(const PdfArray& v) const {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ' ';
            write_object(out, v[i]);
        }
        out += ']';
    }
    void operator()(const PdfDict& v) const {
        out += "<<";
        for (std::size_t i = 0; i < v.entries.size(); ++i) {
            const PdfEntry& entry = v.entries[i];
            if (i) out += ' ';
            write_name(out, entry.key);
            out += ' ';
            write_object(out, entry.value);
        }
        out += ">>";
    }
};

void write_object(std::string& out, const PdfObject& object) { std::visit(ObjectWriter{out}, object.value); }

// Writes the lowest `bytes` bytes of v, highest first: 0x1234 in four bytes is 00 00 12 34.
void put_be(std::string& out, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string PdfDocument::serialise(unsigned threads) const {
    // The comment after the version holds four bytes above 127, the customary sign to transfer
    // tools that the file is binary.
    const std::string_view head = "%PDF-1.7\n%\xBB\xAD\xC0\xDE\n";
    const std::string_view stream_tail = "\nendstream\nendobj\n";
    // Object numbers run without gaps from 1; the serialiser writes what it holds in order.
    std::vector<const std::pair<const std::uint32_t, PdfIndirect>*> objects;
    // Pointers into the map give the threads access by index; the map is not changed while they
    // are in use.
    objects.reserve(objects_.size());
    for (const auto& entry : objects_) objects.push_back(&entry);
    // Each object's text up to its stream data (or its end), written on every thread.
    std::vector<std::string> texts(objects.size());
    // Each index writes its own string alone, so the threads need no lock and their timing cannot
    // change the bytes.
    platform::run_on_threads(objects.size(), threads, [&](std::size_t i) {
        const auto& [number, object] = *objects[i];
        std::string& text = texts[i];
        text = std::to_string(number);
        text += " 0 obj\n";
        write_object(text, object.value);
        text += object.stream ? "\nstream\n" : "\nendobj\n";
    });
    std::vector<std::size_t> offsets;
    offsets.reserve(objects.size() + 1);
    std::size_t size = head.size();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The head is 15 bytes, so the first object starts at 15. If its text takes 60 bytes and
        // its stream 100, the 18 bytes of the tail put the next object at 193.
        offsets.push_back(size);
        size += texts[i].size();
        if (const auto& stream = objects[i]->second.stream) size += stream->size() + stream_tail.size();
    }

    const std::uint32_t xref_number = highest_ + 1;
    const std::size_t xref_offset = size;
    // The cross-reference stream lists itself too, so its offset joins the others before the table
    // is built.
    offsets.push_back(xref_offset);
    // Offsets take four bytes; a file past 4 GiB (thousands of large pictures) widens
    // them to eight rather than write entries that point nowhere.
    const int offset_bytes = xref_offset > 0xFFFFFFFFu ? 8 : 4;
    std::string data;
    for (std::size_t offset : offsets) {
        // An entry is type 1 (an uncompressed object in use), the offset, and generation 0 in two
        // bytes; "W" below must give the same widths.
        data += '\x01';
        put_be(data, offset, offset_bytes);
        put_be(data, 0, 2);
    }
    const auto n = static_cast<std::int64_t>(offsets.size());
    // A copy, as the method is const. The entries set next replace any of the same key in the
    // trailer.
    PdfDict dict = trailer_;
    dict.set("Type", pdf_name("XRef"));
    // Size is one more than the highest number: if the last object is 9, the cross-reference
    // stream is 10 and Size is 11.
    dict.set("Size", static_cast<std::int64_t>(xref_number) + 1);
    dict.set("W", PdfArray{1, offset_bytes, 2});
    // One run of entries starting at object 1. This holds only while no number is skipped, so a
    // reserved number must have been filled by put before this point.
    dict.set("Index", PdfArray{1, n});
    dict.set("Length", static_cast<std::int64_t>(data.size()));
    std::string tail = std::to_string(xref_number) + " 0 obj\n";
    write_object(tail, dict);
    tail += "\nstream\n";
    tail += data;
    tail += "\nendstream\nendobj\nstartxref\n";
    tail += std::to_string(xref_offset);
    tail += "\n%%EOF";

    // The pieces are copied into place on every thread, so that the pages of a large file
    // are first touched by all of them.
    std::string out;
    out.resize_and_overwrite(size + tail.size(), [&](char* file, std::size_t length) {
        std::ranges::copy(head, file);
        platform::run_on_threads(objects.size(), threads, [&](std::size_t i) {
            // The copy returns the position after the text, where the stream's data begins. The
            // offsets keep the threads' ranges apart.
            char* at = std::ranges::copy(texts[i], file + offsets[i]).out;
            if (const auto& stream = objects[i]->second.stream)
                std::ranges::copy(stream_tail, std::ranges::copy(*stream, at).out);
        });
        std::ranges::copy(tail, file + xref_offset);
        return length;
    });
    return out;
}

}  // namespace voru
