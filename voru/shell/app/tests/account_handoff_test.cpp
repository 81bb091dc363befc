/*
 * Checks when the account hand-off starts a token refresh, and what a new App holds. The hand-off
 * tests run on an in-memory credential store and a map in place of the environment; where a
 * refresh could start, a recorder takes the place of the network client. They then look at which
 * store entries were opened, which tokens were passed on and whether the App holds a receiver. The
 * recorder answers within the call, so nothing has to wait.
 */
#include "voru/shell/app/account_handoff.hpp"

#include "voru/panes/tables/table_panes_state.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace voru {
namespace {

using platform::MemoryCredentialStore;

// Puts each account's secret under the program's service.
void put_secrets(MemoryCredentialStore& store, const std::map<std::string, std::string>& secrets) {
    for (const auto& [account, secret] : secrets) store.put("Vorlan Voru", account, secret);
}

// Records the server and token of each refresh and sends a finished session at once. The token
// comes back with "-new" added, so a test can tell the reply from the stored value. The function
// from starter() points back to this object, which must outlive it.
struct Refreshes {
    std::vector<std::string> servers;
    std::vector<std::string> tokens;
    StartRefresh starter() {
        return [this](AccountSender sender, std::string server, std::string token) {
            servers.push_back(server);
            tokens.push_back(token);
            sender.send(Session{"access", token + "-new", "", ""});
        };
    }
};

// Looks only in the given map, so the variables of the machine running the tests have no effect; a
// name that is not in the map reads as unset.
GetEnv handoff_environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(AccountHandOff, AStoredTokenStartsTheRefreshAndTheAppReceivesItsResult) {
    MemoryCredentialStore store;
    store.put("Vorlan Voru", kDefaultServer, "token-1");
    Refreshes refreshes;
    App app;
    hand_off_account(app, {handoff_environment({}), &store, refreshes.starter()});
    EXPECT_EQ(refreshes.servers, std::vector<std::string>{kDefaultServer});
    EXPECT_EQ(refreshes.tokens, std::vector<std::string>{"token-1"});
    // An assertion that ends the test, because the next line dereferences the receiver.
    ASSERT_TRUE(app.account_receiver);
    const std::optional<AccountUpdate> result = app.account_receiver->try_receive();
    ASSERT_TRUE(result && std::holds_alternative<Session>(*result));
    EXPECT_EQ(std::get<Session>(*result).refresh_token, "token-1-new");
    // One refresh sends one update, so a second receive finds nothing.
    EXPECT_FALSE(app.account_receiver->try_receive());
}

TEST(AccountHandOff, NothingStartsWithoutAStoredToken) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::map<std::string, std::string> secrets;
        bool fail_open;
        std::vector<std::string> opened;  // the store entries read
    };
    const std::string server = kDefaultServer;
    // The opened list shows how far each hand-off got: it is empty when snapshot mode stops before
    // the store, and holds a server when the entry was looked up but gave no usable token. A
    // server name that is not UTF-8 falls back to the default server, which is why that entry is
    // the one opened.
    const Case cases[] = {
        {"snapshot mode", {{"VORLAN_VORU_SNAPSHOT", "/tmp/shot.png"}}, {{server, "token"}}, false, {}},
        {"an empty secret", {}, {{server, ""}}, false, {server}},
        {"no secret", {}, {}, false, {server}},
        {"no store", {}, {{server, "token"}}, true, {server}},
        {"another server's secret",
         {{"VORLAN_SERVER", "http://127.0.0.1:8080"}},
         {{server, "token"}},
         false,
         {"http://127.0.0.1:8080"}},
        {"a server name that is not UTF-8", {{"VORLAN_SERVER", "http://\xff"}}, {}, false, {server}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCredentialStore store;
        put_secrets(store, c.secrets);
        // Set once the secrets are in, so the "no store" case has a token that cannot be reached;
        // the refused attempt still shows in opened().
        store.refuse_entries = c.fail_open;
        Refreshes refreshes;
        App app;
        hand_off_account(app, {handoff_environment(c.env), &store, refreshes.starter()});
        EXPECT_EQ(store.opened(), c.opened);
        EXPECT_TRUE(refreshes.tokens.empty());
        EXPECT_FALSE(app.account_receiver);
    }
}

// An empty refresh function means nothing could use a token, so even a stored one must not be
// read.
TEST(AccountHandOff, WithoutAnAccountClientTheStoreIsLeftAlone) {
    MemoryCredentialStore store;
    store.put("Vorlan Voru", kDefaultServer, "token");
    App app;
    hand_off_account(app, {handoff_environment({}), &store, {}});
    EXPECT_TRUE(store.opened().empty());
    EXPECT_FALSE(app.account_receiver);
}

// Pins the state of an App that nothing has touched: options is still empty, while options_draft
// already holds usable values such as a zoom of 100 percent.
TEST(App, StartsWithTheDefaults) {
    App app;  // not const: the pane states are made when first asked for
    EXPECT_FALSE(app.editor);
    EXPECT_EQ(app.side_pane, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<SignedOut>(app.account_state));
    EXPECT_FALSE(app.options);
    EXPECT_FALSE(app.shortcut_overrides);
    EXPECT_EQ(app.ribbon.current_tab, "Home");
    EXPECT_EQ(app.ribbon.last_highlight, "yellow");
    EXPECT_EQ(app.ribbon.last_font_colour, "FF0000");
    const Options defaults = app.options_draft;
    EXPECT_TRUE(defaults.autosave);
    EXPECT_EQ(defaults.autorecover_minutes, 1u);
    EXPECT_EQ(defaults.zoom_percent, 100u);
    EXPECT_FALSE(defaults.formatting_marks);
    EXPECT_EQ(app.pane_states.of<TablePanesState>().formula_text, "=SUM(ABOVE)");
    EXPECT_EQ(app.pane_states.of<TablePanesState>().properties.border_colour, "auto");
    EXPECT_EQ(app.pane_states.of<TablePanesState>().properties.cell_margins_cm,
              (std::array<float, 4>{0, 0.19F, 0, 0.19F}));
}

}  // namespace
}  // namespace voru
