// Every interactive object of the game scene can be seen from where a player would stand to use
// it: rendered from a standing eye within reach, its pixels differ clearly from what would be
// there without it. The objects are the ones the hint button lights (ObjectHighlight's list), so
// a new puzzle piece is checked as soon as the hint knows it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui/element.h"
#include "game/items/object_highlight.h"
#include "tests/support/temp_folder.h"
#include "tools/house/house_plan.h"

namespace lk::test {
namespace {

using namespace house::plan;

// Small frames keep the pass quick; an item of 0.1 at 1.2 still covers a dozen pixels.
constexpr int kWidth = 320, kHeight = 180;
constexpr float kEyeHeight = 1.65f;  // the player's camera above its feet (templates/player.yaml)
constexpr float kReach = 2;          // PlayerInteraction's pick-up distance, from the eye
// Fewer pixels than this and the object is hidden behind something, not merely dark.
constexpr int kMinPixels = 6;
// A lamp 10 away covers 4 of these pixels, 8 × 8 on a 1280 × 720 phone: small, and seen.
constexpr int kMinFarPixels = 3;
// The mean RGB distance (0..441) between the object's pixels and the same pixels without it:
// 30 is a step of 17 levels in each channel (7 %), which a player sees at once on a phone at
// night, where the house's darkest corners lie within 4 % of black.
constexpr double kMinContrast = 30;
// The house's outer walls; the yard beyond is where the game ends.
constexpr house::Rect kHouse{kStoreroom.x0, kStoreroom.z0, kLivingRoom.x1, kLivingRoom.z1};
// How close round an object what holds it may stand: a box's bars, a rack's rail.
constexpr float kHolderReach = 0.3f;

struct Frame {
    std::vector<uint8_t> rgb;  // kWidth × kHeight × 3
};

struct Measure {
    int pixels = 0;
    double contrast = 0;
};

// The game scene in Practice (no enemy), the tutorial and the intro done, drawn by a camera of
// the test's own with the player's post-processing, without the interface over it.
class Visibility : public ::testing::Test {
protected:
    void SetUp() override {
        {
            PreferenceStore prefs(folder.File("preferences"));
            prefs.SetInt("GameMode", 0);
            prefs.SetInt("TutorialCompleted", 1);
            prefs.Save();
        }
        WorldOptions o;
        o.preferencesPath = folder.File("preferences");
        o.seed = 4;  // the first item layout, as the scripted walks have it
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        world = std::make_unique<World>(o);
        DisplayOptions d;
        d.headless = true;
        d.width = kWidth;
        d.height = kHeight;
        display = Display::Create(*world, d);
        ASSERT_NE(display, nullptr);
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("Scenes/Bazovaya", error)) << error;
        Step();
        SceneObject& eye = world->CreateObject("VisibilityEye");
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 60;
        camera.nearClipPlane = 0.05f;
        camera.farClipPlane = 60;
        camera.backgroundColor = {0.01f, 0.01f, 0.015f, 1};
        PostProcess& post = eye.AddComponent<PostProcess>();
        post.vignette = 0.35f;
        eye_ = &eye;
        OnlyTheEyeDraws();
        // Flames and flicker hold still, so the frames of one object differ by it alone.
        world->GetTime().timeScale = 0;
        std::vector<ObjectHighlight*> highlights;
        world->FindObjectsOfType(highlights);
        ASSERT_EQ(highlights.size(), 1u);
        for (const Ref<SceneObject>& object : highlights[0]->interactiveObjects)
            if (object && object->ActiveInHierarchy())
                objects.push_back(object.Get());
    }

    // The interface off and every other camera too (the player's, the hint's): also what the game
    // turns back on while it runs (the intro's card).
    void OnlyTheEyeDraws() {
        std::vector<Canvas*> canvases;
        world->FindObjectsOfType(canvases);
        for (Canvas* canvas : canvases)
            canvas->Object().SetActive(false);
        std::vector<Camera*> cameras;
        world->FindObjectsOfType(cameras);
        for (Camera* camera : cameras)
            camera->SetEnabled(&camera->Object() == eye_);
    }
    void Step() {
        display->PumpEvents();
        world->Step(1.0f / 60);
    }
    // After `frames` steps: a new view takes two, for its shadows; a hidden or marked object one.
    Frame Render(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
        display->ReadPixels(image_);
        Frame frame;
        frame.rgb.reserve(size_t(kWidth) * kHeight * 3);
        for (size_t i = 0; i + 3 < image_.pixels.size(); i += 4)
            frame.rgb.insert(frame.rgb.end(), {image_.pixels[i], image_.pixels[i + 1], image_.pixels[i + 2]});
        return frame;
    }

