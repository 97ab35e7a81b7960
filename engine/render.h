#pragma once
// Rendering, the window and input: the SDL window with its OpenGL context, the behaviours that put
// things on screen (cameras, mesh renderers with their materials, lights, particle emitters, fog
// and ambient light, post-processing), the quality profiles and render scale, and the mapping of
// mouse, keyboard and touch events onto the core's Input. docs/render.md has the details.
//
// Behaviours work without a display: their fields, materials and the camera's screen maths are
// plain data, so game tests run headless. A Display, once created, draws them every frame in the
// render phase (k) and presents the image.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace lk {

// ---------------------------------------------------------------------------------------------
// Textures and materials

/// An image for materials: loaded from a file under content/ or made in code (docs/render.md lists
/// the generated ones). Immutable and shared through std::shared_ptr; the renderer uploads it on
/// first use and frees its copy a few frames after the last owner lets go. Load it through the
/// world's AssetStore (Asset<Texture> fields do) or with FindTexture().
class Texture : public std::enable_shared_from_this<Texture> {
public:
    static constexpr std::string_view kAssetTypeName = "Texture";
    /// `path` names it: under content/ for loaded and generated textures, anything for others.
    Texture(std::string path, ImageData image);
    /// A width×height texture whose pixels `make` fills the first time they are asked for: a
    /// generated texture costs nothing until the renderer uploads it, so a run without one (or a
    /// quality level never shown) never makes it.
    Texture(std::string path, int width, int height, std::function<void(ImageData&)> make);
    const std::string& Path() const { return path_; }
    /// The path's last part without its extension: "1ATextures/High/wood.png" is "wood".
    const std::string& Name() const { return name_; }
    /// The pixels; the first call of a texture made later makes them.
    const ImageData& Image() const;
    /// Frees the pixels of a texture made in code, once the renderer holds its own copy; the next
    /// Image() makes them again. A loaded texture keeps its pixels.
    void ReleaseImage() const;
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    uint64_t Serial() const { return serial_; }  // unique within the process, never reused

private:
    std::string path_;
    std::string name_;
    mutable ImageData image_;
    mutable std::function<void(ImageData&)> make_;  // empty for a loaded texture
    mutable bool made_ = false;
    uint64_t serial_;
};

/// A texture resource by path under content/, as "1ATextures/{level}/{name}": a PNG or JPEG file
/// (the extension may be left out), or else a generated texture when {name} is one, sized by the
/// level folder (Ultra 1024, High 512, Standard and any other folder 256 pixels per metre). Null when
/// there is neither; loaded once per world and shared.
std::shared_ptr<Texture> FindTexture(World& world, std::string_view path);

/// The copy of a texture made for a rendering-quality level: FindTexture of
/// "1ATextures/{levelName}/{textureName}". The copy keeps the texture's name, so a second swap to
/// another level finds its own copy by the same name. Null when the level has no copy of it.
std::shared_ptr<Texture> FindQualityTexture(World& world, std::string_view levelName,
                                            std::string_view textureName);

/// How a surface looks: colour, texture, highlight, emission and blending. Each MeshRenderer owns
/// its own material, so changing one object's material never changes another's. Properties by
/// name: colours "_Color" and "_EmissionColor"; floats "_Glossiness", "_Specular" and "_Alpha";
/// the keyword "_EMISSION" switches the emission colour on. Plain data; no per-frame cost.
class Material {
public:
    void Reflect(FieldVisitor& v);  // the material's fields, declared by its MeshRenderer

    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    const std::shared_ptr<Texture>& MainTexture() const { return texture_.data; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vec2 Tiling() const { return tiling_; }
    void SetTiling(Vec2 tiling) { tiling_ = tiling; }
    bool UvInMetres() const { return uvInMetres_; }
    bool IsTransparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    /// Drawn from behind too (lit as seen): the inside of a barrel, a tube, a hanging cloth.
    bool IsDoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }
    bool IsEmissive() const { return emission_; }
    Color EmissionColor() const { return emissionColor_; }
    Color MainColor() const { return color_; }
    float Glossiness() const { return glossiness_; }
    float Specular() const { return specular_; }

private:
    Color color_;
    Asset<Texture> texture_;
    Vec2 tiling_{1, 1};
    bool uvInMetres_ = false;
    float glossiness_ = 0.3f;
    float specular_ = 0.15f;
    bool transparent_ = false;
    bool doubleSided_ = false;
    bool emission_ = false;  // the "_EMISSION" keyword
    Color emissionColor_{0, 0, 0, 1};
    std::vector<std::string> otherKeywords_;
};

