/*
 * Checks the small wrappers that keep a seldom filled value behind one pointer. The tests build
 * each from ordinary vectors, read it back, then copy it and change or reset one side to see that
 * the other keeps its value. They also pin down where having no value differs from having an empty
 * one, and for the shared wrapper when a write copies and when it works in place.
 */
#include "voru/layout/compact/known_list.hpp"
#include "voru/layout/compact/rare_list.hpp"
#include "voru/layout/compact/rare_optional.hpp"
#include "voru/layout/compact/shared_rare.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// Size is the purpose of these types, so a wrapper that grows beyond one pointer stops the build.
static_assert(sizeof(RareList<std::string>) == sizeof(void*), "an empty list is one null pointer");
static_assert(sizeof(RareOptional<std::vector<int>>) == sizeof(void*), "an empty value is one null pointer");
static_assert(sizeof(KnownList<std::string>) == sizeof(void*), "a list, known or not, is one pointer");
static_assert(sizeof(SharedRare<std::vector<int>>) == sizeof(void*), "a value, shared or none, is one pointer");

TEST(RareList, ReadsAndCopiesAsTheListItWasMadeFrom) {
    const std::vector<std::vector<std::string>> cases = {{}, {"one"}, {"one", "two", "three"}};
    for (const std::vector<std::string>& items : cases) {
        const RareList<std::string> list(items);
        EXPECT_EQ(list, items);
        EXPECT_EQ(list.size(), items.size());
        EXPECT_EQ(list.empty(), items.empty());
        // Goes through begin and end, where the comparison above uses the list's own operator. For
        // the empty case both iterators come from an empty span, with no vector behind it.
        EXPECT_TRUE(std::ranges::equal(list, items));
        EXPECT_TRUE(std::ranges::equal(list.span(), items));

        // A copy is a value of its own: adding to it leaves the original as it was.
        RareList<std::string> copy = list;
        EXPECT_EQ(copy, list);
        // In the empty case there is no vector yet, and this push makes one.
        copy.push_back("more");
        EXPECT_EQ(list, items);
        EXPECT_EQ(copy.size(), items.size() + 1);
        EXPECT_EQ(copy.back(), "more");
        EXPECT_FALSE(copy == list);

        copy.clear();
        EXPECT_TRUE(copy.empty());
        // Clearing drops the vector itself, so the copy is back to the null pointer of a list that
        // was never filled.
        EXPECT_EQ(copy, RareList<std::string>{});
    }
}

TEST(RareList, ListsOfOtherLengthsOrItemsDiffer) {
    struct Case {
        std::vector<int> a, b;
        bool same;
    };
    const Case cases[] = {
        {{}, {}, true}, {{1, 2}, {1, 2}, true}, {{}, {1}, false}, {{1, 2}, {1}, false}, {{1, 2}, {2, 1}, false},
    };
    // Each pair is compared twice, as the operator for two lists and the one for a list and a
    // vector are separate. The pair {1, 2} and {2, 1} shows that order counts, not just length.
    for (const Case& c : cases) {
        EXPECT_EQ(RareList<int>(c.a) == RareList<int>(c.b), c.same) << c.a.size() << " " << c.b.size();
        EXPECT_EQ(RareList<int>(c.a) == c.b, c.same) << c.a.size() << " " << c.b.size();
    }
}

TEST(RareOptional, HoldsAValueOrNoneAndCopiesAsAValue) {
    RareOptional<std::vector<int>> none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.has_value());

    RareOptional<std::vector<int>> some = std::vector<int>{1, 2};
    ASSERT_TRUE(some);
    EXPECT_EQ(*some, (std::vector<int>{1, 2}));
    EXPECT_EQ(some->size(), 2U);

    RareOptional<std::vector<int>> copy = some;
    // Writes through the copy; the original must still read {1, 2}, so the two cannot share
    // storage.
    copy->push_back(3);
    EXPECT_EQ(*some, (std::vector<int>{1, 2}));
    EXPECT_EQ(*copy, (std::vector<int>{1, 2, 3}));

    // An empty value is a value: it differs from none.
    RareOptional<std::vector<int>> empty;
    empty.emplace();
    struct Case {
        const RareOptional<std::vector<int>>* a;
        const RareOptional<std::vector<int>>* b;
        bool same;
    };
    const RareOptional<std::vector<int>> other_none;
    const RareOptional<std::vector<int>> same_as_some = std::vector<int>{1, 2};
    // The table points at the objects above, so it must be compared before copy is reset below.
    // some and same_as_some were made separately and are equal by content.
    const Case cases[] = {
        {&none, &other_none, true}, {&some, &same_as_some, true}, {&none, &empty, false},
        {&some, &copy, false},      {&none, &some, false},
    };
    for (const Case& c : cases) EXPECT_EQ(*c.a == *c.b, c.same);

    copy.reset();
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy, none);
}

