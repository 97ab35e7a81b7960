/*
 * Checks web addresses and passes the accepted ones to a replaceable opener. OpenAddress records
 * an address before calling the opener, so it stays in the record even when the opener refuses it.
 */
#include "engine/system_browser.h"

#include <SDL.h>

namespace lk {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWith(address, "https://"))
        rest = address.substr(8);
    else if (StartsWith(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;  // no host
    // Unsigned, because bytes from 0x80 up would be negative in a signed char and count as control
    // characters.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

bool OpenWithSystemHandler(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0)
        return true;
    Log::Warning(Format("The system could not open '{0}': {1}", address, SDL_GetError()));
    return false;
}

SystemBrowser::SystemBrowser(World&) : opener_(OpenWithSystemHandler) {}

void SystemBrowser::SetOpener(Opener opener) {
    opener_ = std::move(opener);
}

bool SystemBrowser::OpenAddress(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning(Format("Not opening '{0}': only http and https addresses are opened", address));
        return false;
    }
    opened_.emplace_back(address);
    Log::Info(Format("Opening {0}", address));
    // Calling an empty std::function throws, so an opener that was cleared gives false instead.
    return opener_ && opener_(opened_.back());
}

}  // namespace lk
