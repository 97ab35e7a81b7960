/*
 * Resolves typed references, finds components in the object tree, and passes fields of many types
 * to a FieldVisitor through a small set of erased forms. Ref stores only a handle and resolves it
 * on each Get, so a reference may come back null at any call. Component lookups match by
 * dynamic_cast and skip destroyed behaviours. Dispatch picks the erased form at compile time, and
 * its component fields use the same GetComponent lookup to find their target on an object.
 */
#pragma once
// Template bodies that need both SceneObject and Behaviour complete. Included by behaviour.h.

#include <type_traits>

namespace lk {

template <class T>
Ref<T>::Ref(T* target) {
    // A null target leaves handle_ at its initial value.
    if (target)
        handle_ = target->GetHandle();
}

template <class T>
T* Ref<T>::Get() const {
    void* p = HandleTable::Resolve(handle_);
    if (!p)
        return nullptr;
    // The table returns a bare pointer, and a cast from void* adjusts nothing, so the cast must
    // name the type the pointer was registered as: SceneObject itself, or the Behaviour base for
    // any component.
    if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
        return static_cast<T*>(p);
    } else {
        // Only behaviours that are really of type T are stored in a Ref<T>; a dynamic_cast
        // guards against a handle slot reused by another type between Resolve calls.
        return dynamic_cast<T*>(static_cast<Behaviour*>(p));
    }
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    // The unique_ptr hands ownership to Attach; the caller gets a plain reference. The static_cast
    // relies on Attach returning the same behaviour it was given.
    return static_cast<T&>(Attach(std::unique_ptr<Behaviour>(new T(std::forward<Args>(args)...))));
}

template <class T>
T* SceneObject::GetComponent() const {
    // The first match in list order wins, and a class derived from T matches too.
    for (const auto& b : behaviours_)
        if (!b->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(b.get()))
                return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole
    // subtree in one vector.
    for (const auto& b : behaviours_)
        if (!b->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(b.get()))
                out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, unless inactive ones are included.
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    // Depth-first: this object first, then each child's full subtree before the next child.
    for (SceneObject* c : children_)
        if (T* t = c->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return;
    GetComponents<T>(out);
    for (SceneObject* c : children_)
        c->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    // Starts at this object itself, then climbs to the root; whether an object is active plays no
    // part.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>())
            return t;
    return nullptr;
}

// A list of plain records, each with its own Reflect. The value type is asked for first: a
// requirement naming T::value_type on a type without one is a hard error for some compilers.
template <class T>
concept HasValueType = requires {
    typename T::value_type;
};
template <class T>
concept IsRecordList = HasValueType<T> && requires(typename T::value_type& record, FieldVisitor& visitor) {
    record.Reflect(visitor);
};

// The branches are tried in order and the first that fits T is compiled. Visitors may write as
// well as read, so values that travel as copies are stored back after Field returns.
template <class T>
void FieldVisitor::Dispatch(std::string_view name, FieldKind kind, T& value) {
    if constexpr (std::is_enum_v<T>) {
        // An enum travels as an int copy, so a visitor needs no knowledge of the enum type.
        int v = static_cast<int>(value);
        Field(name, kind, v);
        value = static_cast<T>(v);
    } else if constexpr (requires { typename T::element_type; } && !std::is_same_v<T, std::string>) {
        // Asset<U>: std::shared_ptr<U> aliases the erased pointer of the same control block.
        using U = typename T::element_type;
        std::shared_ptr<void> erased = value.data;
        Field(name, kind, AssetField{value.path, erased, U::kAssetTypeName, AssetTypeKey<U>()});
        // The visitor may have replaced the pointer. This cast is unchecked, so new data must
        // really be a U; the type name and key passed along say which type is expected.
        value.data = std::static_pointer_cast<U>(erased);
    } else if constexpr (requires { typename T::RefTarget; }) {
        using U = typename T::RefTarget;
        if constexpr (std::is_same_v<U, SceneObject>) {
            Field(name, kind, value);
        } else {
            // The visitor gets the handle by reference, plus a function that finds the right
            // component on an object, so it can bind a reference without knowing U.
            Field(name, kind,
                  ComponentRefField{value.MutableHandle(), U::kTypeName,
                                    [](SceneObject& o) -> Behaviour* { return o.GetComponent<U>(); }});
        }
    } else if constexpr (requires { typename T::value_type::RefTarget; }) {
        using U = typename T::value_type::RefTarget;
        if constexpr (std::is_same_v<U, SceneObject>) {
            Field(name, kind, value);
        } else {
            // The list travels as an untyped pointer with functions that cast it back to T. They
            // must be called with that pointer only, and with indexes below the current size.
            Field(name, kind,
                  ComponentRefListField{
                      U::kTypeName, [](SceneObject& o) -> Behaviour* { return o.GetComponent<U>(); },
                      [](void* l) { return static_cast<T*>(l)->size(); },
                      [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                      [](void* l, size_t i) -> Handle& { return (*static_cast<T*>(l))[i].MutableHandle(); },
                      &value});
        }
    } else if constexpr (requires { typename T::value_type::element_type; } &&
                         !std::is_same_v<T, std::vector<std::string>>) {
        using U = typename T::value_type::element_type;
        // Path and data are set separately for each entry; the data cast is unchecked, as for a
        // single asset.
        Field(name, kind,
              AssetListField{U::kAssetTypeName, AssetTypeKey<U>(),
                             [](void* l) { return static_cast<T*>(l)->size(); },
                             [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                             [](void* l, size_t i) -> std::string& { return (*static_cast<T*>(l))[i].path; },
                             [](void* l, size_t i, std::shared_ptr<void> data) {
                                 (*static_cast<T*>(l))[i].data = std::static_pointer_cast<U>(std::move(data));
                             },
                             &value});
    } else if constexpr (IsRecordList<T>) {
        // Each record reflects its own fields into the visitor it is given, so nested record lists
        // come back through Dispatch.
        Field(name, kind,
              RecordListField{
                  [](void* l) { return static_cast<T*>(l)->size(); },
                  [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                  [](void* l, size_t i, FieldVisitor& visitor) { (*static_cast<T*>(l))[i].Reflect(visitor); },
                  &value});
    } else {
        Field(name, kind, value);
    }
}

}  // namespace lk
