#include "app/scripted_microphone.h"

#include <cmath>

#include "engine/audio/clip_file.h"

namespace lk::app {

std::unique_ptr<ScriptedMicrophone> ScriptedMicrophone::Create(World& world, const std::string& path,
                                                               std::string& error) {
    auto sound = LoadAudioClipFile(path, "microphone", error);
    if (!sound)
        return nullptr;  // the error names the file

    VirtualMicrophone& device = world.GetService<Microphone>().AddVirtualDevice(kDeviceName);
    return std::unique_ptr<ScriptedMicrophone>(new ScriptedMicrophone(device, std::move(sound)));
}

void ScriptedMicrophone::Feed(float seconds) {
    const int rate = device_.Frequency();
    if (rate <= 0)
        return;  // nobody records yet: the file waits for its listener
    const int count = int(std::lround(seconds * float(rate)));
    buffer_.assign(size_t(std::max(count, 0)), 0.0f);
    // Linear interpolation between the file's samples (its first channel), silence past its end.
    const int channels = sound_->Channels();
    const auto data = sound_->Data();
    const double frames = double(sound_->Samples());
    for (int i = 0; i < count; ++i) {
        const double at = (heard_ + double(i) / rate) * sound_->Frequency();
        if (at >= frames - 1)
            break;
        const size_t k = size_t(at);
        const float t = float(at - double(k));
        buffer_[size_t(i)] = data[k * size_t(channels)] * (1 - t) + data[(k + 1) * size_t(channels)] * t;
    }
    heard_ += double(count) / rate;
    device_.Feed(buffer_);
}

}  // namespace lk::app
