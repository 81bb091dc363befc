#include "docx/package/package.hpp"

#include "docx/package/bookkeeping_parts.hpp"
#include "docx/package/main_text_limit.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/picture_pixels.hpp"
#include "docx/package/relationships.hpp"
#include "docx/package/zip_entry_text.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/utf16.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>

namespace docx {

namespace {

// No part is inflated past this size, whatever the archive claims.
constexpr std::uint64_t max_part_size = 512ull * 1024 * 1024;

// The most one document holds unpacked in all its parts together (pictures included),
// beside its main text's own limit.
constexpr std::uint64_t max_package_size = std::uint64_t{1} << 30;

// The name new documents give their main part, and the one looked for when the
// package relationships name none.
constexpr std::string_view fallback_main_part = "voru/document.xml";

// The largest entry the writer copies without ZIP64 sizes.
constexpr std::uint64_t max_saved_entry_size = 0xFFFFFFFE;

const std::string damaged = "the file is damaged: ";

// The contents of a part as a state holds them, empty for no part; none when its
// archive entry cannot be read.
std::optional<std::vector<std::uint8_t>> part_state_bytes(const PartState& state) {
    if (state.contents) return *state.contents;
    if (!state.archive) return std::vector<std::uint8_t>{};
    auto unpacked = read_zip_entry(*state.archive, state.entry, max_part_size);
    if (!unpacked) return std::nullopt;
    return std::move(*unpacked);
}

// The ZIP reader's short messages in words a user can read; anything else is already
// a sentence of ours.
std::string plain_words(std::string_view message) {
    static const std::pair<std::string_view, std::string> words[] = {
        {zip_error_past_end, damaged + "a part runs past the end of the file."},
        {zip_error_local_header, damaged + "a part is not where the file's index says it is."},
        {zip_error_corrupt, damaged + "a compressed part does not decompress."},
        {zip_error_incomplete, damaged + "a compressed part is cut short."},
        {zip_error_checksum, damaged + "a part does not match its checksum."},
        {zip_error_encrypted, "a part is encrypted, and encrypted parts cannot be opened."},
        {zip_error_aes, "a part is encrypted, and encrypted parts cannot be opened."},
        {zip_error_method, "a part is compressed in a way this program cannot read."},
        {zip_error_memory, "there is not enough memory to read it."},
    };
    for (const auto& [reader_message, plain] : words)
        if (message == reader_message) return plain;
    return std::string(message);
}

DocxError read_failure(std::string_view reader_message) { return DocxError::part(plain_words(reader_message)); }

std::string describe_bad_utf8(const Utf8Error& error) {
    const std::string at = std::to_string(error.index);
    if (error.incomplete) return "a part's text ends in the middle of a character (at byte " + at + ").";
    return "a part's text is not valid UTF-8 (from byte " + at + ").";
}

// UTF-16 without a byte-order mark shows in the first bytes of its XML declaration,
// "<?" as 3C 00 3F 00 (little-endian) or 00 3C 00 3F (big-endian); the mark such a
// text would have had, or none.
std::optional<std::array<std::uint8_t, 2>> unmarked_utf16(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return std::nullopt;
    if (bytes[0] == 0x3C && bytes[1] == 0 && bytes[2] == 0x3F && bytes[3] == 0)
        return std::array<std::uint8_t, 2>{0xFF, 0xFE};
    if (bytes[0] == 0 && bytes[1] == 0x3C && bytes[2] == 0 && bytes[3] == 0x3F)
        return std::array<std::uint8_t, 2>{0xFE, 0xFF};
    return std::nullopt;
}

std::expected<std::string, DocxError> utf16_text(std::span<const std::uint8_t> bytes) {
    auto text = utf16_xml_to_utf8(bytes);
    if (!text) return std::unexpected(DocxError::part("a part's text is not valid UTF-16."));
    return std::move(*text);
}

// The bytes each entry takes up: its local header, name, extra field and data.
struct Extent {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// Checks what a save will need of every entry, and that no two entries share bytes: a
// well-formed package never has them, and entries that point into one block of data
// would each be copied in full on saving.
std::expected<void, DocxError> check_entries(ByteView bytes, std::span<const ZipEntry> entries) {
    std::vector<Extent> extents;
    extents.reserve(entries.size());
    for (const ZipEntry& entry : entries) {
        const auto local = read_local_header(bytes, entry);
        if (!local) return std::unexpected(read_failure(local.error()));
        if (local->data_offset > bytes.size() || bytes.size() - local->data_offset < entry.compressed_size)
            return std::unexpected(read_failure(zip_error_past_end));
        if (entry.uncompressed_size > max_saved_entry_size)
            return std::unexpected(DocxError::part("a part is larger than this program can open."));
        extents.push_back({entry.local_header_offset, local->data_offset + entry.compressed_size});
    }
    std::ranges::sort(extents, {}, &Extent::start);
    std::uint64_t covered = 0;
    for (const Extent& extent : extents) {
        if (extent.start < covered) return std::unexpected(DocxError::part(damaged + "two of its parts overlap."));
        covered = std::max(covered, extent.end);
    }
    return {};
}

std::uint64_t content_size(const ZipEntry& entry) {
    return entry.method == zip_method_stored ? entry.compressed_size : entry.uncompressed_size;
}

std::string mebibytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB"; }

// The sizes the archive declares are the most the reader ever unpacks, so they are
// checked against the limits before any of it is.
std::expected<void, DocxError> check_sizes(std::span<const ZipEntry> entries, const ZipEntry& main_part) {
    if (content_size(main_part) > max_main_part_size)
        return std::unexpected(DocxError::part("the main document text (" + main_part.name + ") unpacks to " +
                                               mebibytes(content_size(main_part)) + ", more than the " +
                                               mebibytes(max_main_part_size) + " this program opens."));
    std::uint64_t total = 0;
    for (const ZipEntry& entry : entries) {
        total += std::min(content_size(entry), max_package_size + 1);
        if (total > max_package_size)
            return std::unexpected(DocxError::part("its parts together unpack to more than the " +
                                                   mebibytes(max_package_size) + " this program opens."));
    }
    return {};
}

// A failure of a save in a sentence that says so; reading failures on the way are
// told in the same plain words.
DocxError save_failure(std::string_view detail) {
    return DocxError::save("This document could not be saved: " + std::string(detail));
}

// The writer's own failures are sentences already; the reader's, met while copying an
// entry, are put in plain words.
DocxError writer_failure(const std::string& message) {
    std::string plain = plain_words(message);
    return plain == message ? DocxError::save(message) : save_failure(plain);
}

}  // namespace

DocxError saving_error(const DocxError& error) {
    switch (error.kind()) {
        case DocxError::Kind::Save:
            return error;
        case DocxError::Kind::Part:
            return save_failure(error.text());
        case DocxError::Kind::NotDocx:
        case DocxError::Kind::NoDocumentText:
            break;
    }
    return save_failure("the saved file does not open again.");
}

std::string DocxError::fmt() const {
    switch (kind_) {
        case Kind::NotDocx:
            return "This is not a Voru document (.docx).";
        case Kind::NoDocumentText:
            return "This file has no document text in it.";
        case Kind::Part:
            break;
        case Kind::Save:
            return text_;
    }
    return "Part of this document could not be read: " + text_;
}

std::expected<Package, DocxError> Package::from_bytes(std::vector<std::uint8_t> bytes) {
    return from_shared_bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

std::expected<Package, DocxError> Package::from_shared_bytes(SharedBytes shared) {
    const std::vector<std::uint8_t>& bytes = *shared;
    auto entries = read_zip_directory(bytes);
    if (!entries) return std::unexpected(DocxError::not_docx());
    if (auto checked = check_entries(bytes, *entries); !checked) return std::unexpected(checked.error());
    Package package;
    package.names_.reserve(entries->size());
    for (const ZipEntry& entry : *entries) package.names_.push_back(entry.name);
    package.bytes_ = std::move(shared);
    package.entries_ = std::move(*entries);
    auto main_part = package.find_main_part();
    if (!main_part) return std::unexpected(DocxError::no_document_text());
    package.main_part_ = std::move(*main_part);
    if (auto sized = check_sizes(package.entries_, package.entries_[*package.find_name(package.main_part_)]); !sized)
        return std::unexpected(sized.error());
    if (auto refused = pictures_over_pixel_limit(bytes, package.entries_))
        return std::unexpected(DocxError::part(std::move(*refused)));
    return package;
}

std::optional<std::string> Package::find_main_part() const {
    if (const auto target = part_for_relationship_type(*this, "", "officeDocument")) {
        if (const auto index = find_name(*target)) return names_[*index];
    }
    if (const auto index = find_name(fallback_main_part)) return names_[*index];
    return std::nullopt;
}

std::optional<std::size_t> Package::find_name(std::string_view name) const {
    if (const auto exact = find_stored_name(name)) return exact;
    const auto folded = std::ranges::find_if(
        names_, [&](const std::string& stored) { return equal_ignoring_ascii_case(stored, name); });
    if (folded != names_.end()) return static_cast<std::size_t>(folded - names_.begin());
    return std::nullopt;
}

const PartOverride* Package::find_override(std::string_view stored_name) const {
    const auto found = std::ranges::find(overrides_, stored_name, &PartOverride::name);
    return found == overrides_.end() ? nullptr : &*found;
}

bool Package::has_part(std::string_view name) const { return find_name(name).has_value(); }

std::expected<std::vector<std::uint8_t>, DocxError> Package::read_part_bytes(std::string_view name) const {
    const auto index = find_name(name);
    if (!index) return std::unexpected(DocxError::part("the part " + std::string(name) + " is not in the file."));
    return contents_at(*index);
}

std::expected<std::vector<std::uint8_t>, DocxError> Package::contents_at(std::size_t index) const {
    if (const PartOverride* override_ = find_override(names_[index])) return override_->bytes;
    // Names past the archive's entries were added by set_part and always have an override.
    assert(index < entries_.size());
    auto content = read_zip_entry(*bytes_, entries_[index], max_part_size);
    if (!content) return std::unexpected(read_failure(content.error()));
    return std::move(*content);
}

std::expected<std::string, DocxError> Package::read_part_text(std::string_view name) const {
    const auto index = find_name(name);
    if (!index) return std::unexpected(DocxError::part("the part " + std::string(name) + " is not in the file."));
    // The part's bytes go straight into the text: most parts are UTF-8 and stay as read.
    std::string text;
    if (const PartOverride* override_ = find_override(names_[*index])) {
        text.assign(override_->bytes.begin(), override_->bytes.end());
    } else {
        assert(*index < entries_.size());
        auto content = read_zip_entry_text(*bytes_, entries_[*index], max_part_size);
        if (!content) return std::unexpected(read_failure(content.error()));
        text = std::move(*content);
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (const auto mark = unmarked_utf16(bytes)) {
        std::vector<std::uint8_t> marked(mark->begin(), mark->end());
        marked.insert(marked.end(), bytes.begin(), bytes.end());
        return utf16_text(marked);
    }
    if (starts_with_utf16_bom(bytes)) return utf16_text(bytes);
    if (const auto error = find_invalid_utf8(text)) return std::unexpected(DocxError::part(describe_bad_utf8(*error)));
    return text;
}

std::expected<bool, DocxError> Package::part_text_is(std::string_view name, std::string_view text) const {
    const auto index = find_name(name);
    if (!index) return std::unexpected(DocxError::part("the part " + std::string(name) + " is not in the file."));
    const PartOverride* override_ = find_override(names_[*index]);
    assert(override_ || *index < entries_.size());
    std::vector<std::uint8_t> head;
    if (override_)
        head.assign(override_->bytes.begin(),
                    override_->bytes.begin() + std::min<std::ptrdiff_t>(override_->bytes.size(), 4));
    else
        head = read_zip_entry_head(*bytes_, entries_[*index], 4);
    // UTF-16 reads as other bytes than it holds: it is compared as read.
    if (unmarked_utf16(head) || starts_with_utf16_bom(head)) {
        auto stored = read_part_text(name);
        if (!stored) return std::unexpected(stored.error());
        return *stored == text;
    }
    if (override_)
        return std::ranges::equal(override_->bytes, text, {}, {}, [](char c) { return static_cast<std::uint8_t>(c); });
    return zip_entry_holds(*bytes_, entries_[*index], text);
}

void Package::set_part(std::string_view name, std::vector<std::uint8_t> bytes) {
    const auto index = find_name(name);
    std::string stored = index ? names_[*index] : std::string(name);
    std::erase_if(overrides_, [&](const PartOverride& o) { return o.name == stored; });
    if (!index) names_.push_back(stored);
    overrides_.push_back({std::move(stored), std::move(bytes)});
}

void Package::set_part_text(std::string_view name, std::string_view text) {
    set_part(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<std::size_t> Package::find_stored_name(std::string_view stored_name) const {
    const auto found = std::ranges::find(names_, stored_name);
    if (found == names_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - names_.begin());
}

bool Package::same_contents(const Package& earlier, const std::string& name) const {
    const auto now = find_stored_name(name);
    const auto then = earlier.find_stored_name(name);
    if (!now || !then) return !now && !then;
    const PartOverride* new_contents = find_override(name);
    const PartOverride* old_contents = earlier.find_override(name);
    if (!new_contents && !old_contents && bytes_ == earlier.bytes_) return true;
    if (new_contents && old_contents) return new_contents->bytes == old_contents->bytes;
    const auto a = contents_at(*now);
    const auto b = earlier.contents_at(*then);
    return a && b && *a == *b;
}

std::vector<std::string> Package::parts_changed_since(const Package& earlier) const {
    // Reading the same archive, only parts with new contents on either side, or on one
    // side only, can differ; otherwise every part is compared.
    std::vector<std::string> candidates;
    for (const PartOverride& o : overrides_) candidates.push_back(o.name);
    for (const PartOverride& o : earlier.overrides_) candidates.push_back(o.name);
    for (const std::string& name : names_)
        if (bytes_ != earlier.bytes_ || !earlier.find_stored_name(name)) candidates.push_back(name);
    for (const std::string& name : earlier.names_)
        if (bytes_ != earlier.bytes_ || !find_stored_name(name)) candidates.push_back(name);
    std::vector<std::string> changed;
    for (std::string& name : candidates)
        if (std::ranges::find(changed, name) == changed.end() && !same_contents(earlier, name))
            changed.push_back(std::move(name));
    return changed;
}

PartState Package::part_state(std::string_view name) const {
    PartState state{.name = std::string(name), .position = names_.size()};
    const auto index = find_stored_name(name);
    if (!index) return state;
    state.position = *index;
    if (const PartOverride* override_ = find_override(state.name)) {
        state.contents = override_->bytes;
    } else {
        state.archive = bytes_;
        state.entry = entries_[*index];
    }
    return state;
}

void Package::restore_part(const PartState& state) {
    const auto index = find_stored_name(state.name);
    const auto drop_override = [&] {
        std::erase_if(overrides_, [&](const PartOverride& o) { return o.name == state.name; });
    };
    if (!state.exists()) {
        drop_override();
        if (!index) return;
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(*index));
        if (*index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*index));
        return;
    }
    if (state.archive == bytes_ && (!index || *index < entries_.size())) {
        // An entry of the archive read now: it is saved as stored again.
        drop_override();
        if (index) return;
        const std::size_t at = std::min(state.position, entries_.size());
        names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), state.name);
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), state.entry);
        return;
    }
    std::vector<std::uint8_t> contents;
    if (state.contents) {
        contents = *state.contents;
    } else if (auto unpacked = read_zip_entry(*state.archive, state.entry, max_part_size)) {
        contents = std::move(*unpacked);
    } else {
        return;  // an entry that never read: the part stays as it is
    }
    drop_override();
    if (!index) {
        const std::size_t at = std::clamp(state.position, entries_.size(), names_.size());
        names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), state.name);
    }
    overrides_.push_back({state.name, std::move(contents)});
}

