/*
 * Plays clips through SDL_mixer channels and hands out voice ids in place of channel numbers. Play
 * converts a clip on first use, caches the result under the clip's id, starts it on a free channel
 * and records the new voice as that channel's owner. The other calls look the channel up through
 * the owner table, so an id whose channel has since gone to another sound finds nothing and is
 * ignored.
 */
#include "platform/audio/MixerAudioDevice.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;

int MixVolume(float volume) {
    // Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Stereo signed 16-bit at the device rate (nearest-sample resampling: clips are made at 44.1 kHz).
std::vector<Sint16> Convert(const AudioClip& clip, int rate) {
    const std::size_t frames = clip.Frames();
    // Source frames per output frame: a 22050 Hz clip on a 44100 Hz device has step 0.5, so 100
    // frames become 200.
    const double step = static_cast<double>(clip.Frequency()) / rate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    std::vector<Sint16> out(outFrames * 2);
    const auto& in = clip.Samples();
    for (std::size_t i = 0; i < outFrames; ++i) {
        const std::size_t src = std::min(frames - 1, static_cast<std::size_t>(static_cast<double>(i) * step));
        for (int c = 0; c < 2; ++c) {
            // A mono clip feeds its single sample to both output sides.
            const float v = in[src * static_cast<std::size_t>(clip.Channels()) +
                               static_cast<std::size_t>(clip.Channels() == 2 ? c : 0)];
            out[i * 2 + static_cast<std::size_t>(c)] =
                static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        }
    }
    return out;
}

} // namespace

struct MixerAudioDevice::Impl {
    // The weak pointer lets a clip die while its sound is cached, which is how Purge notices it.
    // The chunk points into pcm, so that buffer must not be resized or freed while the chunk is in
    // use.
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Sint16> pcm; // Mix_QuickLoad_RAW does not copy
        Mix_Chunk* chunk = nullptr;
    };
    int rate = kFrequency;
    std::unordered_map<std::uint64_t, Chunk> chunks;
    // Indexed by channel: the voice last started there, or 0. A sound that ends by itself leaves
    // its id in place.
    std::vector<VoiceId> owners = std::vector<VoiceId>(kChannels, 0);
    VoiceId next = 1;

    int ChannelOf(VoiceId voice) const {
        if (voice == 0) {
            return -1;
        }
        const auto it = std::find(owners.begin(), owners.end(), voice);
        return it == owners.end() ? -1 : static_cast<int>(it - owners.begin());
    }

    // Frees the converted sound of clips that are gone.
    void Purge() {
        for (auto it = chunks.begin(); it != chunks.end();) {
            if (!it->second.clip.expired()) {
                ++it;
                continue;
            }
            // Channels still using the chunk are halted before its samples go away with the map
            // entry.
            for (int c = 0; c < kChannels; ++c) {
                if (Mix_GetChunk(c) == it->second.chunk) {
                    Mix_HaltChannel(c);
                    owners[static_cast<std::size_t>(c)] = 0;
                }
            }
            Mix_FreeChunk(it->second.chunk);
            it = chunks.erase(it);
        }
    }
};

MixerAudioDevice::MixerAudioDevice() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio device ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio: cannot open the mixer ({}); playing silently", Mix_GetError());
        // Undoes the successful subsystem start, since no device object will exist to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    int rate = kFrequency;
    Uint16 format = 0;
    int channels = 0;
    // The mixer may have opened at another rate than requested, and Convert must produce samples
    // for the real one.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        device->_impl->rate = rate;
    }
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops first, then the chunks are freed while the mixer is still open, and the mixer
    // closes before its subsystem.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _impl->chunks) {
        Mix_FreeChunk(chunk.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::VoiceId MixerAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) {
        return 0;
    }
    // Purging on each Play keeps the cache down to clips that are alive, plus those that died
    // since.
    _impl->Purge();
    auto [it, inserted] = _impl->chunks.try_emplace(clip->Id());
    if (inserted) {
        it->second.clip = clip;
        it->second.pcm = Convert(*clip, _impl->rate);
        it->second.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(it->second.pcm.data()),
                                             static_cast<Uint32>(it->second.pcm.size() * sizeof(Sint16)));
    }
    if (!it->second.chunk) {
        return 0;
    }
    // The first -1 asks for any free channel; the loop count -1 repeats without end and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0; // every channel busy: the sound is dropped
    }
    // Volume belongs to the channel and outlasts a sound, so it is set again for each play.
    Mix_Volume(channel, MixVolume(volume));
    // Ids are not reused, so overwriting the owner retires the previous voice of this channel.
    const VoiceId id = _impl->next++;
    _impl->owners[static_cast<std::size_t>(channel)] = id;
    return id;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (const int c = _impl->ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        _impl->owners[static_cast<std::size_t>(c)] = 0;
    }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (const int c = _impl->ChannelOf(voice); c >= 0) {
        Mix_Volume(c, MixVolume(volume));
    }
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    const int c = _impl->ChannelOf(voice);
    // Ownership alone is not enough, because a finished sound still owns its channel until the
    // next one starts there.
    return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioDevice::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void MixerAudioDevice::SetMasterVolume(float volume) {
    // The mixer applies this on top of the channel volumes, which keep their own values.
    Mix_MasterVolume(MixVolume(volume));
}

void MixerAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(_impl->owners.begin(), _impl->owners.end(), 0);
}

} // namespace engine
