// Opening web addresses: only web addresses reach the system, each exactly as given.
#include <gtest/gtest.h>

#include "engine/system_browser.h"

namespace lk {
namespace {

TEST(SystemBrowser, OnlyWebAddressesWithAHostAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"http://example.com", true},
        {"HTTPS://example.com", false},  // the game's own addresses are written in lower case
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},                      // no host
        {"https:///path", false},                 // no host either
        {"https://example.com/a b", false},       // a space would split a command line
        {"https://example.com/\n--flag", false},  // a control character
        {"ftp://example.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(SystemBrowser, HandsTheAddressOverUnchangedAndRefusesOthersWithAWarning) {
    World world;
    SystemBrowser& browser = world.GetService<SystemBrowser>();
    std::vector<std::string> handedOver;
    browser.SetOpener([&](const std::string& address) {
        handedOver.push_back(address);
        return true;
    });

    // Characters that mean something to a shell must arrive as they are: no shell sees them.
    const std::string address = "https://example.com/terms?lang=ru&x=$(id);'q'";
    EXPECT_TRUE(browser.OpenAddress(address));
    Log::Capture log;
    EXPECT_FALSE(browser.OpenAddress("file:///etc/passwd"));

    ASSERT_EQ(handedOver, std::vector<std::string>{address});
    EXPECT_EQ(browser.Opened(), handedOver);
    EXPECT_TRUE(log.Contains("only http and https addresses are opened", LogLevel::Warning));
}

TEST(SystemBrowser, ReportsWhenTheSystemDeclines) {
    World world;
    SystemBrowser& browser = world.GetService<SystemBrowser>();
    browser.SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(browser.OpenAddress("https://example.com"));
    EXPECT_EQ(browser.Opened().size(), 1u);  // it was handed over, and declined
}

}  // namespace
}  // namespace lk