void Package::apply_part_change(const PartState& from, const PartState& to) {
    if (!is_bookkeeping_part(to.name)) return restore_part(to);
    const auto now = part_state_bytes(part_state(to.name));
    const auto before = part_state_bytes(from);
    const auto after = part_state_bytes(to);
    // Untouched since, or unreadable: the part is put back whole, as stored.
    if (!now || !before || !after || *now == *before) return restore_part(to);
    const auto as_text = [](const std::vector<std::uint8_t>& bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    const auto changed = apply_entry_changes(as_text(*now), as_text(*before), as_text(*after));
    if (!changed) return restore_part(to);
    set_part_text(to.name, *changed);
}

std::expected<std::vector<std::uint8_t>, DocxError> Package::write_zip() const {
    ZipWriter writer;
    std::size_t size = bytes_->size();
    for (const PartOverride& o : overrides_) size += o.bytes.size();
    writer.reserve(size);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const PartOverride* override_ = find_override(names_[i]);
        assert(override_ || i < entries_.size());
        if (override_) {
            if (auto added = writer.add_deflated(names_[i], override_->bytes); !added)
                return std::unexpected(writer_failure(added.error()));
        } else if (auto copied = writer.copy_entry(*bytes_, entries_[i]); !copied) {
            return std::unexpected(writer_failure(copied.error()));
        }
    }
    auto archive = std::move(writer).finish();
    if (!archive) return std::unexpected(writer_failure(archive.error()));
    return std::move(*archive);
}

}  // namespace docx
