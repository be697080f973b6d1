// The sum of the playing clips and its peak limiter.
#include "host/ClipMixer.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr float kCeiling = 32767.0f;

}  // namespace

ClipMixer::ClipMixer(int sampleRate)
    : release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * std::max(1, sampleRate))))) {
    voices_.reserve(64);
}

void ClipMixer::Start(AudioClip clip, std::span<const int16_t> samples) {
    if (!clip || samples.empty()) return;
    voices_.push_back({std::move(clip), samples});
}

void ClipMixer::Mix(std::span<int16_t> out) {
    if (sum_.size() < out.size()) sum_.resize(out.size());
    const std::span<float> sum(sum_.data(), out.size());
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (Voice& voice : voices_) AddVoice(voice, sum);
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples.size(); });
    Limit(sum, out);
}

void ClipMixer::AddVoice(Voice& voice, std::span<float> sum) {
    const std::size_t count = std::min(sum.size(), voice.samples.size() - voice.position);
    const std::span<const int16_t> part = voice.samples.subspan(voice.position, count);
    for (std::size_t i = 0; i < count; ++i) sum[i] += part[i];
    voice.position += count;
    if (voice.heard) return;
    voice.heard = std::any_of(part.begin(), part.end(), [](int16_t s) { return s != 0; });
    if (voice.heard && firstSound_) firstSound_(*voice.clip);
}

// The gain follows the sum's peak at once and comes back slowly, so a chord is turned down
// smoothly instead of clipping; below full scale it is 1 and a lone clip passes unchanged.
void ClipMixer::Limit(std::span<const float> sum, std::span<int16_t> out) {
    for (std::size_t i = 0; i < sum.size(); ++i) {
        envelope_ = std::max(std::abs(sum[i]), envelope_ * release_);
        const float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
        out[i] = static_cast<int16_t>(std::lround(std::clamp(sum[i] * gain, -kCeiling, kCeiling)));
    }
}

}  // namespace kv
