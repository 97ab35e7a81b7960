// The microphone and its permission, on virtual devices and on SDL2's own capture path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio.h"
#include "engine/audio/clip_file.h"

namespace lk {
namespace {

std::vector<float> Counting(int first, int count) {
    std::vector<float> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        v[size_t(i)] = float(first + i) / 65536.0f;
    return v;
}

std::vector<float> Read(const AudioClip& clip, int offset, int count) {
    std::vector<float> out(static_cast<size_t>(count));
    EXPECT_TRUE(clip.GetData(out, offset));
    return out;
}

// A headless world: no system microphone unless a test adds one.
struct MicWorld {
    World world;
    Microphone& mic = world.GetService<Microphone>();
    void Frame() { world.Step(1.0f / 60); }
};

TEST(Microphone, FedSamplesComeBackAtTheWritePositionAndWrapAround) {
    MicWorld w;
    VirtualMicrophone& device = w.mic.AddVirtualDevice("Test mic");
    auto clip = w.mic.Start("", true, 1, 16000);  // "": the first device
    ASSERT_TRUE(clip);
    EXPECT_EQ(device.Frequency(), 16000);
    EXPECT_EQ(clip->Samples(), 16000);
    EXPECT_TRUE(w.mic.IsRecording("Test mic"));
    device.Feed(Counting(0, 1000));
    EXPECT_EQ(w.mic.GetPosition(""), 0);  // taken in the next frame's input phase
    w.Frame();
    EXPECT_EQ(w.mic.GetPosition("Test mic"), 1000);
    EXPECT_EQ(Read(*clip, 0, 1000), Counting(0, 1000));
    // 15500 more: samples 1000..15999 fill the clip, 16000..16499 wrap to its start.
    device.Feed(Counting(1000, 15500));
    w.Frame();
    EXPECT_EQ(w.mic.GetPosition(""), 500);
    EXPECT_EQ(Read(*clip, 0, 500), Counting(16000, 500));
    // Reading across the end of the ring: 100 samples before the end and 28 after its start hold
    // the fed samples 15900..16027 in order.
    EXPECT_EQ(Read(*clip, 15900, 128), Counting(15900, 128));
    w.mic.End("");
    EXPECT_FALSE(w.mic.IsRecording("Test mic"));
    EXPECT_EQ(w.mic.GetPosition("Test mic"), 0);
}

TEST(Microphone, TwoRecordingsAtDifferentRatesKeepTheirOwnBuffers) {
    MicWorld w;
    VirtualMicrophone& low = w.mic.AddVirtualDevice("Low");
    VirtualMicrophone& high = w.mic.AddVirtualDevice("High");
    auto a = w.mic.Start("Low", true, 2, 8000);
    auto b = w.mic.Start("High", true, 1, 44100);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Frequency(), 8000);
    EXPECT_EQ(a->Samples(), 16000);
    EXPECT_EQ(b->Frequency(), 44100);
    EXPECT_EQ(b->Samples(), 44100);
    low.Feed(Counting(0, 300));
    high.Feed(Counting(5000, 700));
    w.Frame();
    EXPECT_EQ(w.mic.GetPosition("Low"), 300);
    EXPECT_EQ(w.mic.GetPosition("High"), 700);
    EXPECT_EQ(Read(*a, 0, 300), Counting(0, 300));
    EXPECT_EQ(Read(*b, 0, 700), Counting(5000, 700));
    // A new recording on a device ends the old one and writes into a new clip of its own.
    auto c = w.mic.Start("Low", false, 1, 22050);
    ASSERT_TRUE(c);
    EXPECT_NE(c, a);
    low.Feed(Counting(9000, 100));
    w.Frame();
    EXPECT_EQ(Read(*a, 0, 300), Counting(0, 300));
    EXPECT_EQ(Read(*c, 0, 100), Counting(9000, 100));
}

TEST(Microphone, ARecordingThatDoesNotLoopEndsWhenFull) {
    MicWorld w;
    VirtualMicrophone& device = w.mic.AddVirtualDevice("Mic");
    auto clip = w.mic.Start("Mic", false, 1, 1000);
    device.Feed(Counting(0, 1500));
    w.Frame();
    EXPECT_FALSE(w.mic.IsRecording("Mic"));
    EXPECT_EQ(w.mic.GetPosition("Mic"), 0);
    EXPECT_EQ(Read(*clip, 0, 1000), Counting(0, 1000));  // the first second, not wrapped over
    EXPECT_EQ(device.Frequency(), 0);                    // the device was closed
}

TEST(Microphone, NoDeviceFailedOpenOrBadArgumentsGiveAWarningAndNoRecording) {
    struct Case {
        const char* what;
        const char* device;
        int seconds, frequency;
        bool addDevice, failOpen;
        const char* warning;
    };
    const Case cases[] = {
        {"no device", "", 1, 44100, false, false, "there is no capture device"},
        {"unknown device", "Nope", 1, 44100, true, false, "could not open 'Nope': no such device"},
        {"failed open", "Mic", 1, 44100, true, true, "could not open 'Mic': the device would not open"},
        {"no length", "Mic", 0, 44100, true, false, "record 1 to 3600 seconds"},
        {"no rate", "Mic", 1, 0, true, false, "at 1000 to 192000 Hz"},
    };
    for (const Case& c : cases) {
        MicWorld w;
        if (c.addDevice)
            w.mic.AddVirtualDevice("Mic").SetFailOpen(c.failOpen);
        Log::Capture log;
        EXPECT_EQ(w.mic.Start(c.device, true, c.seconds, c.frequency), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << c.what;
        EXPECT_FALSE(w.mic.IsRecording(c.device)) << c.what;
        EXPECT_EQ(w.mic.GetPosition(c.device), 0) << c.what;
        w.Frame();  // and the frame goes on
    }
}

TEST(Permissions, MicrophoneIsGrantedWhenACaptureDeviceExistsAndNotDenied) {
    MicWorld w;
    Permissions& permissions = w.world.GetService<Permissions>();
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permissions::kMicrophone));  // no device yet
    VirtualMicrophone& device = w.mic.AddVirtualDevice("Mic");
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Permissions::kMicrophone));
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission("android.permission.VIBRATE"));
    permissions.Deny(Permissions::kMicrophone);
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permissions::kMicrophone));
    // A denied microphone records nothing: a warning and no clip, as with no device.
    Log::Capture log;
    EXPECT_EQ(w.mic.Start("Mic", true, 1, 44100), nullptr);
    EXPECT_TRUE(log.Contains("the microphone permission is denied", LogLevel::Warning));
    device.Feed(Counting(0, 10));
    w.Frame();
    EXPECT_EQ(w.mic.GetPosition("Mic"), 0);
}

