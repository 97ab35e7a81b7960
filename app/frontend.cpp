#include "app/frontend.h"

namespace lk::app {

std::unique_ptr<Frontend> CreateFrontend(World&, bool, std::string& error) {
    error = "this build has no renderer yet";
    return nullptr;
}

}  // namespace lk::app
