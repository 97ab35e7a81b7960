#pragma once
// A headless world for the behaviour layer: objects with colliders built in code, one fixed step
// per frame, and a behaviour that writes down every physics callback it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics.h"

namespace lk::test {

inline constexpr float kFrame = 0.02f;  // one fixed step per frame

/// Journals "ENTER Other", "STAY Other", "EXIT Other" (triggers) and "HIT Other", "TOUCH Other",
/// "PART Other" (collisions) with the other object's name; keeps the last collision.
class Listener : public Behaviour {
    LK_BEHAVIOUR(Listener)
public:
    std::vector<std::string> heard;
    Collision lastCollision;
    std::vector<Vec3> lastContacts;
    void OnTriggerEnter(Collider& other) override { heard.push_back("ENTER " + other.Object().Name()); }
    void OnTriggerStay(Collider& other) override { heard.push_back("STAY " + other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back("EXIT " + other.Object().Name()); }
    void OnCollisionEnter(const Collision& c) override { Keep("HIT ", c); }
    void OnCollisionStay(const Collision& c) override { Keep("TOUCH ", c); }
    void OnCollisionExit(const Collision& c) override { Keep("PART ", c); }
    size_t Count(const std::string& line) const {
        return size_t(std::count(heard.begin(), heard.end(), line));
    }
    bool Heard(const std::string& line) const { return Count(line) > 0; }

private:
    void Keep(const char* what, const Collision& c) {
        heard.push_back(what + c.object->Name());
        lastCollision = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
    }
};

class PhysicsWorld : public ::testing::Test {
protected:
    PhysicsWorld() : world(Options()) {}
    static WorldOptions Options() {
        WorldOptions o;
        o.contentRoot = LK_SOURCE_DIR "/tests/content/physics";
        return o;
    }
    Physics& physics() { return world.GetService<Physics>(); }

    SceneObject& Object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.SetPosition(position);
        return o;
    }
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        BoxCollider& box = Object(name, position).AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    /// A 40 by 40 floor whose top is y = 0.
    BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    Rigidbody& Body(Collider& collider, bool kinematic = false) {
        Rigidbody& body = collider.Object().AddComponent<Rigidbody>();
        body.isKinematic = kinematic;
        return body;
    }
    Listener& Listen(Collider& collider) { return collider.Object().AddComponent<Listener>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }

    World world;
};

}  // namespace lk::test
