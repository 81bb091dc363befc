#include "platform/galley.hpp"

#include "docx/xml/utf8.hpp"
#include "platform/recently_read.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

// The placed glyphs read last stay, up to this many glyphs (about 6 MiB), so that the
// lines drawn frame after frame are placed once.
constexpr std::size_t kRecentGlyphs = std::size_t{1} << 18;

RecentlyRead<PlacedGlyphs>& recent() {
    thread_local RecentlyRead<PlacedGlyphs> glyphs(kRecentGlyphs);
    return glyphs;
}

Size size_of(std::span<const Rect> rows) {
    Size size;
    for (const Rect& row : rows) {
        size.width = std::max(size.width, row.x + row.width);
        size.height += row.height;
    }
    return size;
}

std::vector<Rect> boxes_of(std::span<const Row> rows) {
    std::vector<Rect> boxes;
    boxes.reserve(rows.size());
    for (const Row& row : rows) boxes.push_back(row.rect);
    return boxes;
}

// A section's baseline in a row of `row_height`.
float baseline(const SectionExtent& extent, VerticalAlign valign, float row_height) {
    switch (valign) {
        case VerticalAlign::Top:
            return extent.ascent;
        case VerticalAlign::Center:
            return (row_height - extent.ascent - extent.descent) / 2 + extent.ascent;
        case VerticalAlign::Bottom:
            return row_height - extent.descent;
    }
    std::unreachable();
}

// How many items of each kind a packed block holds; the block begins with them.
struct Counts {
    std::uint32_t styles = 0;  // section formats with their extents that the palette lacks, each kept once
    std::uint32_t sections = 0;  // each with an index into the styles
    std::uint32_t rows = 0;
    std::uint32_t glyphs = 0;  // each an index into the palette
    std::uint32_t text = 0;  // bytes of the text
    std::uint8_t pick_bits = 1;  // an index's size: the fewest bits that count the palette's choices
    bool text_kept = false;  // the text's bytes follow the picks; else the picks' characters spell it
    bool boxes_kept = false;  // each row's whole box; else its width and height, the rows lying
                              // one below the other from the top at x 0, as layout places them
    // Each section begins where the one before ends, the first at 0, as a job's appended
    // sections do: none keeps its beginning.
    bool contiguous = false;
};

struct PackedSection {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float leading_space = 0;
    std::uint32_t style = 0;  // the palette's styles first, then the block's own
};

// A section packs its leading space, its end and its style index, each offset and index
// in 16 bits where they fit (a line's text and styles nearly always do), else in 32, and
// its beginning too unless the sections are contiguous: a justified line has a section a
// word.
constexpr std::size_t kMostNarrow = 0xFFFF;

bool narrow_sections(const Counts& counts) {
    return counts.text <= kMostNarrow && counts.styles + kMostPaletteStyles <= kMostNarrow;
}

std::size_t section_bytes(const Counts& counts) {
    return sizeof(float) + (counts.contiguous ? 2 : 3) * (narrow_sections(counts) ? 2 : 4);
}

// The fields after the leading space: the beginning where kept, the end and the style.
void write_section(std::byte* at, const PackedSection& section, const Counts& counts) {
    std::memcpy(at, &section.leading_space, sizeof(float));
    at += sizeof(float);
    const auto put = [&](std::uint32_t field) {
        if (narrow_sections(counts)) {
            const auto narrow = static_cast<std::uint16_t>(field);
            std::memcpy(at, &narrow, sizeof(narrow));
            at += sizeof(narrow);
        } else {
            std::memcpy(at, &field, sizeof(field));
            at += sizeof(field);
        }
    };
    if (!counts.contiguous) put(section.begin);
    put(section.end);
    put(section.style);
}

// The `k`th field after a section's leading space.
std::uint32_t section_field(const std::byte* at, const Counts& counts, std::size_t k) {
    at += sizeof(float);
    if (narrow_sections(counts)) {
        std::uint16_t field = 0;
        std::memcpy(&field, at + k * sizeof(field), sizeof(field));
        return field;
    }
    std::uint32_t field = 0;
    std::memcpy(&field, at + k * sizeof(field), sizeof(field));
    return field;
}

