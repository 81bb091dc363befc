/*
 * Carries per-block layout results from one body layout to the next. A layout calls begin, then
 * entry for each block, then end: begin empties the memo if its styles or text flags no longer
 * hold, entry finds or makes a block's entry and stamps it with the current pass, and end drops
 * what lacks that stamp. Between layouts, renew patches the last order for replaced blocks. The
 * orders hold bare pointers into entries_, which stay good as the map grows, so an entry may be
 * erased only if its pointers go too.
 */
#include "voru/layout/body/line_memo.hpp"

#include "docx/lists/numbering_part.hpp"
#include "docx/package/settings.hpp"
#include "voru/layout/session/page_setups.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

namespace voru {

namespace {

bool same_rect(const FloatRect& a, const FloatRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// The flags that change how text is shaped; pages across and the web width only move
// pages and columns, which reach the lines through their width.
ViewFlags text_flags(ViewFlags view) {
    // Fixed values make two views that differ just in these fields compare equal, so the entries
    // survive such a change.
    view.pages_across = 1;
    view.web_width = 0;
    return view;
}

bool same_style(const docx::Style& a, const docx::Style& b) {
    // A field of a style that matters to layout has to stand in both lists, or a change to it
    // would leave old lines in use.
    return std::tie(a.id, a.name, a.style_type, a.rpr, a.ppr, a.tbl_pr, a.tc_pr, a.conditional_formats, a.based_on,
                    a.next, a.ui_priority, a.q_format, a.custom_style, a.is_default) ==
           std::tie(b.id, b.name, b.style_type, b.rpr, b.ppr, b.tbl_pr, b.tc_pr, b.conditional_formats, b.based_on,
                    b.next, b.ui_priority, b.q_format, b.custom_style, b.is_default);
}

bool same_override(const docx::PartOverride& a, const docx::PartOverride& b) {
    return a.name == b.name && a.bytes == b.bytes;
}

bool same_label(const NoteLabel& a, const NoteLabel& b) { return a.id == b.id && a.label == b.label; }

std::size_t props_hash(const docx::ParagraphProps& props) {
    // Different properties may share a hash, as shared_props compares them in full. Equal ones
    // must hash alike, so mix in only what their == compares.
    std::size_t hash = 0;
    const auto mix = [&](auto value) { hash = hash * 1099511628211U ^ std::hash<decltype(value)>{}(value); };
    for (const docx::TabStop& tab : props.tabs) {
        mix(tab.position);
        mix(static_cast<int>(tab.leader));
        mix(static_cast<int>(tab.alignment));
    }
    for (const float value : {props.line_points, props.space_before, props.space_after, props.line, props.indent_left,
                              props.indent_right, props.first_line})
        mix(value);
    mix(static_cast<int>(props.line_rule));
    mix(static_cast<int>(props.alignment));
    for (const bool flag :
         {props.keep_next, props.keep_lines, props.page_break_before, props.widow_control, props.contextual_spacing})
        mix(flag);
    return hash;
}

}  // namespace

void PartReads::refresh(const docx::Package& package) {
    // archive_ is empty before the first call, so that call reads the parts and takes the
    // generation to 1.
    if (archive_ == package.shared_bytes() && std::ranges::equal(overrides_, package.overrides(), same_override)) {
        return;
    }
    archive_ = package.shared_bytes();
    overrides_ = package.overrides();
    ++generation_;
    settings_ = docx::settings_text(package);
    numbering_ = docx::numbering(package);
    no_leading_ = compat_setting_in(settings_, "w:noLeading");
    spacing_adds_ = compat_setting_in(settings_, "w:doNotUseHTMLParagraphAutoSpacing");
}

bool LineMemo::same_notes(const NotesMemo& memo, float width, std::span<const NoteLabel> labels) const {
    // The styles and view need no check here, since begin drops both notes memos when they change.
    return memo.reads == reads_.generation() && memo.width == width &&
           std::ranges::equal(memo.labels, labels, same_label);
}

std::shared_ptr<const docx::ParagraphProps> LineMemo::shared_props(const docx::ParagraphProps& props) {
    // Hashed before the lock is taken, so threads wait for each other just during the search and
    // insertion.
    const std::size_t hash = props_hash(props);
    const std::lock_guard lock(props_lock_);
    const auto [first, last] = props_.equal_range(hash);
    for (auto at = first; at != last; ++at)
        if (*at->second == props) return at->second;
    return props_.emplace(hash, std::make_shared<const docx::ParagraphProps>(props))->second;
}

bool LinesKey::matches(const docx::ParagraphProps& other_props, float other_width,
                       std::span<const FloatRect> other_exclusions,
                       std::span<const std::optional<std::string>> other_labels) const {
    // Reads through galleys_, which is null in a default key, so the paragraph must have lines
    // before this is asked.
    return galleys_->width() == other_width && galleys_->props() == other_props &&
           std::ranges::equal(labels_, other_labels) &&
           std::ranges::equal(galleys_->exclusions(), other_exclusions, same_rect);
}

bool LineMemo::keeps(const docx::Styles& styles, const ViewFlags& view) const {
    return view_ == text_flags(view) && styles_ && std::ranges::equal(*styles_, styles.styles, same_style) &&
           default_rpr_ == styles.default_rpr && default_ppr_ == styles.default_ppr;
}

void LineMemo::begin(const docx::Styles& styles, const ViewFlags& view, std::size_t blocks) {
    // The count runs from 1 to 134217727 and then starts at 1 again. At 0, a new entry would pass
    // for one already used in this layout.
    pass_ = (pass_ + 1) & ((std::uint32_t{1} << BlockMemo::kPassBits) - 1);
    if (pass_ == 0) pass_ = 1;  // a new entry's pass is 0
    next_order_.clear();
    next_order_.reserve(blocks);
    shift_ = 0;
    used_ = 0;
    if (keeps(styles, view)) return;
    // The order goes with the entries it points into, and the entries go with props_, which their
    // props pointers lead to.
    entries_.clear();
    order_.clear();
    props_.clear();
    footnotes_.reset();
    endnotes_.reset();
    line_basis_.reset();
    view_ = text_flags(view);
    styles_ = styles.styles;
    default_rpr_ = styles.default_rpr;
    default_ppr_ = styles.default_ppr;
}

std::shared_ptr<const LineBasis> LineMemo::line_basis(const LayoutSession& session, const docx::Styles& styles) {
    // Once made, the same basis comes back whatever is passed in, so begin must have seen the
    // current styles and view first.
    if (!line_basis_) line_basis_ = std::make_shared<const LineBasis>(LineBasis{session.text, session.families, session.view, styles});
    return line_basis_;
}

BlockMemo& LineMemo::entry(const docx::BlockPtr& block, std::size_t index) {
    BlockMemo* found = nullptr;
    // If the block now at index 5 was at 7, shift_ is 2 and index 6 is tried at 8. A negative sum
    // turns into a huge index and fails the bounds check.
    const auto guess = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + shift_);
    if (guess < order_.size() && order_[guess] != nullptr && order_[guess]->block == block) {
        found = order_[guess];
    } else {
        auto [at, created] = entries_.try_emplace(block.get());
        found = &at->second;
        if (created) {
            found->block = block;
        } else {
            // Uses the position before it is overwritten below. A stale one costs just another map
            // search, as each guess is checked against the block.
            shift_ = static_cast<std::ptrdiff_t>(found->position) - static_cast<std::ptrdiff_t>(index);
        }
    }
    // used_ counts an entry once, however many indices its block stands at, so that end can
    // compare it with the size of the map.
    if (found->pass != pass_) {
        found->pass = pass_;
        found->repeated = false;
        ++used_;
    } else {
        found->repeated = true;
    }
    found->position = static_cast<std::uint32_t>(index);
    if (next_order_.size() <= index) next_order_.resize(index + 1, nullptr);
    next_order_[index] = found;
    return *found;
}

std::vector<BlockMemo*> LineMemo::renew(std::size_t first, std::size_t count, std::span<const docx::BlockPtr> blocks) {
    if (order_.size() < first + count) order_.resize(first + count, nullptr);
    const auto from = order_.begin() + static_cast<std::ptrdiff_t>(first);
    const std::vector<const BlockMemo*> old(from, from + static_cast<std::ptrdiff_t>(count));
    if (count == blocks.size()) {
        std::fill_n(from, count, nullptr);  // the blocks after keep their places
    } else {
        order_.erase(from, from + static_cast<std::ptrdiff_t>(count));
        // begin() is asked again because the erase made the earlier iterator invalid.
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(first), blocks.size(), nullptr);
    }
    for (const BlockMemo* memo : old) {
        if (memo == nullptr || std::ranges::find(blocks, memo->block) != blocks.end() ||
            (memo->repeated && std::ranges::find(order_, memo) != order_.end()))
            continue;
        entries_.erase(memo->block.get());
    }
    std::vector<BlockMemo*> renewed;
    renewed.reserve(blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        auto [at, created] = entries_.try_emplace(blocks[k].get());
        BlockMemo& found = at->second;
        if (created) found.block = blocks[k];
        // A new entry's pass is 0, so only one that already belonged to the last layout, or came
        // earlier in blocks, can be marked as repeated.
        found.repeated = !created && found.pass == pass_;
        found.pass = pass_;
        found.position = static_cast<std::uint32_t>(first + k);
        order_[first + k] = &found;
        renewed.push_back(&found);
    }
    return renewed;
}