TEST(KnownList, IsUnknownOrTheListItWasMadeFromAndCopiesAsAValue) {
    const KnownList<std::string> unknown;
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(unknown == std::vector<std::string>{});  // an unknown list is no list, not an empty one

    const std::vector<std::vector<std::string>> cases = {{}, {"one"}, {"one", "two"}};
    for (const std::vector<std::string>& items : cases) {
        KnownList<std::string> list(items);
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, items);
        EXPECT_EQ(list->size(), items.size());
        EXPECT_TRUE(list == items);
        // Holds for the empty list too: a known empty list points at a shared empty vector, an
        // unknown one is null.
        EXPECT_FALSE(list == unknown);

        // A copy reads the same and outlives the list it was copied from.
        KnownList<std::string> copy = list;
        // With items, this deletes the list's own vector, so the copy needs another. Without
        // items, both point at the one shared empty vector, which a reset must leave alone.
        list.reset();
        EXPECT_FALSE(list);
        ASSERT_TRUE(copy);
        EXPECT_EQ(*copy, items);

        KnownList<std::string> moved = std::move(copy);
        ASSERT_TRUE(moved);
        EXPECT_EQ(*moved, items);
        // The list is unknown after the reset, so this assignment makes it known again.
        list = moved;
        EXPECT_TRUE(list == moved);
    }

    struct Case {
        std::vector<int> a, b;
        bool same;
    };
    const Case compared[] = {{{}, {}, true}, {{1, 2}, {1, 2}, true}, {{}, {1}, false}, {{1}, {2}, false}};
    for (const Case& c : compared) EXPECT_EQ(KnownList<int>(c.a) == KnownList<int>(c.b), c.same);

    KnownList<int> emptied = std::vector<int>{1};
    // Unlike reset, which would leave the list unknown, this drops the item and leaves it known
    // and empty.
    emptied.emplace();
    ASSERT_TRUE(emptied);
    EXPECT_TRUE(emptied->empty());
}

TEST(SharedRare, CopiesShareTheValueUntilOneIsWritten) {
    SharedRare<std::vector<int>> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);

    SharedRare<std::vector<int>> some;
    // With no value yet, own makes a default vector, which the assignment then fills.
    some.own() = {1, 2};
    ASSERT_TRUE(some);

    // A copy holds the very same value; a write to it copies the value first.
    SharedRare<std::vector<int>> copy = some;
    EXPECT_TRUE(copy.shares(some));
    // Two holders share {1, 2} here, so own gives copy a new vector before the push and some keeps
    // the old one.
    copy.own().push_back(3);
    EXPECT_FALSE(copy.shares(some));
    EXPECT_EQ(*some.get(), (std::vector<int>{1, 2}));
    EXPECT_EQ(*copy.get(), (std::vector<int>{1, 2, 3}));

    // A value no other holder shares is written in place.
    const std::vector<int>* before = copy.get();
    copy.own().push_back(4);
    EXPECT_EQ(copy.get(), before);
    EXPECT_EQ(*copy.get(), (std::vector<int>{1, 2, 3, 4}));

    // Letting go of one leaves the other's value as it was.
    SharedRare<std::vector<int>> outliving = copy;
    // The count falls from 2 to 1, so the value stays alive for the other holder.
    copy.reset();
    EXPECT_FALSE(copy);
    ASSERT_TRUE(outliving);
    EXPECT_EQ(*outliving.get(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace voru
