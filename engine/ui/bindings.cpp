/*
 * Runs the method calls that content attaches to interface events and converts their arguments
 * between text, numbers and flags. Prepare trims the lists to whole pairs and parses the argument
 * texts once. Call then walks the entries, picks the parsed argument or the event's own value, and
 * offers the message to the target's behaviours, which can read it through the ArgTo functions.
 * parsed_ and warned_ are indexed like methods, so they must match its length.
 */
#include "engine/ui/bindings.h"

#include <charconv>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace lk {

MessageArg ParseMessageArg(std::string_view text) {
    if (text.empty())
        return {};
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // The whole text must parse, hence the test that end reaches last. "12" becomes an int, "2.5"
    // stops at the point and goes on to the float attempt, and "12px" fails both and stays text.
    // An integer too large for int also falls through to float.
    int i = 0;
    if (auto [end, ec] = std::from_chars(first, last, i); ec == std::errc() && end == last)
        return i;
    float f = 0;
    if (auto [end, ec] = std::from_chars(first, last, f); ec == std::errc() && end == last)
        return f;
    return std::string(text);
}

bool ArgToFloat(const MessageArg& arg, float& out) {
    if (auto* f = std::get_if<float>(&arg))
        return out = *f, true;
    if (auto* i = std::get_if<int>(&arg))
        return out = float(*i), true;
    return false;
}

bool ArgToInt(const MessageArg& arg, int& out) {
    if (auto* i = std::get_if<int>(&arg))
        return out = *i, true;
    // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (auto* f = std::get_if<float>(&arg))
        return out = int(std::lround(*f)), true;
    return false;
}

bool ArgToBool(const MessageArg& arg, bool& out) {
    if (auto* b = std::get_if<bool>(&arg))
        return out = *b, true;
    if (auto* i = std::get_if<int>(&arg))
        return out = *i != 0, true;
    return false;
}

bool ArgToString(const MessageArg& arg, std::string& out) {
    if (auto* s = std::get_if<std::string>(&arg))
        return out = *s, true;
    // No argument is refused here because the last line takes whatever is left to be a float, and
    // std::get would throw on an empty one.
    if (std::holds_alternative<std::monostate>(arg))
        return false;
    if (auto* b = std::get_if<bool>(&arg))
        return out = ToText(*b), true;
    if (auto* i = std::get_if<int>(&arg))
        return out = ToText(*i), true;
    return out = ToText(std::get<float>(arg)), true;
}

void MessageBindings::Reflect(FieldVisitor& v, std::string_view targetsName, std::string_view methodsName,
                              std::string_view argsName) {
    v.Editor(targetsName, targets);
    v.Editor(methodsName, methods);
    v.Editor(argsName, args);
}

void MessageBindings::Prepare(const Behaviour& owner, std::string_view event) {
    where_ = Format("{0}.{1} of '{2}'", owner.TypeName(), event, owner.Object().Path());
    if (targets.size() != methods.size() || args.size() > methods.size())
        Log::Error(
            Format("{0}: {1} targets, {2} methods and {3} arguments; each call needs a target and a method",
                   where_, int(targets.size()), int(methods.size()), int(args.size())));
    // Extra entries of the longer list are dropped after the message above has reported the
    // original counts: 3 targets and 2 methods leave 2 calls.
    const size_t count = std::min(targets.size(), methods.size());
    targets.resize(count);
    methods.resize(count);
    parsed_.assign(count, MessageArg{});
    // Entries without an argument text stay empty, which Call reads as "pass the event's value".
    for (size_t i = 0; i < count && i < args.size(); ++i)
        parsed_[i] = ParseMessageArg(args[i]);
    warned_.assign(count, false);
}

void MessageBindings::Call(const MessageArg& value) {
    // Prepare() may not have run for bindings added by code after creation.
    if (parsed_.size() != methods.size())
        parsed_.resize(methods.size()), warned_.resize(methods.size());
    for (size_t i = 0; i < methods.size() && i < targets.size(); ++i) {
        SceneObject* target = targets[i].Get();
        if (!target)
            continue;  // destroyed, or missing at load (the loader warned then)
        // A bound argument wins over the event's value.
        const MessageArg& arg = std::holds_alternative<std::monostate>(parsed_[i]) ? value : parsed_[i];
        bool handled = false;
        // Needs a real bool: the text "1" parses as an int and does not switch the object. The
        // behaviours below are still offered the message.
        if (methods[i] == "SetActive" && std::holds_alternative<bool>(arg)) {
            target->SetActive(std::get<bool>(arg));
            handled = true;
        }
        // The target's list may change during a call; index it afresh each time.
        for (size_t b = 0; b < target->Behaviours().size(); ++b) {
            Behaviour& behaviour = *target->Behaviours()[b];
            if (!behaviour.IsDestroyed() && behaviour.ReceiveMessage(methods[i], arg))
                handled = true;
        }
        if (!handled && !warned_[i]) {
            warned_[i] = true;
            Log::Warning(
                Format("{0}: no behaviour of '{1}' has a method '{2}'", where_, target->Path(), methods[i]));
        }
    }
}

}  // namespace lk
