// State machine behaviour classes by the names controller files use.
#include "engine/animation.h"

namespace lk {

std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>>&
StateMachineBehaviourRegistry::Table() {
    // Built on the first call, so an Add from another file's static initialiser finds it ready,
    // whatever the order of initialisation.
    static std::map<std::string, Factory, std::less<>> table;
    return table;
}

void StateMachineBehaviourRegistry::Add(std::string_view name, Factory factory) {
    // Adding a name again replaces its earlier factory.
    Table()[std::string(name)] = factory;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    // An unknown name gives null, which the caller must handle.
    return it == Table().end() ? nullptr : it->second();
}

std::vector<std::string> StateMachineBehaviourRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Table())
        names.push_back(name);
    return names;
}

}  // namespace lk
