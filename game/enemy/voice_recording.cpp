/*
 * Shares one looping microphone recording among its users by counting them: the first Join starts
 * the clip, the last Leave ends it, and ReadLatest copies out the newest samples in between.
 */
#include "game/enemy/voice_recording.h"

namespace lk {

namespace {
constexpr int kRecordingSeconds = 1;
}

bool VoiceRecording::Join(int frequency) {
    if (!clip_) {
        Microphone& microphone = world_.GetService<Microphone>();
        if (!microphone.HasDevice())
            return false;
        device_ = microphone.Devices().front();
        clip_ = microphone.Start(device_, true, kRecordingSeconds, frequency);
        if (!clip_)
            return false;
        wrapped_ = false;
        lastPosition_ = 0;
    }
    // Counted only once a clip exists, so a Join that returned false must not be paired with a
    // Leave.
    ++users_;
    return true;
}

void VoiceRecording::Leave() {
    if (users_ == 0 || --users_ > 0)
        return;
    if (Microphone* microphone = world_.FindService<Microphone>())
        microphone->End(device_);
    clip_.reset();
}

bool VoiceRecording::ReadLatest(std::span<float> out) {
    if (!clip_ || out.empty())
        return false;
    const int position = world_.GetService<Microphone>().GetPosition(device_);
    // A position lower than at the last read means the ring has started over, so everything in it
    // is recorded sound.
    wrapped_ = wrapped_ || position < lastPosition_;
    lastPosition_ = position;
    const int count = int(out.size());
    // At position 100 with 128 samples asked for, the first lap has too few. After a wrap, a ring
    // of 44100 is read from 44072 round to 99.
    if (position < count && !wrapped_)
        return false;
    // Just before the write position, wrapping round the ring's end as the recording does.
    const int start = (position - count + clip_->Samples()) % clip_->Samples();
    return clip_->GetData(out, start);
}

}  // namespace lk