TEST(Permissions, AnswersArriveInTheCallbacksPhaseOfTheNextFrame) {
    MicWorld w;
    w.mic.AddVirtualDevice("Mic");
    Permissions& permissions = w.world.GetService<Permissions>();
    std::vector<std::string> answers;
    auto note = [&](const char* what) {
        return [&answers, what](const std::string& p) { answers.push_back(what + p); };
    };
    permissions.RequestUserPermission(std::string(Permissions::kMicrophone), note("granted "),
                                      note("denied "));
    permissions.Deny("android.permission.CAMERA");
    permissions.RequestUserPermission("android.permission.CAMERA", note("granted "), note("denied "));
    permissions.RequestUserPermission("android.permission.CAMERA", nullptr, nullptr);  // nobody listens
    EXPECT_TRUE(answers.empty());
    w.Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"granted android.permission.RECORD_AUDIO",
                                                 "denied android.permission.CAMERA"}));
}

TEST(Permissions, TheEnvironmentCanDenyTheMicrophone) {
    setenv("LATCHKEY_DENY_MICROPHONE", "1", 1);
    MicWorld w;
    w.mic.AddVirtualDevice("Mic");
    EXPECT_FALSE(w.world.GetService<Permissions>().HasUserAuthorizedPermission(Permissions::kMicrophone));
    unsetenv("LATCHKEY_DENY_MICROPHONE");
}

TEST(Microphone, RecordsSpeechThroughSdlCapturePath) {
    // Speech made now by espeak-ng, fed to SDL2's disk driver as the raw floats it captures.
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(getpid());
    const std::string wav = (dir / ("lk_speech_" + tag + ".wav")).string();
    const std::string raw = (dir / ("lk_speech_" + tag + ".raw")).string();
    ASSERT_EQ(std::system(("espeak-ng -w " + wav + " 'the door is locked'").c_str()), 0);
    std::string error;
    auto speech = LoadAudioClipFile(wav, "speech", error);
    ASSERT_TRUE(speech) << error;
    ASSERT_EQ(speech->Channels(), 1);
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(speech->Data().data()),
               std::streamsize(speech->Data().size_bytes()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // read as fast as it can rather than in real time

    MicWorld w;
    w.mic.SetSystemBackend(MakeSdlCaptureBackend());
    ASSERT_FALSE(w.mic.Devices().empty());
    const int seconds = speech->Samples() / speech->Frequency() + 1;
    auto clip = w.mic.Start("", false, seconds, speech->Frequency());
    ASSERT_TRUE(clip);
    // The driver delivers the file, then silence: frames until the clip is full, at most 10 s.
    for (int i = 0; i < 600 && w.mic.IsRecording(""); ++i) {
        w.Frame();
        usleep(1000);
    }
    EXPECT_FALSE(w.mic.IsRecording(""));
    std::filesystem::remove(wav);
    std::filesystem::remove(raw);
    const std::vector<float> heard = Read(*clip, 0, speech->Samples());
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), speech->Data().begin()));
    float after = 0;
    for (int i = speech->Samples(); i < clip->Samples(); ++i)
        after = std::max(after, std::abs(clip->Data()[size_t(i)]));
    EXPECT_EQ(after, 0.0f);  // past the end of the file the driver hears silence
}

}  // namespace
}  // namespace lk
