// State machine behaviours in controller files: a registered type and its editor fields.
#include <algorithm>

#include "engine/animation/behaviour_fields.h"
#include "engine/core/field_reader.h"

namespace lk::anim {
namespace {

// A controller is shared by every scene that plays it, so its behaviours' fields are plain
// data: no references to objects, no assets, no layers.
class BehaviourFieldLoader : public FieldReader {
public:
    BehaviourFieldLoader(ContentReader& reader, const YAML::Node& node)
        : FieldReader(node, nullptr), r_(reader) {}

protected:
    void Report(const YAML::Node& at, const std::string& message) override { r_.Fail(at, message); }

private:
    ContentReader& r_;
};

}  // namespace

bool ReadStateBehaviour(ContentReader& r, const YAML::Node& n, AnimatorState& state) {
    std::string type;
    if (!n.IsMap())
        return r.Fail(n, "a state behaviour must be a map");
    if (!r.Require(n, "type", type))
        return false;
    std::unique_ptr<StateMachineBehaviour> behaviour = StateMachineBehaviourRegistry::Create(type);
    if (!behaviour) {
        return r.Fail(n["type"],
                      UnknownName("state machine behaviour", type, StateMachineBehaviourRegistry::Names()));
    }
    BehaviourFieldLoader loader(r, n);
    behaviour->Reflect(loader);
    for (const auto& entry : n) {
        const std::string key = entry.first.Scalar();
        if (key == "type" ||
            std::find(loader.declared.begin(), loader.declared.end(), key) != loader.declared.end())
            continue;
        return r.Fail(entry.first, Format("unknown field '{0}' on {1} (fields: {2}){3}", key, type,
                                          JoinNames(loader.declared), DidYouMean(key, loader.declared)));
    }
    state.behaviours.push_back(std::move(behaviour));
    return !r.Failed();
}

}  // namespace lk::anim
