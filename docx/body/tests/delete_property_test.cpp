// Random deletions inside the paragraphs of real documents with fields, notes and
// pictures. Untracked, the text outside the range stays as it was; tracked, the text
// left after accepting every change is the untracked result, and rejecting every
// change gives back the original. A refusal changes nothing.

#include "docx/body/body.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/typing.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/table_xml_support.hpp"
#include "docx/tests/tracked_changes_support.hpp"
#include "docx/xml/utf8.hpp"

#include <gtest/gtest.h>
#include <random>

namespace docx {
namespace {

// The characters of [from, to) of a text, counted as characters.
std::string chars_between(std::string_view text, std::size_t from, std::size_t to) {
    const std::size_t a = byte_offset_of_char(text, from);
    return std::string(text.substr(a, byte_offset_of_char(text, to) - a));
}

// The range a deletion of [from, to) removes: an object showing a label (a picture, a
// note reference) that either end cuts into goes whole.
std::pair<std::size_t, std::size_t> removed_range(const std::vector<docx::Run>& runs, std::size_t from,
                                                  std::size_t to) {
    std::size_t start = 0;
    for (const docx::Run& run : runs) {
        const std::size_t end = start + run_char_len(run);
        if (run.raw && is_labelled_object(*run.raw)) {
            if (start < from && from < end) from = start;
            if (start < to && to < end) to = end;
        }
        start = end;
    }
    return {from, to};
}

TEST(DeleteProperty, RandomDeletionsInFixturesTakeExactlyTheirRange) {
    std::vector<Body> bodies;
    for (const char* name : {"fields", "notes", "pictures"})
        bodies.push_back(test::parse_ok(test::read_file(std::string(VORU_TEST_DATA) + "/" + name + ".document.xml")));
    std::mt19937 random(20240506);
    std::size_t untracked_done = 0;
    std::size_t tracked_done = 0;
    std::size_t objects_deleted = 0;
    for (int round = 0; round < 500; ++round) {
        const Body& fixture = bodies[random() % bodies.size()];
        std::vector<std::size_t> paragraphs;
        for (std::size_t i = 0; i < fixture.blocks.size(); ++i)
            if (const Paragraph* p = fixture.blocks[i]->paragraph(); p && runs_char_len(p->runs) > 0)
                paragraphs.push_back(i);
        ASSERT_FALSE(paragraphs.empty());
        const std::size_t block = paragraphs[random() % paragraphs.size()];
        const std::vector<docx::Run>& runs = fixture.blocks[block]->paragraph()->runs;
        const std::string text = test::block_text(fixture, block);
        const std::size_t length = char_count(text);
        const std::size_t a = random() % (length + 1);
        const std::size_t b = random() % 4 == 0 ? a + random() % 4 : random() % (length + 1);
        const auto [from, to] = removed_range(runs, std::min(a, b), std::min(std::max(a, b), length));
        SCOPED_TRACE("block " + std::to_string(block) + " [" + std::to_string(a) + ", " + std::to_string(b) +
                     ") of: " + text);
        const std::string expected = chars_between(text, 0, from) + chars_between(text, to, length);

        Body untracked = fixture.clone_deep();
        const auto plain_result = untracked.delete_range(Pos{block, a}, Pos{block, b});
        if (plain_result) {
            ++untracked_done;
            EXPECT_EQ(test::block_texts(untracked.to_xml()).at(block), expected);
        } else {
            EXPECT_EQ(plain_result.error(), DeleteRefusal::CutsUndividableContent);
            EXPECT_EQ(untracked.blocks, fixture.blocks);
        }

        Body tracked = fixture.clone_deep();
        tracked.revision = RevisionInfo{"Author", "2024-05-06T07:08:09Z"};
        const auto tracked_result = tracked.delete_range(Pos{block, a}, Pos{block, b});
        if (!tracked_result) {
            EXPECT_TRUE(tracked_result.error() == DeleteRefusal::CutsUndividableContent ||
                        tracked_result.error() == DeleteRefusal::CannotRecordDeletion);
            EXPECT_EQ(tracked.blocks, fixture.blocks);
            EXPECT_EQ(tracked.next_id, fixture.next_id);
            continue;
        }
        ++tracked_done;
        const std::string xml = tracked.to_xml();
        EXPECT_EQ(test::block_texts(test::accept_all(xml)).at(block), expected);
        EXPECT_EQ(test::block_texts(test::reject_all(xml)).at(block), text);
        if (plain_result) {
            EXPECT_EQ(test::block_texts(test::accept_all(xml)), test::block_texts(untracked.to_xml()));
        }
        for (const docx::Run& run : tracked.blocks[block]->paragraph()->runs)
            if (run.raw && run.wrapper) ++objects_deleted;
    }
    // The ranges must mostly be deletable for the check to mean anything.
    EXPECT_GT(untracked_done, 300u);
    EXPECT_GT(tracked_done, 250u);
    EXPECT_GT(objects_deleted, 10u);
}

}  // namespace
}  // namespace docx