// ---------------------------------------------------------------------------------------------
// Behaviours

enum class CameraClearFlags { SolidColor, DepthOnly };

/// A ray in world space; `direction` has unit length.
struct CameraRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A view of the scene. Every enabled camera on an active object draws, in ascending `depth`;
/// a camera that clears depth only draws over the ones before it (the highlight camera). Screen
/// maths uses the core's Screen: pixels with the origin at the bottom-left, the space touches
/// arrive in, also after a render-scale change. Content key for the clear: `clearFlags: color`
/// or `clearFlags: depth`. No per-frame cost of its own.
class Camera : public Behaviour {
    LK_BEHAVIOUR(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 200;
    int cullingMask = -1;  // layer bits (layer n is bit n); -1 draws every layer
    float depth = 0;
    Color backgroundColor{0, 0, 0, 1};

    /// The enabled camera on the first active object tagged "MainCamera"; null when none.
    static Camera* Main(World& world);

    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags);
    LayerMask CullingMask() const { return LayerMask(cullingMask); }

    /// Screen pixels (x, y) and the distance in front of the camera (z, negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at screen (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// From the camera's position through the screen point.
    CameraRay ScreenPointToRay(Vec2 screen) const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
};

/// Draws one primitive mesh with its own material. Content keys: `mesh` (box, cylinder, capsule,
/// sphere, plane, quad, tube; sizes in docs/render.md), `castShadows`, and the material's: `color`,
/// `texture` (a path, see FindTexture), `tiling`, `uvInMetres`, `glossiness`, `specular`,
/// `transparent`, `doubleSided`, `emission` (the "_EMISSION" keyword) and `emissionColor`. Switching it off
/// hides it. Cameras cull it by its render layer: its object's layer, unless SetRenderLayer moved
/// the drawing alone to another (the hint's glow draws a door on the highlight camera while its
/// collider stays on the door layer that taps and sight test). The renderer reads it in the render
/// phase: a few multiplications per frame.
class MeshRenderer : public Behaviour {
    LK_BEHAVIOUR(MeshRenderer)
public:
    static constexpr int kObjectLayer = -1;

    bool castShadows = true;

    /// The layer cameras cull this renderer by.
    int RenderLayer() const { return renderLayer_ == kObjectLayer ? Object().Layer() : renderLayer_; }
    /// Draws on `layer` (0..31) from the next frame; kObjectLayer follows the object's layer again.
    void SetRenderLayer(int layer);
    /// What SetRenderLayer last set: a layer, or kObjectLayer.
    int RenderLayerOverride() const { return renderLayer_; }

    /// This renderer's own material (an instance: no other renderer shares it).
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }
    /// Every material of the renderer; there is one.
    std::span<Material> Materials() { return {&material_, 1}; }
    const std::string& MeshName() const { return mesh_; }
    bool SetMesh(std::string_view name);  // false for an unknown name
    /// A world-space sphere around the mesh.
    void GetBounds(Vec3& centre, float& radius) const;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int MeshIndex() const { return meshIndex_; }

private:
    std::string mesh_ = "box";
    int meshIndex_ = 0;
    int renderLayer_ = kObjectLayer;
    Material material_;
};

enum class LightType { Point, Spot, Directional };

/// A point, spot or directional light shining along the object's forward axis. Content key
/// `lightType`: point, spot or directional. `range` bounds point and spot lights (no light beyond it);
/// `spotAngle` is the full cone in degrees. `shadows` asks for a shadow map when the quality
/// profile has them (spot and directional lights). Each lit object takes its eight strongest
/// lights. Read in the render phase.
class Light : public Behaviour {
    LK_BEHAVIOUR(Light)
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    bool shadows = false;

    LightType Type() const { return type_; }
    void SetType(LightType type);

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Point;
};

enum class ParticlePreset { Fire, Sparks, Smoke, Steam, Explosion };

/// Camera-facing billboards from a preset: fire, sparks, smoke, steam or explosion (content key
/// `preset`). Plays while its object is active and it is enabled (from the start when
/// `playOnAwake`); `rate` and `size` scale the preset, `tint` multiplies its colour. The
/// explosion is one burst; the others emit until stopped. Simulated in Update in game time (a
/// paused game freezes it), at most a few hundred particles in a buffer reserved at creation.
class ParticleEmitter : public Behaviour {
    LK_BEHAVIOUR(ParticleEmitter)
public:
    float rate = 1;
    float size = 1;
    Color tint{1, 1, 1, 1};
    bool playOnAwake = true;