// Section `i` of the sections at `first`.
PackedSection read_section(const std::byte* first, const Counts& counts, std::size_t i) {
    const std::size_t bytes = section_bytes(counts);
    const std::byte* at = first + i * bytes;
    PackedSection section;
    std::memcpy(&section.leading_space, at, sizeof(float));
    if (counts.contiguous) {
        section.begin = i == 0 ? 0 : section_field(first + (i - 1) * bytes, counts, 0);
        section.end = section_field(at, counts, 0);
        section.style = section_field(at, counts, 1);
    } else {
        section.begin = section_field(at, counts, 0);
        section.end = section_field(at, counts, 1);
        section.style = section_field(at, counts, 2);
    }
    return section;
}

static_assert(std::is_trivially_copyable_v<SectionStyle> && std::is_trivially_copyable_v<PackedSection> &&
              std::is_trivially_copyable_v<Rect>);

// A palette index takes at most two bytes.
constexpr std::size_t kMostPaletteChoices = std::size_t{1} << 16;
// A section's style is looked for among this many of the last styles kept; past them a
// style may be kept twice, so that a line of many formats is never a quadratic walk.
constexpr std::size_t kStylesLookedAt = 8;

// A packed block begins with a byte of flags and the counts, each in seven bits a byte,
// lowest first, the top bit set on every byte but a count's last: a line's counts nearly
// all take one byte each.
enum : std::uint8_t { kPickBits = 0x1F, kContiguous = 0x20, kTextKept = 0x40, kBoxesKept = 0x80 };
constexpr std::size_t kCountFields = 5;
constexpr std::uint8_t kMoreBytes = 0x80;

std::array<std::uint32_t, kCountFields> count_fields(const Counts& counts) {
    return {counts.styles, counts.sections, counts.rows, counts.glyphs, counts.text};
}

std::size_t header_bytes(const Counts& counts) {
    std::size_t bytes = 1;
    for (std::uint32_t field : count_fields(counts)) {
        do {
            ++bytes;
            field >>= 7;
        } while (field != 0);
    }
    return bytes;
}

void write_counts(std::byte* at, const Counts& counts) {
    *at++ = static_cast<std::byte>(counts.pick_bits | (counts.contiguous ? kContiguous : 0) |
                                   (counts.text_kept ? kTextKept : 0) | (counts.boxes_kept ? kBoxesKept : 0));
    for (std::uint32_t field : count_fields(counts)) {
        while (field >= kMoreBytes) {
            *at++ = static_cast<std::byte>((field & 0x7F) | kMoreBytes);
            field >>= 7;
        }
        *at++ = static_cast<std::byte>(field);
    }
}

Counts read_counts(const std::byte* at) {
    const auto flags = std::to_integer<std::uint8_t>(*at++);
    std::array<std::uint32_t, kCountFields> fields{};
    for (std::uint32_t& field : fields) {
        for (unsigned shift = 0;; shift += 7) {
            const auto byte = std::to_integer<std::uint32_t>(*at++);
            field |= (byte & 0x7F) << shift;
            if ((byte & kMoreBytes) == 0) break;
        }
    }
    return {fields[0],
            fields[1],
            fields[2],
            fields[3],
            fields[4],
            static_cast<std::uint8_t>(flags & kPickBits),
            (flags & kTextKept) != 0,
            (flags & kBoxesKept) != 0,
            (flags & kContiguous) != 0};
}

// The fewest bits that tell `count` choices apart; at least one.
std::uint8_t bits_for(std::size_t count) {
    return static_cast<std::uint8_t>(std::max<int>(std::bit_width(count > 0 ? count - 1 : 0), 1));
}

// A row kept as its width and height; the boxes' tops are their heights summed.
struct RowSize {
    float width = 0;
    float height = 0;
};

// Where each array of a packed block begins, in the order they lie after the counts, each
// on its own alignment.
struct PackedOffsets {
    std::size_t styles = 0, sections = 0, rows = 0, picks = 0, text = 0, total = 0;