    static std::vector<MeshRenderer*> Drawn(SceneObject& object) {
        std::vector<MeshRenderer*> renderers;
        object.GetComponentsInChildren(renderers);
        std::erase_if(renderers, [](MeshRenderer* r) { return !r->Enabled(); });
        return renderers;
    }
    static Vec3 Centre(const std::vector<MeshRenderer*>& renderers) {
        Vec3 sum{0};
        for (MeshRenderer* r : renderers) {
            Vec3 centre;
            float radius = 0;
            r->GetBounds(centre, radius);
            sum += centre;
        }
        return sum / float(renderers.size());
    }

    // The floor top of the storey the point is on (a lamp over a door belongs to its floor).
    static float StoreyFloor(Vec3 p) {
        float floor = kCellarY;
        for (float level : {kGroundY, kUpperY, kAtticY})
            if (p.y >= level - 0.05f)
                floor = level;
        return floor;
    }

    static bool InHouse(Vec3 p) {
        return p.x > kHouse.x0 && p.x < kHouse.x1 && p.z > kHouse.z0 && p.z < kHouse.z1;
    }

    enum class UsePoint { Found, Nowhere, Enclosed };

    // Where a standing player's eye could be: on that storey's floor, clear of walls and
    // furniture, within reach and in sight of the target. Nearer rings first, as a player steps
    // up to what he wants. What holds the object close round it (a box's bars) may stand in the
    // line of sight; another interactive object that hides it from every side (the shut safe) makes
    // it Enclosed: that one is seen instead, and opening it shows what it holds.
    UsePoint FindUsePoint(SceneObject& object, Vec3 target, Vec3& eye) {
        Physics& physics = world->GetService<Physics>();
        const LayerMask obstacle = world->Layers().GetMask({"Obstacle"});
        const float floor = StoreyFloor(target);
        bool enclosed = false;
        for (float ring : {1.0f, 1.3f, 0.7f, 1.6f}) {
            for (int step = 0; step < 24; ++step) {
                const float angle = float(step) * 6.2831853f / 24;
                const Vec3 feet{target.x + ring * std::cos(angle), floor, target.z + ring * std::sin(angle)};
                const Vec3 candidate = feet + Vec3(0, kEyeHeight, 0);
                if (glm::length(candidate - target) > kReach || !InHouse(feet))
                    continue;  // out of reach, or in the yard, which the escape door opens onto
                RaycastHit hit;
                if (!physics.Raycast({candidate, {0, -1, 0}}, kEyeHeight + 0.3f, hit, obstacle,
                                     QueryTriggerInteraction::Ignore) ||
                    std::abs(hit.distance - kEyeHeight) > 0.1f)
                    continue;  // over furniture, a hole or outside the house
                Collider* inside[4];
                bool blocked = false;
                for (float h : {1.0f, 1.5f})
                    blocked |= physics.OverlapSphere(feet + Vec3(0, h, 0), 0.25f, inside, obstacle,
                                                     QueryTriggerInteraction::Ignore) > 0;
                if (blocked)
                    continue;  // inside a wall or a tall piece of furniture
                const float distance = glm::length(target - candidate);
                if (physics.Linecast(candidate, target, hit, kAllLayers, QueryTriggerInteraction::Ignore) &&
                    !hit.object->IsChildOf(object) && hit.distance < distance - kHolderReach) {
                    enclosed |= ListedHolder(*hit.object) != nullptr;
                    continue;
                }
                eye = candidate;
                return UsePoint::Found;
            }
        }
        return enclosed ? UsePoint::Enclosed : UsePoint::Nowhere;
    }
    const SceneObject* ListedHolder(const SceneObject& hit) const {
        for (const SceneObject* listed : objects)
            if (hit.IsChildOf(*listed))
                return listed;
        return nullptr;
    }