void LineMemo::end() {
    // The entries this layout did not use are among those the last one used, which its
    // order lists. Their keys are gathered before any is erased: one block may stand at
    // two indices.
    std::vector<const docx::Block*> unused;
    for (const BlockMemo* memo : order_) {
        if (memo != nullptr && memo->pass != pass_) unused.push_back(memo->block.get());
    }
    // A block listed twice does no harm: erasing a key that is gone does nothing.
    for (const docx::Block* block : unused) entries_.erase(block);
    // Entries beyond those used were not in the old order, so the whole map is swept for them.
    if (entries_.size() > used_) {
        std::erase_if(entries_, [&](const auto& item) { return item.second.pass != pass_; });
    }
    order_ = std::move(next_order_);
    next_order_ = {};
    // Every entry left is this layout's, so its order names them all.
    std::vector<const docx::ParagraphProps*> named;
    const auto name = [&](const docx::ParagraphProps* props) {
        if (props != nullptr && (named.empty() || named.back() != props)) named.push_back(props);
    };
    for (const BlockMemo* memo : order_) {
        if (memo == nullptr) continue;
        // Both sets are named, as the lines may be built from other properties than the resolved
        // ones. props is a bare pointer and would dangle if its target were dropped.
        name(memo->props);
        name(memo->lines_key ? memo->lines_key->props() : nullptr);
    }
    std::ranges::sort(named);
    // Runs without props_lock_, so no thread may be in shared_props by now. The binary search
    // relies on the sort above.
    std::erase_if(props_, [&](const auto& item) { return !std::ranges::binary_search(named, item.second.get()); });
}

}  // namespace voru
