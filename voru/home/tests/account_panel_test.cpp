/*
 * Checks how the account panel derives its texts from an e-mail address, a stored name and the
 * sign-in state. Two tests walk tables of inputs through display_name and initials. The last
 * compares whole AccountView values, so its signed-in cases also show the display name arriving as
 * the panel's title.
 */
#include "voru/home/account_panel.hpp"
#include "voru/home/home_screen.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(DisplayName, TheNameElseTheWordsOfTheEmail) {
    struct Case {
        const char* email;
        const char* name;
        const char* shown;
    };
    // A name of spaces alone counts as none, so " " falls back to the e-mail, while "  Sam  " wins
    // once trimmed. In "..jo__x--@example.com" the empty words between separators drop out, which
    // leaves "Jo X".
    const Case cases[] = {
        {"jane.doe@example.com", "", "Jane Doe"},
        {"mary-ann_o.neil@example.com", " ", "Mary Ann O Neil"},
        {"\xC3\xA9lodie@example.com", "", "\xC3\x89lodie"},
        {"..jo__x--@example.com", "", "Jo X"},
        {"no-at-sign", "", "No At Sign"},
        {"", "", ""},
        {"@example.com", "", ""},
        {"jane.doe@example.com", "  Sam  ", "Sam"},
        {"", "\xC3\xA9mile Zola", "\xC3\xA9mile Zola"},
    };
    for (const Case& c : cases) EXPECT_EQ(display_name(c.email, c.name), c.shown) << c.email << "|" << c.name;
}

// The circle's letters: the first of each of the first two words, upper-cased in any
// script.
TEST(DisplayName, InitialsAreUpperCasedBeyondAscii) {
    struct Case {
        const char* name;
        const char* initials;
    };
    // "\xBC" and "bel" are separate literals because a hex escape takes in every hex digit after
    // it, and b and e are such digits.
    const Case cases[] = {
        {"jane doe", "JD"},
        {"\xC3\xA9mile zola", "\xC3\x89Z"},                      // émile → ÉZ
        {"\xC5\x82ukasz \xC3\xBC" "bel", "\xC5\x81\xC3\x9C"},       // łukasz übel → ŁÜ
        {"\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98"},           // иван → И
        {"\xE6\x9D\x8E \xE5\x9B\x9B", "\xE6\x9D\x8E\xE5\x9B\x9B"},  // no case: as written
        {"a b c", "AB"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(initials(c.name), c.initials) << c.name;
}

TEST(AccountView, OneViewPerState) {
    const desktopauth::Session jane{"A", "R", "jane.doe@example.com", ""};
    const desktopauth::Session no_email{"A", "R", "", "Sam"};
    EXPECT_EQ(account_view(desktopauth::SignedOut{}),
              (AccountView{"Sign in to Vorlan", "Your browser opens to sign in, and comes back here.", "Sign in", true}));
    EXPECT_EQ(account_view(desktopauth::SigningIn{}),
              (AccountView{"Finish signing in in your browser.", "", "Cancel", false}));
    EXPECT_EQ(account_view(jane), (AccountView{"Jane Doe", "jane.doe@example.com", "Sign out", false}));
    EXPECT_EQ(account_view(no_email), (AccountView{"Sam", "", "Sign out", false}));
}

}  // namespace
}  // namespace voru