    // How the object stands out seen from `from`: its pixels (where it would be drawn glowing
    // magenta) and their mean colour distance to the same pixels with the object hidden.
    Measure Look(SceneObject& object, Vec3 from, Vec3 target) {
        eye_->SetPosition(from);
        eye_->SetRotation(LookRotation(glm::normalize(target - from)));
        const std::vector<MeshRenderer*> renderers = Drawn(object);
        const Frame seen = Render(2);
        for (MeshRenderer* r : renderers)
            r->SetEnabled(false);
        const Frame without = Render(1);
        for (MeshRenderer* r : renderers)
            r->SetEnabled(true);
        struct Saved {
            Material material;
        };
        std::vector<Saved> saved;
        for (MeshRenderer* r : renderers) {
            saved.push_back({r->GetMaterial()});
            r->GetMaterial().SetColor("_Color", {0, 0, 0, 1});
            r->GetMaterial().SetMainTexture(nullptr);
            r->GetMaterial().EnableKeyword("_EMISSION");
            r->GetMaterial().SetColor("_EmissionColor", {8, 0, 8, 1});
        }
        const Frame marked = Render(1);
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->GetMaterial() = saved[i].material;
        Measure m;
        double sum = 0;
        for (size_t p = 0; p < without.rgb.size(); p += 3) {
            if (Distance(marked, without, p) < 90)
                continue;
            ++m.pixels;
            sum += Distance(seen, without, p);
        }
        m.contrast = m.pixels ? sum / m.pixels : 0;
        return m;
    }
    static double Distance(const Frame& a, const Frame& b, size_t p) {
        double d = 0;
        for (size_t c = 0; c < 3; ++c) {
            const double x = double(a.rgb[p + c]) - double(b.rgb[p + c]);
            d += x * x;
        }
        return std::sqrt(d);
    }

    struct Tally {
        size_t looked = 0, enclosed = 0;
    };
    // Looks at each object from a use point of its own; a failure names it and where it was seen
    // from.
    Tally LookAtEach(const std::vector<SceneObject*>& list) {
        Tally tally;
        for (SceneObject* object : list) {
            const std::vector<MeshRenderer*> renderers = Drawn(*object);
            if (renderers.empty())
                continue;  // a trigger the hint marks through its children elsewhere
            const Vec3 target = Centre(renderers);
            Vec3 eye;
            const UsePoint found = FindUsePoint(*object, target, eye);
            if (found == UsePoint::Enclosed) {
                ++tally.enclosed;
                continue;
            }
            if (found == UsePoint::Nowhere) {
                ADD_FAILURE() << object->Path() << " has nowhere to be used from, at " << target.x << ", "
                              << target.y << ", " << target.z;
                continue;
            }
            ++tally.looked;
            const Measure m = Look(*object, eye, target);
            EXPECT_GE(m.pixels, kMinPixels)
                << object->Path() << " from " << eye.x << ", " << eye.y << ", " << eye.z;
            EXPECT_GE(m.contrast, kMinContrast) << object->Path() << " from " << eye.x << ", " << eye.y
                                                << ", " << eye.z << " over " << m.pixels << " pixels";
        }
        return tally;
    }

    TempFolder folder;
    std::unique_ptr<World> world;
    std::unique_ptr<Display> display;
    std::vector<SceneObject*> objects;
    SceneObject* eye_ = nullptr;
    ImageData image_;
};

TEST_F(Visibility, EveryInteractiveObjectStandsOutFromWhereItIsUsed) {
    // The hint lights 44 objects; the nail gun and its parts' copies wait inactive until made.
    ASSERT_GE(objects.size(), 30u);
    const Tally tally = LookAtEach(objects);
    // One layout's item in the shut safe; the rest are looked at.
    EXPECT_LE(tally.enclosed, 2u);
    EXPECT_GE(tally.looked, objects.size() - tally.enclosed - 3) << "most have something to draw";
}

// From the hall's far end, where the player comes in, the escape door and its three lamps read
// down the dark hall.
TEST_F(Visibility, TheEscapeDoorAndItsLampsReadFromTheFrontDoor) {
    const Vec3 spawn = world->FindByName("PlayerSpawn")->Position();
    const Vec3 from = spawn + Vec3(0, kEyeHeight, 0);
    for (const char* name : {"EscapeDoor", "IndicatorLampA", "IndicatorLampB", "IndicatorLampC"}) {
        SceneObject* object = world->FindByName(name);
        ASSERT_NE(object, nullptr) << name;
        const Measure m = Look(*object, from, Centre(Drawn(*object)));
        EXPECT_GE(m.pixels, kMinFarPixels) << name;
        EXPECT_GE(m.contrast, kMinContrast) << name << " over " << m.pixels << " pixels";
    }
}

}  // namespace
}  // namespace lk::test
