#include "voru/home/account_panel.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(DisplayName, TheNameElseTheWordsOfTheEmail) {
    struct Case {
        const char* email;
        const char* name;
        const char* shown;
    };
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
