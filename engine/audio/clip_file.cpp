/*
 * Moves audio between sound files and AudioClip through libsndfile. Loading opens the file, reads
 * it whole as interleaved floats, trims the buffer to what arrived and folds more than two
 * channels into one before creating the clip. Saving picks the format from the path's extension
 * and writes the clip's frames in one call. Both report failure through error and a null or false
 * result.
 */
#include "engine/audio/clip_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>

namespace lk {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// Averages each frame, so three channels of 0.6, 0 and 0 give 0.2, and the result never exceeds
// the loudest input sample. channels must be at least 1.
std::vector<float> MixDownToMono(const std::vector<float>& interleaved, int channels) {
    std::vector<float> mono(interleaved.size() / size_t(channels));
    for (size_t f = 0; f < mono.size(); ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[f * size_t(channels) + size_t(c)];
        mono[f] = sum / float(channels);
    }
    return mono;
}

// 0 when the extension names no format we write.
int FormatForPath(const std::string& path) {
    // Without a dot, npos + 1 wraps to 0 and the whole path is compared.
    std::string ext = path.substr(path.find_last_of('.') + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "wav")
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (ext == "flac")
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    if (ext == "ogg")
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClipFile(const std::string& path, std::string name, std::string& error) {
    // libsndfile wants the format field zero before opening for reading.
    SF_INFO info{};
    SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = path + ": no channels or no sample rate";
        return nullptr;
    }
    std::vector<float> data(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), data.data(), info.frames);
    // The header's frame count is only a promise: if 900 of 1000 stereo frames arrive, 1800
    // samples stay, and a negative count leaves none.
    data.resize(size_t(std::max<sf_count_t>(read, 0)) * size_t(info.channels));
    if (info.channels > 2) {
        data = MixDownToMono(data, info.channels);
        info.channels = 1;
    }
    return AudioClip::Create(std::move(name), std::move(data), info.channels, info.samplerate);
}

bool SaveAudioClip(const AudioClip& clip, const std::string& path, std::string& error) {
    SF_INFO info{};
    info.channels = clip.Channels();
    info.samplerate = clip.Frequency();
    info.format = FormatForPath(path);
    if (info.format == 0 || !sf_format_check(&info)) {
        error = path + ": write .wav, .flac or .ogg";
        return false;
    }
    SndFilePtr file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    // Clip instead of wrapping around when a float sample lies outside -1..1.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t written = sf_writef_float(file.get(), clip.Data().data(), clip.Samples());
    // A short count is the sign of a failed write, and the open handle holds its reason.
    if (written != clip.Samples()) {
        error = path + ": " + sf_strerror(file.get());
        return false;
    }
    return true;
}

}  // namespace lk
