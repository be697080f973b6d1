// The page's audio context and its mixing worklet.
#include "host/web/WebSoundOutput.h"

#include <emscripten.h>

namespace {

// The worklet sums the playing clips and limits the sum as the desktop's ClipMixer does: the gain
// follows the peak at once and comes back to 1 with a 0.1 s release, so a lone clip passes as it
// is. A clip starts in the first render quantum after its message arrives.
// The context starts on the page's first touch or key (browsers keep it suspended until then),
// is suspended while the page is hidden and resumes when it is shown again. Every start is noted
// on the audio clock for the benchmarks: Module.keyvoraAudio.starts holds {clip, contextTime}.
EM_JS(void, keyvora_audio_open, (), {
    const code = `
class KeyvoraMixer extends AudioWorkletProcessor {
    constructor() {
        super();
        this.clips = [];
        this.voices = [];
        this.envelope = 0;
        this.release = Math.exp(-1 / (0.1 * sampleRate));
        this.port.onmessage = ({data}) => {
            if (data.samples) this.clips[data.id] = data.samples;
            else {
                this.voices.push({samples: this.clips[data.id], at: 0});
                this.port.postMessage({started: data.id, contextTime: currentTime});
            }
        };
    }
    process(inputs, outputs) {
        const out = outputs[0][0];
        out.fill(0);
        for (const v of this.voices) {
            const n = Math.min(out.length, v.samples.length - v.at);
            for (let i = 0; i < n; ++i) out[i] += v.samples[v.at + i];
            v.at += n;
        }
        this.voices = this.voices.filter((v) => v.at < v.samples.length);
        const ceiling = 32767 / 32768;
        for (let i = 0; i < out.length; ++i) {
            this.envelope = Math.max(Math.abs(out[i]), this.envelope * this.release);
            if (this.envelope > ceiling) out[i] *= ceiling / this.envelope;
        }
        return true;
    }
}
registerProcessor("keyvora-mixer", KeyvoraMixer);`;
    const audio = (Module.keyvoraAudio = {pending: [], starts: [], node: null});
    const context = (audio.context = new AudioContext({sampleRate: 44100, latencyHint: "interactive"}));
    const url = URL.createObjectURL(new Blob([code], {type: "text/javascript"}));
    audio.ready = context.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(context, "keyvora-mixer", {numberOfInputs: 0, outputChannelCount: [1]});
        node.connect(context.destination);
        node.port.onmessage = ({data}) => audio.starts.push({clip: data.started, contextTime: data.contextTime});
        audio.node = node;
        for (const message of audio.pending) node.port.postMessage(message.data, message.transfer);
        audio.pending = [];
    }).catch((error) => console.warn("keyvora: no sound:", error.message || error));
    audio.send = (data, transfer) => {
        if (audio.node) audio.node.port.postMessage(data, transfer || []);
        else audio.pending.push({data, transfer: transfer || []});
    };
    const wake = () => {
        if (document.visibilityState === "visible" && context.state === "suspended") context.resume();
    };
    for (const kind of ["pointerdown", "touchstart", "keydown"]) document.addEventListener(kind, wake, true);
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") context.suspend();
        else wake();
    });
});

EM_JS(void, keyvora_audio_clip, (int id, const int16_t* samples, int count), {
    const floats = new Float32Array(count);
    const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) floats[i] = pcm[i] / 32768;
    Module.keyvoraAudio.send({id, samples: floats}, [floats.buffer]);
});

EM_JS(void, keyvora_audio_play, (int id), { Module.keyvoraAudio.send({id}); });

}  // namespace

namespace kv {

WebSoundOutput::WebSoundOutput() { keyvora_audio_open(); }

void WebSoundOutput::Play(const AudioClip& clip) {
    if (!clip || clip->samples.empty()) return;
    auto it = sent_.find(clip.get());
    if (it == sent_.end()) {
        const int id = static_cast<int>(sent_.size());
        keyvora_audio_clip(id, clip->samples.data(), static_cast<int>(clip->samples.size()));
        it = sent_.emplace(clip.get(), std::make_pair(clip, id)).first;
    }
    if (played_) played_(*clip);
    keyvora_audio_play(it->second.second);
}

}  // namespace kv