    void Play();
    /// Stops emitting; the live particles fade out unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    void Emit(int count);
    ParticlePreset Preset() const { return preset_; }
    void SetPreset(ParticlePreset preset);

    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size, rotation, spin, seed;
    };
    std::span<const Particle> Particles() const { return particles_; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();
    ParticlePreset preset_ = ParticlePreset::Fire;
    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    bool playing_ = false;
    uint32_t random_ = 1;
};

/// Fog and ambient light of the scene; the first enabled one counts. Content key `fogMode`:
/// linear (between fogStartDistance and fogEndDistance) or exponential (fogDensity). Without
/// one the scene has no fog and a faint ambient light. Read in the render phase.
class RenderSettings : public Behaviour {
    LK_BEHAVIOUR(RenderSettings)
public:
    bool fog = false;
    Color fogColor{0.02f, 0.02f, 0.025f, 1};
    float fogDensity = 0.05f;
    float fogStartDistance = 2;
    float fogEndDistance = 30;
    Color ambientLight{0.05f, 0.05f, 0.06f, 1};

    /// The scene's settings, or null when it has none.
    static RenderSettings* Find(World& world);
    bool IsExponential() const { return exponential_; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool exponential_ = false;
};

/// Full-screen effects of the main camera, applied after every camera has drawn and before the
/// interface overlay: exposure in stops (the brightness slider's post-exposure), screen-space
/// ambient occlusion, vignette. Disabled, the image is only tone-mapped. Put it on the main
/// camera's object (else the first enabled one counts). Ambient occlusion costs one half-size
/// pass and a blur per frame.
class PostProcess : public Behaviour {
    LK_BEHAVIOUR(PostProcess)
public:
    float exposure = 0;
    bool ambientOcclusion = true;
    float aoIntensity = 1;
    float aoRadius = 0.5f;
    float vignette = 0.3f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Walks and looks around a scene before the game's player exists: W A S D (through the
/// joystick override) move along the ground at `moveSpeed` (`runSpeed` while Shift or a finger
/// rests in the run area), and dragging a finger or the mouse turns the view by `lookSensitivity`
/// degrees per pixel. Put it on the camera's object. Update; no allocation.
class FreeLook : public Behaviour {
    LK_BEHAVIOUR(FreeLook)
public:
    float moveSpeed = 1.6f;
    float runSpeed = 3.5f;
    float lookSensitivity = 0.15f;
    float maxPitch = 80;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    float yaw_ = 0, pitch_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Quality, resolution and frame rate

/// A rendering-quality level: what the GPU may spend. By index: 0 Ultra, 1 High, 2 Standard.
struct QualityProfile {
    std::string_view name;
    int maxTextureSize;  // larger textures are shrunk on upload
    int shadowMapSize;   // 0: no shadow maps
    int maxShadowedLights;
    bool softShadows;      // four filtered shadow taps instead of one
    int maxLightsPerDraw;  // the strongest lights each object takes
    int aoSamples;         // samples per pixel of the ambient-occlusion pass
    int aoDivisor;         // which fraction of the render size that pass works at
    float anisotropy;      // texture filtering
};

/// The graphics settings of the running game: quality level, render resolution (render scale),
/// frame-rate target and vertical sync. A world service made on first use; the Display applies
/// it every frame, and without a display the values are still kept, so settings code runs in
/// headless tests. The render resolution is what the core's Screen reports and what touches are
/// scaled to; the window keeps its size and the image is scaled up to it.
class Graphics : public Service {
public:
    explicit Graphics(World& world);

    static std::span<const QualityProfile> Profiles();
    /// The index of the profile of that name, or -1.
    static int FindQualityLevel(std::string_view name);
    int QualityLevel() const { return quality_; }
    const QualityProfile& Quality() const { return Profiles()[size_t(quality_)]; }
    /// False (and a warning) for an index outside the profiles; the level is kept.
    bool SetQualityLevel(int index);

    /// The window's own size in pixels (the native resolution).
    int NativeWidth() const { return nativeWidth_; }
    int NativeHeight() const { return nativeHeight_; }
    /// Renders at width×height and scales up to the window; the Screen reports this size.
    /// Width or height 0 (or the native size) renders at the window's size.
    void SetRenderResolution(int width, int height);
    bool HasRenderResolution() const { return renderWidth_ > 0; }
    int RenderWidth() const { return renderWidth_ > 0 ? renderWidth_ : nativeWidth_; }
    int RenderHeight() const { return renderHeight_ > 0 ? renderHeight_ : nativeHeight_; }

