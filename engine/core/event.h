#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace lk {

/// A typed event. Raise() calls the subscribers present when it began, in subscription order;
/// a subscriber whose owner was destroyed without unsubscribing is skipped, never called;
/// subscribing or unsubscribing during a raise is safe (new subscribers wait for the next raise).
/// Owners are behaviours (or anything with GetHandle()); a subscription may also have no owner.
template <class... Args>
class Event {
public:
    using Token = uint64_t;

    template <class Owner>
    Token Subscribe(Owner* owner, void (Owner::*method)(Args...)) {
        return Add(owner->GetHandle(), Key(owner, method),
                   [owner, method](Args... a) { (owner->*method)(a...); });
    }
    template <class Owner>
    void Unsubscribe(Owner* owner, void (Owner::*method)(Args...)) {
        RemoveIf([&](const Entry& e) { return e.key == Key(owner, method); });
    }
    /// A subscription without an owner, e.g. from a lambda; unsubscribe it by its token.
    Token Subscribe(std::function<void(Args...)> callback) { return Add({}, {}, std::move(callback)); }
    void Unsubscribe(Token token) {
        RemoveIf([&](const Entry& e) { return e.token == token; });
    }

    void Raise(Args... args) {
        const size_t count = entries_.size();
        ++raising_;
        for (size_t i = 0; i < count; ++i) {
            // Entries live behind pointers, so one stays put while its callback subscribes more.
            Entry& e = *entries_[i];
            if (e.removed || !OwnerAlive(e))
                continue;
            e.callback(args...);
        }
        if (--raising_ == 0)
            Compact();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& e : entries_)
            n += (!e->removed && OwnerAlive(*e)) ? 1 : 0;
        return n;
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

private:
    struct MethodKey {
        const void* owner = nullptr;
        unsigned char method[sizeof(void(Event::*)()) * 2] = {};
        bool operator==(const MethodKey& o) const {
            return owner == o.owner && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        Token token;
        Handle owner;
        bool hasOwner;
        MethodKey key;
        std::function<void(Args...)> callback;
        bool removed = false;
    };

    template <class Owner, class Method>
    static MethodKey Key(Owner* owner, Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey::method));
        MethodKey key;
        key.owner = owner;
        std::memcpy(key.method, &method, sizeof(Method));
        return key;
    }
    Token Add(Handle owner, MethodKey key, std::function<void(Args...)> callback) {
        const bool hasOwner = key.owner != nullptr;
        entries_.push_back(
            std::make_unique<Entry>(Entry{++lastToken_, owner, hasOwner, key, std::move(callback)}));
        return lastToken_;
    }
    static bool OwnerAlive(const Entry& e) { return !e.hasOwner || HandleTable::Resolve(e.owner) != nullptr; }
    template <class Pred>
    void RemoveIf(Pred pred) {
        for (auto& e : entries_)
            if (!e->removed && pred(*e))
                e->removed = true;
        if (raising_ == 0)
            Compact();
    }
    void Compact() {
        std::erase_if(entries_,
                      [](const std::unique_ptr<Entry>& e) { return e->removed || !OwnerAlive(*e); });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace lk