    explicit PackedOffsets(const Counts& counts) {
        std::size_t at = header_bytes(counts);
        const auto take = [&](std::size_t count, std::size_t size, std::size_t align) {
            at = (at + align - 1) / align * align;
            const std::size_t begin = at;
            at += count * size;
            return begin;
        };
        styles = take(counts.styles, sizeof(SectionStyle), alignof(SectionStyle));
        sections = take(counts.sections, section_bytes(counts), 1);
        rows = counts.boxes_kept ? take(counts.rows, sizeof(Rect), alignof(Rect))
                                 : take(counts.rows, sizeof(RowSize), alignof(RowSize));
        picks = take((std::size_t{counts.glyphs} * counts.pick_bits + 7) / 8, 1, 1);
        text = take(counts.text_kept ? counts.text : 0, 1, 1);
        total = at;
    }
};

// The first `count` picks of `bits` bits each, the first in the lowest bits of the first
// byte, read in order.
std::vector<std::uint16_t> read_picks(const std::byte* picks, std::size_t count, std::size_t bits) {
    std::vector<std::uint16_t> read(count);
    const std::uint32_t mask = (std::uint32_t{1} << bits) - 1;
    std::uint32_t buffer = 0;  // bits read from the bytes and not yet taken, lowest first
    std::size_t held = 0;
    for (std::uint16_t& pick : read) {
        while (held < bits) {
            buffer |= std::to_integer<std::uint32_t>(*picks++) << held;
            held += 8;
        }
        pick = static_cast<std::uint16_t>(buffer & mask);
        buffer >>= bits;
        held -= bits;
    }
    return read;
}

// Picks are written into bytes that start at zero.
void write_pick(std::byte* picks, std::size_t i, std::size_t bits, std::size_t index) {
    const std::size_t first_bit = i * bits;
    const std::size_t shift = first_bit % 8;
    std::byte* at = picks + first_bit / 8;
    const std::uint32_t placed = static_cast<std::uint32_t>(index) << shift;
    for (std::size_t k = 0; k * 8 < shift + bits; ++k) at[k] |= static_cast<std::byte>((placed >> (8 * k)) & 0xFF);
}

// The rows' boxes as layout placed them: at x 0, each below the one before.
bool stacked(std::span<const Rect> rows) {
    float top = 0;
    for (const Rect& row : rows) {
        if (std::bit_cast<std::uint32_t>(row.x) != 0 ||
            std::bit_cast<std::uint32_t>(row.y) != std::bit_cast<std::uint32_t>(top))
            return false;
        top += row.height;
    }
    return true;
}

// Reads a packed block: items are copied out, so nothing relies on the block's alignment
// (gathered galleys' blocks lie one after the other in a buffer). A text the block does not keep is spelled from the
// picks when first read.
class PackedParts {
public:
    PackedParts(const GlyphPalette& palette, const std::byte* block)
        : palette_(palette), block_(block), counts_(read_counts(block)), at_(counts_) {}

    std::string_view text() const {
        if (counts_.text_kept) return {reinterpret_cast<const char*>(block_ + at_.text), counts_.text};
        if (!spelled_) {
            // The block was made only where the picks spell its text's length exactly.
            std::string& text = spelled_.emplace(counts_.text, '\0');
            std::size_t at = 0;
            for (std::size_t i = 0; i < counts_.glyphs; ++i) {
                const char32_t chr = char_choice(i).chr;
                if (chr < 0x80 && at < text.size()) {
                    text[at++] = static_cast<char>(chr);
                    continue;
                }
                std::string bytes;
                docx::append_utf8(bytes, chr);
                text.replace(at, bytes.size(), bytes);
                at += bytes.size();
            }
            text.resize(at);
        }
        return *spelled_;
    }
    std::size_t section_count() const { return counts_.sections; }
    LayoutSection section(std::size_t i) const {
        const PackedSection packed = packed_section(i);
        return {packed.begin, packed.end, packed.leading_space, style(packed.style).format};
    }
    SectionExtent extent(std::size_t i) const { return style(packed_section(i).style).extent; }
    std::size_t row_count() const { return counts_.rows; }
    // Rows are read in order.
    Rect row(std::size_t i) const {
        if (counts_.boxes_kept) return item<Rect>(at_.rows, i);
        if (i == 0) next_top_ = 0;
        const RowSize size = item<RowSize>(at_.rows, i);
        const Rect box{0, next_top_, size.width, size.height};
        next_top_ += size.height;
        return box;
    }
    std::size_t choice_count() const { return counts_.glyphs; }
    const GlyphChoice& choice(std::size_t i) const { return char_choice(i).choice; }

private:
    const CharChoice& char_choice(std::size_t i) const {
        if (picks_.size() != counts_.glyphs) picks_ = read_picks(block_ + at_.picks, counts_.glyphs, counts_.pick_bits);
        return palette_.choices[picks_[i]];
    }
    PackedSection packed_section(std::size_t i) const { return read_section(block_ + at_.sections, counts_, i); }
    SectionStyle style(std::size_t index) const {
        const std::size_t shared = palette_.styles.size();
        return index < shared ? palette_.styles[index] : item<SectionStyle>(at_.styles, index - shared);
    }

