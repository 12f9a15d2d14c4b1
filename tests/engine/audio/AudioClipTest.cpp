#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

using namespace Engine;

namespace {
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// Appending byte by byte: g++ 12 misreads vector::insert here as an overflow.
void Append(std::vector<uint8_t>& b, const std::vector<uint8_t>& more) {
    for (uint8_t v : more) b.push_back(v);
}

struct WavSpec {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 8000;
    std::vector<int16_t> samples = {0, 16384, -32768, 32767};
    bool dataFirst = false;
    uint32_t dataSizeExtra = 0;  // claims more bytes than follow
    bool extraChunk = false;     // an odd-sized chunk before the data
};

std::vector<uint8_t> MakeWav(const WavSpec& s) {
    std::vector<uint8_t> fmt, data, body;
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, static_cast<uint16_t>(s.channels * s.bits / 8));
    Put16(fmt, s.bits);
    for (int16_t v : s.samples) Put16(data, static_cast<uint16_t>(v));
    auto chunk = [&](const char* tag, const std::vector<uint8_t>& bytes, uint32_t extra) {
        PutTag(body, tag);
        Put32(body, static_cast<uint32_t>(bytes.size()) + extra);
        Append(body, bytes);
        if (bytes.size() & 1) body.push_back(0);
    };
    if (s.dataFirst) chunk("data", data, s.dataSizeExtra);
    chunk("fmt ", fmt, 0);
    if (s.extraChunk) chunk("LIST", {1, 2, 3}, 0);
    if (!s.dataFirst) chunk("data", data, s.dataSizeExtra);
    std::vector<uint8_t> wav;
    PutTag(wav, "RIFF");
    Put32(wav, static_cast<uint32_t>(body.size() + 4));
    PutTag(wav, "WAVE");
    Append(wav, body);
    return wav;
}
}  // namespace

TEST(AudioClip, ReadsSixteenBitPcmMonoAndStereo) {
    WavSpec mono;
    mono.extraChunk = true;
    std::string error;
    auto wav = MakeWav(mono);
    auto clip = ParseWav(wav.data(), wav.size(), "mono", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->channels, 1);
    ASSERT_EQ(clip->frames(), 4u);
    EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[2], -1.0f);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);

    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    stereo.samples = {1, 2, 3, 4, 5};  // the odd sample is half a frame: dropped
    wav = MakeWav(stereo);
    clip = ParseWav(wav.data(), wav.size(), "stereo", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frames(), 2u);
}

TEST(AudioClip, DamagedOrUnsupportedFilesSayWhatIsWrong) {
    auto with = [](auto change) {
        WavSpec s;
        change(s);
        return MakeWav(s);
    };
    std::vector<uint8_t> notWav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    std::vector<uint8_t> noData = with([](WavSpec&) {});
    noData.resize(12 + 8 + 16);  // the format chunk only
    struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {notWav, "not a RIFF/WAVE file"},
        {with([](WavSpec& s) { s.bits = 8; }), "8-bit samples"},
        {with([](WavSpec& s) { s.format = 3; }), "not PCM"},
        {with([](WavSpec& s) { s.channels = 3; }), "3 channels"},
        {with([](WavSpec& s) { s.rate = 0; }), "sample rate 0"},
        {with([](WavSpec& s) { s.dataSizeExtra = 100; }), "truncated"},
        {with([](WavSpec& s) { s.dataFirst = true; }), "'data' chunk comes before the 'fmt ' chunk"},
        {noData, "no 'data' chunk"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes.data(), c.bytes.size(), "bad", error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("sound 'bad'"), std::string::npos) << error;
    }
}

TEST(AudioClip, TheShippedSoundsLoadThroughResources) {
    RegisterAudioAssets();
    std::string error;
    auto beep = Resources::Load<AudioClip>("sounds/beep", &error);
    ASSERT_TRUE(beep) << error;
    EXPECT_EQ(beep->channels, 1);
    EXPECT_NEAR(beep->length(), 0.12f, 1e-3f);
    // Every sound the game ships reads the same way.
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        std::string path = "sounds/" + entry.path().stem().string();
        auto clip = Resources::Load<AudioClip>(path, &error);
        EXPECT_TRUE(clip && clip->length() > 0.0f) << path << ": " << error;
    }
    EXPECT_FALSE(Resources::Load<AudioClip>("sounds/none", &error));
    EXPECT_NE(error.find("file not found"), std::string::npos) << error;
}
