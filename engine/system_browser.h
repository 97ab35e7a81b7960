#pragma once
// The system's handler for web addresses: the browser a desktop or a phone opens a link in.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace lk {

/// True for an address the game may hand to the system: "http://" or "https://" followed by a
/// host, with no spaces or control characters. Other schemes (file:, javascript:, custom
/// handlers) could run something on the player's device, so they are never opened.
bool IsOpenableAddress(std::string_view address);

/// Opens web addresses in the system's browser. Made on first use
/// (world.GetService<SystemBrowser>()), owned by the world; no frame work. The default way is
/// SDL's URL call, which on a desktop starts xdg-open with the address as its own argument (never
/// through a shell, so no character of the address is ever interpreted). Headless runs and tests
/// replace it with SetOpener, so they never start a browser.
class SystemBrowser : public Service {
public:
    /// Hands one address to the system; true when the system took it.
    using Opener = std::function<bool(const std::string& address)>;

    explicit SystemBrowser(World& world);

    /// Opens `address` when IsOpenableAddress; otherwise logs a warning and opens nothing. True
    /// when the address was handed over and taken. Every address handed over is kept in Opened().
    bool OpenAddress(std::string_view address);
    void SetOpener(Opener opener);
    /// The addresses handed over in this world, oldest first.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Opener opener_;
    std::vector<std::string> opened_;
};

/// SDL's URL call (SDL_OpenURL): the default opener.
bool OpenWithSystemHandler(const std::string& address);

}  // namespace lk