    template <typename T>
    T item(std::size_t offset, std::size_t i) const {
        T value;
        std::memcpy(&value, block_ + offset + i * sizeof(T), sizeof(T));
        return value;
    }

    const GlyphPalette& palette_;
    const std::byte* block_;
    Counts counts_;
    PackedOffsets at_;
    mutable std::vector<std::uint16_t> picks_;  // read when first needed
    mutable std::optional<std::string> spelled_;  // the text, when the block does not keep it
    mutable float next_top_ = 0;  // of the row after the one read last
};

// The same reads over the parts as layout gave them.
struct GivenParts {
    const LayoutJob& job;
    const std::vector<CharChoice>& choices;
    const std::vector<Rect>& rows;
    const std::vector<SectionExtent>& extents;

    std::string_view text() const { return job.text; }
    std::size_t section_count() const { return job.sections.size(); }
    const LayoutSection& section(std::size_t i) const { return job.sections[i]; }
    SectionExtent extent(std::size_t i) const { return extents[i]; }
    std::size_t row_count() const { return rows.size(); }
    Rect row(std::size_t i) const { return rows[i]; }
    std::size_t choice_count() const { return choices.size(); }
    const GlyphChoice& choice(std::size_t i) const { return choices[i].choice; }
};

// The glyphs as TextSystem::layout placed them: the same walk over the text, the same
// sums in the same order, so every position comes out bit for bit the same.
template <typename Parts>
std::shared_ptr<PlacedGlyphs> place_glyphs(const Parts& parts) {
    auto placed = std::make_shared<PlacedGlyphs>();
    std::vector<Glyph>& glyphs = placed->glyphs;
    std::vector<Row>& rows = placed->rows;
    glyphs.reserve(parts.choice_count());
    rows.reserve(parts.row_count());
    std::vector<LayoutSection> sections;
    sections.reserve(parts.section_count());
    for (std::size_t i = 0; i < parts.section_count(); ++i) sections.push_back(parts.section(i));
    std::vector<std::size_t> row_starts;
    row_starts.reserve(parts.row_count());
    std::size_t row_start = 0;
    const auto finish_row = [&](bool newline) {
        if (rows.size() == parts.row_count()) return;  // never: the boxes came from this walk
        const Rect box = parts.row(rows.size());
        for (std::size_t i = row_start; i < glyphs.size(); ++i) {
            const std::uint32_t section = glyphs[i].section;
            glyphs[i].y = baseline(parts.extent(section), sections[section].format.valign, box.height);
        }
        rows.push_back({box, {}, newline});
        row_starts.push_back(row_start);
        row_start = glyphs.size();
    };

    const std::string_view text = parts.text();
    std::size_t next_choice = 0;
    float x = 0;
    for (std::uint32_t index = 0; index < sections.size(); ++index) {
        const LayoutSection& section = sections[index];
        const std::size_t end = std::min(section.end, text.size());
        const std::string_view bounded = text.substr(0, end);
        const float size = usable_size(section.format.size);
        x += section.leading_space;
        for (std::size_t at = std::min(section.begin, end); at < end;) {
            const char32_t c = docx::next_char_or_replacement(bounded, at);
            if (c == U'\n') {
                finish_row(true);
                x = 0;
                continue;
            }
            if (next_choice == parts.choice_count()) break;  // never: one choice per character
            const GlyphChoice choice = parts.choice(next_choice++);
            const float advance = advance_px(choice, size);
            glyphs.push_back({c, x, 0, advance, index, choice.face, choice.glyph});
            x += advance + section.format.letter_spacing;
        }
    }
    finish_row(false);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t next = i + 1 < rows.size() ? row_starts[i + 1] : glyphs.size();
        rows[i].glyphs = std::span<const Glyph>(glyphs.data() + row_starts[i], next - row_starts[i]);
    }
    placed->job.text = text;
    placed->job.sections = std::move(sections);
    return placed;
}

