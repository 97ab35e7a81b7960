#include "engine/ads/sdk.h"

#include <cstdlib>

#include "engine/ads/overlay.h"
#include "engine/core/log.h"

namespace lk {

namespace {

// An unset or empty variable gives the default script, and so does a file that fails to load,
// since LoadAdScript then leaves the script untouched.
AdScript ScriptFromEnvironment() {
    AdScript script;
    const char* path = std::getenv(AdSdk::kScriptVariable);
    if (!path || !*path)
        return script;
    ContentError error;
    if (LoadAdScript(path, script, error))
        Log::Info(std::string("Ad network stand-in: script ") + path);
    else
        Log::Error(error.ToString() + " (the ad script: going on with the default one)");
    return script;
}

}  // namespace

AdSdk::AdSdk(World& world) : world_(world) {
    // The raw pointer and the overlay's reference are taken before ownership moves into network_,
    // which leaves the local pointer null.
    auto standIn = std::make_unique<ScriptedAdNetwork>(ScriptFromEnvironment());
    standIn_ = standIn.get();
    overlay_ = std::make_unique<AdOverlay>(world, *standIn);
    network_ = std::move(standIn);
    // In the input phase, before the callbacks phase, so what the network does at the start of a
    // frame reaches the game within that frame.
    world.AddPhaseHook(Phase::Input, [this](float) {
        // Unscaled time keeps ads running while the game is paused. The hook looks up network_ on
        // each call, so a network installed later is advanced too.
        network_->Advance(world_.GetTime().unscaledTime);
        SyncOverlay();
    });
}

// Defined here because the header only declares AdOverlay, and unique_ptr needs the whole type to
// delete it.
AdSdk::~AdSdk() = default;

const AdSettings& AdSdk::Settings() {
    if (!settings_) {
        // Filled before the read, so a bad file is tried and logged once and its empty values are
        // kept.
        settings_.emplace();
        ContentError error;
        if (!LoadAdSettings(world_.Options().contentRoot + "/ads/settings.yaml", *settings_, error))
            Log::Error(error.ToString());
    }
    return *settings_;
}

void AdSdk::SetSdkKey(std::string_view sdkKey) {
    sdkKey_ = sdkKey;
}

void AdSdk::InitializeSdk() {
    network_->Initialize(sdkKey_, *this);
}

void AdSdk::Show(AdFormat format, std::string_view adUnitId) {
    network_->Show(format, adUnitId);
    // Puts the overlay up within this call, without waiting for the next Advance.
    SyncOverlay();
}

void AdSdk::SyncOverlay() {
    if (overlay_)
        overlay_->Sync();
}

void AdSdk::UseNetwork(std::unique_ptr<AdNetwork> network) {
    overlay_.reset();
    network_ = std::move(network);
    standIn_ = nullptr;
}

// The network may report from anywhere; the game hears it in the callbacks phase.
void AdSdk::OnInitialized(const AdSdkConfiguration& configuration) {
    // The arguments are captured by value, here and in the methods below, because the references
    // need not outlive the call while the event is raised later.
    world_.Post([this, configuration] { OnSdkInitialized.Raise(configuration); });
}
void AdSdk::OnInitializationFailed(const AdError& error) {
    world_.Post([this, error] { OnSdkInitializationFailed.Raise(error); });
}
void AdSdk::OnLoaded(const AdInfo& ad) {
    world_.Post([this, ad] { Events(ad.format).OnAdLoaded.Raise(ad.adUnitId, ad); });
}
void AdSdk::OnLoadFailed(const AdInfo& ad, const AdError& error) {
    world_.Post([this, ad, error] { Events(ad.format).OnAdLoadFailed.Raise(ad.adUnitId, error); });
}
void AdSdk::OnDisplayed(const AdInfo& ad) {
    world_.Post([this, ad] { Events(ad.format).OnAdDisplayed.Raise(ad.adUnitId, ad); });
}
void AdSdk::OnDisplayFailed(const AdInfo& ad, const AdError& error) {
    world_.Post([this, ad, error] { Events(ad.format).OnAdDisplayFailed.Raise(ad.adUnitId, error, ad); });
}
void AdSdk::OnRewarded(const AdInfo& ad, const AdReward& reward) {
    world_.Post([this, ad, reward] { Events(ad.format).OnAdReceivedReward.Raise(ad.adUnitId, reward, ad); });
}
void AdSdk::OnHidden(const AdInfo& ad) {
    world_.Post([this, ad] { Events(ad.format).OnAdHidden.Raise(ad.adUnitId, ad); });
}

}  // namespace lk
