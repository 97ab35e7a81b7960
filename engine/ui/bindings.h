#pragma once
// Interface events: methods bound by name in content plus C++ subscribers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace lk {

/// The calls content binds to one interface event, as three lists of the same length: entry i
/// calls method `methods[i]` on every behaviour of `targets[i]` with `args[i]`. An empty or
/// missing argument passes the event's own value (the new value of a slider, toggle or dropdown;
/// nothing for a click). Arguments read as true/false, integers, decimals, or else text. The
/// method "SetActive" with true or false switches the target object itself.
/// Owned by the behaviour that raises the event; Prepare() runs once at its creation, after which
/// calling never allocates.
class MessageBindings {
public:
    std::vector<Ref<SceneObject>> targets;
    std::vector<std::string> methods;
    std::vector<std::string> args;

    /// Declares the three lists as editor fields named `<prefix>Targets`, `<prefix>Methods`, `<prefix>Args`.
    void Reflect(FieldVisitor& v, std::string_view targetsName, std::string_view methodsName,
                 std::string_view argsName);
    /// Checks the lists and reads the arguments; `owner` and `event` name them in warnings.
    void Prepare(const Behaviour& owner, std::string_view event);
    /// Calls every bound method; a target without the method gets a warning, once per entry.
    void Call(const MessageArg& value);
    bool Empty() const { return methods.empty(); }

private:
    std::vector<MessageArg> parsed_;
    std::vector<bool> warned_;
    std::string where_;
};

/// Reads a bound argument: "true"/"false", an integer, a decimal, else the text; "" is no argument.
MessageArg ParseMessageArg(std::string_view text);
/// A message argument as a number, a flag or text; false (and `out` untouched) when it is none.
bool ArgToFloat(const MessageArg& arg, float& out);
bool ArgToInt(const MessageArg& arg, int& out);
bool ArgToBool(const MessageArg& arg, bool& out);
bool ArgToString(const MessageArg& arg, std::string& out);

/// An interface event: C++ subscribers (Subscribe/Unsubscribe as any Event) and content bindings.
/// Raise() calls the bound methods first, then the subscribers.
template <class... Args>
class InterfaceEvent : public Event<Args...> {
public:
    MessageBindings calls;

    void Raise(Args... args) {
        if constexpr (sizeof...(Args) == 0) {
            calls.Call(MessageArg{});
        } else {
            calls.Call(MessageArg{args...});
        }
        Event<Args...>::Raise(args...);
    }
};

}  // namespace lk