// Whether the parts fit the packed block's 32-bit counts and offsets.
bool packs(const LayoutJob& job, std::size_t choices, std::size_t rows) {
    constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
    return job.text.size() <= kMost && job.sections.size() <= kMost && choices <= kMost && rows <= kMost;
}

bool same_style(const SectionStyle& a, const SectionStyle& b) {
    return a.format == b.format && a.extent.ascent == b.extent.ascent && a.extent.descent == b.extent.descent;
}

// Whether each section begins where the one before ends, the first at 0.
bool contiguous(std::span<const PackedSection> sections) {
    std::uint32_t end = 0;
    for (const PackedSection& section : sections) {
        if (section.begin != end) return false;
        end = section.end;
    }
    return true;
}

// Whether `palette` holds `choice`.
bool holds(const GlyphPalette& palette, const CharChoice& choice) {
    return std::ranges::binary_search(palette.choices, char_choice_key(choice), {}, char_choice_key);
}

// Whether the characters of `choices` spell `text` byte for byte: a text without line
// feeds, all of it in sections and all of it UTF-8.
bool spells(const std::vector<CharChoice>& choices, std::string_view text) {
    std::string spelled;
    spelled.reserve(text.size());
    for (const CharChoice& choice : choices) {
        docx::append_utf8(spelled, choice.chr);
        if (spelled.size() > text.size()) return false;
    }
    return spelled == text;
}

}  // namespace

std::shared_ptr<const GlyphPalette> make_palette(std::vector<CharChoice> choices, std::vector<SectionStyle> styles) {
    std::ranges::sort(choices, {}, char_choice_key);
    const auto [first, last] = std::ranges::unique(choices, {}, char_choice_key);
    choices.erase(first, last);
    choices.shrink_to_fit();
    std::vector<SectionStyle> distinct;
    for (const SectionStyle& style : styles) {
        if (std::ranges::any_of(distinct, [&](const SectionStyle& kept) { return same_style(kept, style); })) continue;
        if (distinct.size() == kMostPaletteStyles) {
            distinct.clear();
            break;
        }
        distinct.push_back(style);
    }
    distinct.shrink_to_fit();
    return std::make_shared<const GlyphPalette>(GlyphPalette{std::move(choices), std::move(distinct)});
}

Galley::Galley(LayoutJob job, std::vector<Glyph> glyphs, std::vector<Row> rows)
    : held_(std::make_shared<const PlacedGlyphs>(PlacedGlyphs{std::move(glyphs), std::move(rows), std::move(job)})) {}

