#pragma once
#include <memory>
#include <string>

#include "engine/core.h"

namespace lk::app {

/// What the runner needs from a screen: events in, frames out. Absent in headless runs that take
/// no screenshots, so those need no GPU at all.
class Frontend {
public:
    virtual ~Frontend() = default;
    /// Feeds window and device events to the world's input; false once the window is closed.
    virtual bool PumpEvents() = 0;
    virtual void Present() = 0;
    virtual bool WriteScreenshot(const std::string& pngPath) = 0;
};

/// Opens a window, or an off-screen target when headless; null with `error` when it cannot.
std::unique_ptr<Frontend> CreateFrontend(World& world, bool headless, std::string& error);

}  // namespace lk::app
