// Materials: one instance per renderer, properties by name, the emission keyword.
#include <gtest/gtest.h>

#include "engine/render.h"

namespace lk {
namespace {

TEST(Material, EachRendererOwnsItsMaterialEvenFromOneTemplate) {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/render";
    World world(o);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/render/two_lamps.yaml", error)) << error;
    Material& a = world.FindByPath("LampA/Shade")->GetComponent<MeshRenderer>()->GetMaterial();
    Material& b = world.FindByPath("LampB/Shade")->GetComponent<MeshRenderer>()->GetMaterial();
    ASSERT_TRUE(a.IsKeywordEnabled("_EMISSION"));  // the template's lamps are lit
    // Both edits go to lamp A alone. If the lamps shared one material, B would lose its keyword
    // and turn black too, and the two checks on B would fail.
    a.DisableKeyword("_EMISSION");
    a.SetColor("_EmissionColor", {0, 0, 0, 1});
    EXPECT_TRUE(b.IsKeywordEnabled("_EMISSION"));
    EXPECT_NE(b.GetColor("_EmissionColor"), (Color{0, 0, 0, 1}));
}

TEST(Material, AnUnknownMeshIsAContentErrorAtItsLine) {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/render";
    World world(o);
    std::string error;
    EXPECT_FALSE(world.LoadSceneNow("tests/content/render/misnamed_mesh.yaml", error));
    // The search is for a substring, so the message may carry a directory before the file name,
    // but the line number, the key and the full list of shapes must match exactly.
    EXPECT_NE(
        error.find("misnamed_mesh.yaml:6: 'mesh' takes one of box, cylinder, capsule, sphere, plane, quad, "
                   "tube, not 'pyramid'"),
        std::string::npos)
        << error;
}

TEST(Material, PropertiesByNameAndKeywords) {
    Material m;
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.5f});
    m.SetFloat("_Glossiness", 0.9f);
    // This overrides the alpha inside _Color: the 0.5 set above becomes 0.25, while red, green and
    // blue stay.
    m.SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.9f);
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_FALSE(m.HasProperty("_BumpMap"));
    Log::Capture log;
    // An unknown name only logs a warning, so red stays 0.1 rather than taking the tint's 1.
    m.SetColor("_Tint", {1, 0, 0, 1});
    EXPECT_TRUE(log.Contains("Material has no colour property '_Tint'", LogLevel::Warning));
    EXPECT_EQ(m.GetColor("_Color").r, 0.1f);

    EXPECT_FALSE(m.IsEmissive());
    m.EnableKeyword("_EMISSION");
    // No emission colour is set here, so the keywords alone turn IsEmissive on. The second keyword
    // shows that dropping one leaves the other enabled.
    m.EnableKeyword("_DETAIL");
    EXPECT_TRUE(m.IsEmissive());
    EXPECT_TRUE(m.IsKeywordEnabled("_DETAIL"));
    m.DisableKeyword("_DETAIL");
    EXPECT_FALSE(m.IsKeywordEnabled("_DETAIL"));
    EXPECT_TRUE(m.IsEmissive());
}

}  // namespace
}  // namespace lk