Galley::Galley(LayoutJob job, std::vector<CharChoice> choices, std::vector<Rect> rows,
               std::vector<SectionExtent> extents, std::shared_ptr<const GlyphPalette> palette) {
    assert(extents.size() == job.sections.size() && "one extent per section");
    extents.resize(job.sections.size());
    if (!palette || palette->choices.size() > kMostPaletteChoices ||
        !std::ranges::all_of(choices, [&](const CharChoice& choice) { return holds(*palette, choice); })) {
        palette = make_palette(choices);
    }
    if (!packs(job, choices.size(), rows.size()) || palette->choices.size() > kMostPaletteChoices) {
        // More than a packed block holds: placed once and kept as given.
        held_ = place_glyphs(GivenParts{job, choices, rows, extents});
        return;
    }

    const std::vector<SectionStyle>& shared = palette->styles;
    std::vector<SectionStyle> styles;
    std::vector<PackedSection> sections;
    sections.reserve(job.sections.size());
    for (std::size_t i = 0; i < job.sections.size(); ++i) {
        const LayoutSection& section = job.sections[i];
        const SectionStyle style{section.format, extents[i]};
        const auto same = [&](const SectionStyle& kept) { return same_style(kept, style); };
        std::size_t index = static_cast<std::size_t>(std::ranges::find_if(shared, same) - shared.begin());
        if (index == shared.size()) {
            const auto looked_at = styles.end() - static_cast<std::ptrdiff_t>(std::min(styles.size(), kStylesLookedAt));
            auto found = std::find_if(looked_at, styles.end(), same);
            if (found == styles.end()) found = styles.insert(styles.end(), style);
            index = shared.size() + static_cast<std::size_t>(found - styles.begin());
        }
        // A section reaching past the text is kept ending where layout stops it anyway.
        const std::size_t end = std::min(section.end, job.text.size());
        sections.push_back({static_cast<std::uint32_t>(std::min(section.begin, end)), static_cast<std::uint32_t>(end),
                            section.leading_space, static_cast<std::uint32_t>(index)});
    }

    const Counts counts{static_cast<std::uint32_t>(styles.size()),
                        static_cast<std::uint32_t>(sections.size()),
                        static_cast<std::uint32_t>(rows.size()),
                        static_cast<std::uint32_t>(choices.size()),
                        static_cast<std::uint32_t>(job.text.size()),
                        bits_for(palette->choices.size()),
                        !spells(choices, job.text),
                        !stacked(rows),
                        contiguous(sections)};
    const PackedOffsets at(counts);
    packed_ = std::make_unique_for_overwrite<std::byte[]>(at.total);
    std::byte* block = packed_.get();
    write_counts(block, counts);
    const auto copy = [&](std::size_t offset, const auto& items) {
        if (!items.empty()) std::memcpy(block + offset, items.data(), items.size() * sizeof(items[0]));
    };
    copy(at.styles, styles);
    for (std::size_t i = 0; i < sections.size(); ++i)
        write_section(block + at.sections + i * section_bytes(counts), sections[i], counts);
    if (counts.boxes_kept) {
        copy(at.rows, rows);
    } else {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RowSize size{rows[i].width, rows[i].height};
            std::memcpy(block + at.rows + i * sizeof(RowSize), &size, sizeof(RowSize));
        }
    }
    if (counts.text_kept) copy(at.text, job.text);
    std::memset(block + at.picks, 0, at.text - at.picks);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const auto found = std::ranges::lower_bound(palette->choices, char_choice_key(choices[i]), {}, char_choice_key);
        write_pick(block + at.picks, i, counts.pick_bits, static_cast<std::size_t>(found - palette->choices.begin()));
    }
    held_ = std::move(palette);
}

Galley::~Galley() = default;

// Galleys in one array, and the buffer their packed blocks lie in, each block the copy of
// a galley laid out apart.
class Galley::Gathered {
public:
    Gathered(std::size_t count, std::size_t bytes)
        : bytes_(std::make_unique_for_overwrite<std::byte[]>(bytes)), galleys_(new Galley[count]), count_(count) {}
    ~Gathered() {
        for (std::size_t i = 0; i < count_; ++i) (void)galleys_[i].packed_.release();  // they lie in bytes_
    }
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;

    // Makes galley `k` the copy of `apart`, its block placed at `offset` of the buffer.
    const Galley& take(std::size_t k, const Galley& apart, std::size_t offset, std::size_t bytes) {
        Galley& galley = galleys_[k];
        std::memcpy(bytes_.get() + offset, apart.packed_.get(), bytes);
        galley.packed_.reset(bytes_.get() + offset);
        galley.held_ = apart.held_;
        galley.last_placed_.store(apart.last_placed_.load());  // glyphs placed already stay found
        return galley;
    }

private:
    std::unique_ptr<std::byte[]> bytes_;
    std::unique_ptr<Galley[]> galleys_;
    std::size_t count_ = 0;
};

