#pragma once
// A document package: the ZIP file's bytes exactly as read, the names of its parts and
// the new contents an edit gave to some of them. Nothing is unpacked up front; a part
// is read from the bytes when it is asked for, and an override stands in for the
// archive's entry.

#include "docx/package/zip_archive.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Why opening a package or reading a part failed; fmt() is what the user is shown.
class DocxError {
public:
    enum class Kind { NotDocx, NoDocumentText, Part, Save };

    static DocxError not_docx() { return DocxError(Kind::NotDocx, {}); }
    static DocxError no_document_text() { return DocxError(Kind::NoDocumentText, {}); }
    static DocxError part(std::string text) { return DocxError(Kind::Part, std::move(text)); }
    // A failed save, told in a whole sentence of its own.
    static DocxError save(std::string sentence) { return DocxError(Kind::Save, std::move(sentence)); }

    Kind kind() const { return kind_; }
    // The message of a Part error, or the sentence of a Save error; empty for the
    // other kinds.
    const std::string& text() const { return text_; }
    std::string fmt() const;

    bool operator==(const DocxError&) const = default;

private:
    DocxError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

// The error of a failed save: a Save error as it is, any other told as a save that
// failed, never with the sentence of a failed read.
DocxError saving_error(const DocxError& error);

// New content for one part.
struct PartOverride {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// A package file's bytes, shared between a document and whoever wrote or reads them.
using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One part as it stood at some moment, kept to be put back later (undo and redo): the
// new contents an edit had given it, or its entry in the archive the package was read
// from (that archive's bytes shared, not copied), or no part at all.
struct PartState {
    std::string name;
    std::optional<std::vector<std::uint8_t>> contents;
    SharedBytes archive;
    ZipEntry entry;
    // Its place among the package's names.
    std::size_t position = 0;

    bool exists() const { return contents || archive; }
};

class Package {
public:
    // Reads the central directory and checks every entry's local header; no entry is
    // decompressed but the package relationships that name the main part. What a
    // later save could not write is refused here: an entry whose data runs past the
    // end of the bytes, two entries whose data overlap, an entry too large to copy.
    static std::expected<Package, DocxError> from_bytes(std::vector<std::uint8_t> bytes);
    static std::expected<Package, DocxError> from_shared_bytes(SharedBytes bytes);

    // The bytes handed to from_bytes, never changed.
    const std::vector<std::uint8_t>& bytes() const { return *bytes_; }
    const SharedBytes& shared_bytes() const { return bytes_; }
    // The archive's entry names in directory order, then the names set_part added.
    const std::vector<std::string>& names() const { return names_; }
    // New contents, in the order they were last set; at most one per name.
    const std::vector<PartOverride>& overrides() const { return overrides_; }
    // The main document part: the package's officeDocument relationship, else
    // "voru/document.xml".
    const std::string& main_part() const { return main_part_; }

    // Part names are looked up exactly first, then ignoring ASCII case.
    bool has_part(std::string_view name) const;

    // A copy of the part's current content.
    std::expected<std::vector<std::uint8_t>, DocxError> read_part_bytes(std::string_view name) const;

    // The part's current content as UTF-8 text: UTF-8 is checked strictly (a leading
    // byte-order mark stays), and UTF-16 is converted, recognised by its byte-order
    // mark or, without one, by an XML declaration's first bytes.
    std::expected<std::string, DocxError> read_part_text(std::string_view name) const;

    // Whether read_part_text would give exactly `text`. A UTF-8 part is compared as it
    // is unpacked, never held whole.
    std::expected<bool, DocxError> part_text_is(std::string_view name, std::string_view text) const;

    // Stores new content for a part, replacing an earlier override; a new name is
    // appended to names(). A name that matches an existing part but for ASCII case
    // replaces that part.
    void set_part(std::string_view name, std::vector<std::uint8_t> bytes);
    void set_part_text(std::string_view name, std::string_view text);

    // A new archive: overridden and added parts compressed anew, every other entry
    // copied as stored, in the order of names(). Failures are Save errors.
    std::expected<std::vector<std::uint8_t>, DocxError> write_zip() const;

    // The names of the parts whose contents differ from those of `earlier`, a package
    // this one was copied from before an edit: parts added, taken out or given other
    // contents. Parts are matched by their stored names.
    std::vector<std::string> parts_changed_since(const Package& earlier) const;
    // The part of that stored name as it stands now.
    PartState part_state(std::string_view name) const;
    // Puts a part back as `state` holds it. A part that was its archive entry is that
    // entry again (saved as stored) while the package still reads the same archive, and
    // otherwise gets the entry's contents; a part that did not exist is taken out.
    void restore_part(const PartState& state);
    // Makes the change of a part from `from` to `to`, two states of it, on the part as
    // it stands now. A bookkeeping part (relationships, content types) that changed
    // since it stood as `from` gets the change entry by entry, keeping the entries
    // written since; any other part is put back as `to` holds it.
    void apply_part_change(const PartState& from, const PartState& to);

private:
    Package() = default;

    std::optional<std::size_t> find_name(std::string_view name) const;
    const PartOverride* find_override(std::string_view stored_name) const;
    std::optional<std::size_t> find_stored_name(std::string_view stored_name) const;
    // The contents of names_[index]: its override, else its archive entry unpacked.
    std::expected<std::vector<std::uint8_t>, DocxError> contents_at(std::size_t index) const;
    bool same_contents(const Package& earlier, const std::string& name) const;
    std::optional<std::string> find_main_part() const;

    SharedBytes bytes_;
    // The parsed central directory: entry i is the archive entry of names_[i].
    std::vector<ZipEntry> entries_;
    std::vector<std::string> names_;
    std::vector<PartOverride> overrides_;
    std::string main_part_;
};

}  // namespace docx