    /// Frames per second the window waits for when vertical sync is off; -1 runs free.
    int targetFrameRate = -1;
    bool vSync = true;
    int ScreenRefreshRate() const { return refreshRate_; }
    /// Real seconds per frame, smoothed over about ten frames: the frame counter's figure.
    float SmoothedFrameTime() const { return smoothedFrameTime_; }

    // Called by the Display.
    void SetNative(int width, int height, int refreshRate);
    /// Window pixels the interface should keep clear (a notch, rounded corners).
    void SetSafeInsets(float left, float right, float top, float bottom);
    void RecordFrameTime(float seconds);

private:
    void ApplyToScreen();
    World& world_;
    int quality_ = 2;
    int nativeWidth_, nativeHeight_;
    int renderWidth_ = 0, renderHeight_ = 0;
    int refreshRate_ = 60;
    float smoothedFrameTime_ = 1.0f / 60;
    std::array<float, 4> insets_{};  // left, right, top, bottom
};

// ---------------------------------------------------------------------------------------------
// Pictures of models

/// Pictures of scene objects' models drawn by the renderer off-screen: the inventory's item icons,
/// the loading screen's pictures. A world service. A request reads the model at once (every
/// enabled mesh renderer on the object and on its children that show when it does, in the
/// object's own frame, whether or not the object is active now) and the Display draws it at the
/// start of its next frame, before the interface paints, so a picture asked for during a frame is
/// on screen in that frame. Without a Display requests wait: a world that never has one (a
/// headless test) never gets their pictures. One off-screen pass and one read-back per picture.
class ModelPictures : public Service {
public:
    /// The picture: width = height = the size asked for, RGBA8, rows bottom to top.
    using Done = std::function<void(ImageData picture)>;

    explicit ModelPictures(World&) {}

    /// Asks for a size×size picture seen from above and in front, as a hand-drawn icon shows a
    /// thing on a table: lit from the upper left, fitted with a margin of a tenth of the size on
    /// each side, with a dark outline so it reads on any tile, transparent around it. `done` is
    /// called once, by the renderer. False (and `done` never called) when the object has no
    /// visible parts.
    bool Request(const SceneObject& object, int size, Done done);

    /// One primitive of a model, placed in the model's frame.
    struct Part {
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        Mat4 transform{1};
        Color color;
    };
    struct Pending {
        std::vector<Part> parts;
        int size = 0;
        Done done;
    };
    /// The requests not drawn yet, handed to the renderer (which empties the list).
    std::vector<Pending>& Waiting() { return waiting_; }

private:
    std::vector<Pending> waiting_;
};

// ---------------------------------------------------------------------------------------------
// The window

struct DisplayOptions {
    bool headless = false;  // SDL's offscreen driver and Mesa's software renderer; same code path
    int width = 1280;
    int height = 720;
    std::string title = "Latchkey";
    bool vsync = true;
    /// A simulated notch or rounded corners, in window pixels, for the core's Screen.safeArea.
    float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
};

/// Counters of the last rendered frame.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int lights = 0;
    int particles = 0;
    int shadowMapsRendered = 0;
    int shaderBuilds = 0;  // builds of the surface shader made so far for the level
};

/// The window with its GL context and the renderer. Creating it makes the context current,
/// installs the renderer in the world's render phase, registers it as the interface's overlay
/// target and takes over the core's DebugLines. Owned by the runner (or a test); destroy it before
/// its World. Per frame the runner calls PumpEvents(), World::Step() (which renders) and Present().
///
/// Desktop input (docs/render.md): the left mouse button is finger 0; touches get fingers 1 and
/// up; W A S D and the arrow keys deflect the joystick override; Shift holds finger 10 still in
/// the run area at 90 % of the width and 15 % of the height (the bottom-right corner); Escape
/// arrives as the key "Escape"; every key also arrives by name.
class Display {
public:
    /// Null, with an error in the log, when no window or GL 3.3 context can be had.
    static std::unique_ptr<Display> Create(World& world, const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Reads the window's events into the world's Input; false once the window is closed.
    bool PumpEvents();
    /// Shows the last rendered frame and waits for the frame-rate target.
    void Present();
    /// The last rendered frame, at the window's size, as a PNG. False when it cannot be written.
    bool WriteScreenshot(const std::string& pngPath);
    /// The last rendered frame: RGBA8 rows bottom to top, at the window's size.
    void ReadPixels(ImageData& out);

    int Width() const;  // window pixels
    int Height() const;
    int TargetWidth() const;  // the off-screen image the scene is drawn into
    int TargetHeight() const;
    const RenderStats& Stats() const;

    /// Where the sprint action (Shift) holds its finger, in screen pixels.
    Vec2 RunAreaPoint() const;

    struct Impl;

private:
    explicit Display(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