std::vector<std::shared_ptr<const Galley>> Galley::gather(std::vector<std::shared_ptr<const Galley>> galleys) {
    std::vector<std::size_t> taken;
    std::vector<std::size_t> offsets{0};  // of each taken galley's block in the buffer, then its end
    for (std::size_t i = 0; i < galleys.size(); ++i) {
        const std::shared_ptr<const Galley>& galley = galleys[i];
        if (!galley || !galley->packed_ || galley.use_count() != 1) continue;
        taken.push_back(i);
        offsets.push_back(offsets.back() + PackedOffsets(read_counts(galley->packed_.get())).total);
    }
    if (taken.size() < 2) return galleys;  // one alone takes no less room in an array

    const auto gathered = std::make_shared<Gathered>(taken.size(), offsets.back());
    for (std::size_t k = 0; k < taken.size(); ++k) {
        std::shared_ptr<const Galley>& galley = galleys[taken[k]];
        galley = {gathered, &gathered->take(k, *galley, offsets[k], offsets[k + 1] - offsets[k])};
    }
    return galleys;
}

LayoutJob Galley::job() const { return placed()->job; }

std::size_t Galley::row_count() const { return packed_ ? read_counts(packed_.get()).rows : given().rows.size(); }

Size Galley::size() const {
    if (!packed_) return size_of(boxes_of(given().rows));
    const PackedParts parts(palette(), packed_.get());
    Size size;
    for (std::size_t i = 0; i < parts.row_count(); ++i) {
        const Rect row = parts.row(i);
        size.width = std::max(size.width, row.x + row.width);
        size.height += row.height;
    }
    return size;
}

Kept<Row> Galley::rows() const {
    std::shared_ptr<const PlacedGlyphs> glyphs = placed();
    const std::span<const Row> rows = glyphs->rows;
    return {std::move(glyphs), rows};
}

Kept<Glyph> Galley::glyphs() const {
    std::shared_ptr<const PlacedGlyphs> glyphs = placed();
    const std::span<const Glyph> all = glyphs->glyphs;
    return {std::move(glyphs), all};
}

std::shared_ptr<const PlacedGlyphs> Galley::placed() const {
    if (!packed_) return {held_, &given()};
    if (std::shared_ptr<const PlacedGlyphs> glyphs = last_placed_.load().lock()) return glyphs;
    // Another thread may place them at the same time: the same glyphs, so either will do.
    std::shared_ptr<const PlacedGlyphs> glyphs = place();
    last_placed_.store(glyphs);
    recent().keep(glyphs, glyphs->glyphs.size());
    return glyphs;
}

std::shared_ptr<const PlacedGlyphs> Galley::place() const {
    return place_glyphs(PackedParts(palette(), packed_.get()));
}

float Galley::x_of_char(std::size_t k) const {
    const Kept<Row> rows = this->rows();
    std::size_t before = 0;
    for (const Row& row : rows) {
        if (k >= before && k <= before + row.glyphs.size()) {
            const std::size_t i = k - before;
            return row.rect.x + (i < row.glyphs.size() ? row.glyphs[i].x : row.rect.width);
        }
        before += row.char_count();
    }
    return rows.empty() ? 0 : rows.back().rect.x + rows.back().rect.width;
}

std::size_t Galley::cursor_from_pos(float x, float y) const {
    const Kept<Row> rows = this->rows();
    if (rows.empty()) return 0;
    std::size_t before = 0;
    const Row* hit = &rows.back();
    for (const Row& row : rows) {
        if (y < row.rect.y + row.rect.height) {
            hit = &row;
            break;
        }
        if (&row != &rows.back()) before += row.char_count();
    }
    const float local_x = x - hit->rect.x;
    std::size_t i = 0;
    while (i < hit->glyphs.size() && hit->glyphs[i].x + hit->glyphs[i].advance / 2 <= local_x) ++i;
    return before + i;
}

void forget_recent_glyphs() { recent().clear(); }

}  // namespace platform
