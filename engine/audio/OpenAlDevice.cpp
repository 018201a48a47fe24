/*
 * Plays voices through OpenAL, on a real output or on a loopback that renders into the caller's
 * buffer. A voice is an OpenAL source, numbered by its slot plus one. A held clip is uploaded once
 * and its buffer shared by the voices that play it; a streamed clip goes through a short queue of
 * buffers owned by the voice, which Service refills from EndFrame and Render. OpenAL calls act on
 * whichever context is current, so the entry points select this device's own first.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The extension enums OpenAL Soft's alext.h defines (Emscripten's OpenAL has no such header; it
// reports the extensions absent, and these are then never passed).
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }

using RenderFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
using LoopbackOpenFn = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using FormatSupportedFn = ALCboolean(ALC_APIENTRY*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);

constexpr ALCint k_maxAuxiliarySends = 0x20003;  // ALC_MAX_AUXILIARY_SENDS (ALC_EXT_EFX)

// A voice's gain may go over 1 by its clip's level; the sources' ceiling is raised to let it.
constexpr float k_maxGain = 16.0f;

// Appends the switches every context of ours gets: no HRTF (plain stereo panning, the same on
// every machine), the output limiter as asked, and no auxiliary effect sends. The game uses no
// effects, and OpenAL Soft (1.19 and 1.23 alike) makes 256 voices with the context whatever
// sources are asked for, each carrying its sends' filters and gains: without sends the voices
// take about a tenth less. A user's config may still lower the sends, never raise them.
void AddCommonAttributes(ALCdevice* device, std::vector<ALCint>& attributes, bool limiter) {
  // Each switch is passed only where its extension is reported, since an OpenAL without it does
  // not know the key.
  if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
    attributes.push_back(k_maxAuxiliarySends);
    attributes.push_back(0);
  }
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
    attributes.push_back(ALC_HRTF_SOFT);
    attributes.push_back(ALC_FALSE);
  }
  if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
    attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
    attributes.push_back(limiter ? ALC_TRUE : ALC_FALSE);
  }
  // The list is read as key and value pairs up to this zero, so nothing may be appended after it.
  attributes.push_back(0);
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error, const char* name) {
  ALCdevice* device = alcOpenDevice(name);
  if (!device) {
    error = name ? std::string("cannot open the sound output \"") + name + "\""
                 : "cannot open the default sound output";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
  // From here the object owns the device, and an early return closes it through the destructor.
  d->_device = device;
  const ALCchar* deviceName = nullptr;
  if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
    deviceName = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!deviceName) deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
  d->_name = deviceName ? deviceName : "?";
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  // An output that reports no rate leaves the member's default standing.
  if (frequency > 0) d->_sampleRate = frequency;
  std::vector<ALCint> attributes;
  AddCommonAttributes(device, attributes, true);
  if (!d->MakeContext(attributes.data(), error)) return nullptr;
  return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(std::string& error, int sampleRate,
                                                         bool limiter) {
  // The extension and its functions are looked up on a null device because they are what opens the
  // device. Fetching them at run time also lets the program link against an OpenAL that lacks
  // them.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto open =
      reinterpret_cast<LoopbackOpenFn>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<FormatSupportedFn>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !render) {
    error = "OpenAL's loopback functions are missing";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    error = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
  d->_device = device;
  d->_loopback = true;
  d->_sampleRate = sampleRate;
  d->_name = "loopback " + std::to_string(sampleRate) + " Hz";
  d->_render = reinterpret_cast<void*>(render);
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error =
        "the loopback device cannot render stereo float at " + std::to_string(sampleRate) + " Hz";
    return nullptr;  // the destructor closes the device
  }
  // A loopback has no hardware to take a format from, so channels, sample type and rate must all
  // be given. Render relies on this choice: two floats per frame.
  std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
  AddCommonAttributes(device, attributes, limiter);
  if (!d->MakeContext(attributes.data(), error)) return nullptr;
  return d;
}

bool OpenAlDevice::MakeContext(const int* attributes, std::string& error) {
  ALCcontext* context = alcCreateContext(Dev(_device), attributes);
  if (!context) {
    error = "cannot create an OpenAL context on " + _name;
    return false;
  }
  // Stored before MakeCurrent, which reads it, and so that the destructor releases it.
  _context = context;
  MakeCurrent();
  // No attenuation by distance: a voice's loudness comes from its gain alone.
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, 1.0f);
  // Asked only now, because AL extensions are reported for the current context.
  _directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
  return true;
}

// The order matters. OpenAL does not delete a buffer that a source still uses, so the sources go
// first, then the stream buffers and the clip buffers, then the context they live in, and the
// device last.
OpenAlDevice::~OpenAlDevice() {
  if (_context) {
    MakeCurrent();
    for (unsigned source : _sources) {
      if (!source) continue;
      ALuint s = source;
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(1, &s);
    }
    for (auto& stream : _streams)
      if (stream) alDeleteBuffers(k_streamBuffers, stream->buffers);
    for (auto& [id, buffer] : _buffers) {
      ALuint b = buffer;
      alDeleteBuffers(1, &b);
    }
    // A context must not be current when it is destroyed; if another device's context is current,
    // it is left in place.
    if (alcGetCurrentContext() == Ctx(_context)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(_context));
  }
  if (_device) alcCloseDevice(Dev(_device));
}

void OpenAlDevice::MakeCurrent() const {
  // Another device (a test's loopback beside the game's output) may have taken the thread.
  if (alcGetCurrentContext() != Ctx(_context)) alcMakeContextCurrent(Ctx(_context));
}

std::string OpenAlDevice::Describe() const { return _loopback ? _name : "OpenAL Soft: " + _name; }

int OpenAlDevice::CreateVoice() {
  MakeCurrent();
  // Clears an error left by an earlier call, so the check below speaks for alGenSources alone.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return 0;
  // Relative to the listener, at distance zero and without rolloff, the source sits on the
  // listener, and a mono clip is heard in the centre.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  alSourcef(source, AL_MAX_GAIN, k_maxGain);
  alGetError();  // an OpenAL that keeps the ceiling at 1 still plays, only not louder
  // Sends the channels of a stereo clip straight to the matching outputs instead of panning them
  // as virtual speakers.
  if (_directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  // Reuses a slot freed by DestroyVoice, so other voices keep their numbers: with sources 5, 0, 7
  // the new one becomes voice 2.
  for (size_t i = 0; i < _sources.size(); ++i) {
    if (_sources[i] == 0) {
      _sources[i] = source;
      return int(i) + 1;
    }
  }
  _sources.push_back(source);
  // Kept as long as _sources, so StartStream can index it by voice. The new entry stays empty
  // until the voice first plays a streamed clip.
  _streams.resize(_sources.size());
  return int(_sources.size());
}

// Gives 0 for an id out of range and for a destroyed voice, which the public methods take as
// nothing to do.
unsigned OpenAlDevice::Source(int voice) const {
  if (voice <= 0 || size_t(voice) > _sources.size()) return 0;
  return _sources[size_t(voice) - 1];
}

void OpenAlDevice::DestroyVoice(int voice) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  if (Stream* stream = StreamOf(voice)) {
    // Takes the buffers off the source first; they can't be deleted while queued.
    StopStream(voice);
    alDeleteBuffers(k_streamBuffers, stream->buffers);
    _streams[size_t(voice) - 1].reset();
  }
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  // Cleared and not erased, since erasing would renumber the voices after it.
  _sources[size_t(voice) - 1] = 0;
}

// Returns the device's copy of a held clip, uploading it on first use, or 0 when the clip is empty
// or streamed or OpenAL fails. A failure is not remembered, so the next Play tries again. The key
// is the clip's id and not its address, which a later clip could reuse.
unsigned OpenAlDevice::BufferFor(const AudioClip& clip) {
  if (auto it = _buffers.find(clip.Id()); it != _buffers.end()) return it->second;
  if (clip.Frames() == 0 || clip.IsStreamed()) return 0;
  MakeCurrent();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
  const std::vector<int16_t>& pcm = clip.Pcm();
  alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               ALsizei(pcm.size() * sizeof(int16_t)), clip.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  _buffers[clip.Id()] = buffer;
  _clipBytes += pcm.size() * sizeof(int16_t);
  return buffer;
}

void OpenAlDevice::Preload(const AudioClip& clip) { BufferFor(clip); }

OpenAlDevice::Stream* OpenAlDevice::StreamOf(int voice) const {
  if (voice <= 0 || size_t(voice) > _streams.size()) return nullptr;
  return _streams[size_t(voice) - 1].get();
}

size_t OpenAlDevice::StreamBytes() const {
  size_t bytes = 0;
  for (const auto& s : _streams) {
    if (!s) continue;
    // Counts each queue buffer at a full block, even if it holds a shorter last one.
    bytes += size_t(k_streamBuffers) * k_streamBlock * size_t(s->channels) * sizeof(int16_t);
    bytes += s->block.capacity() * sizeof(int16_t) + sizeof(Stream);
    if (s->reader) bytes += s->reader->Bytes();
  }
  return bytes;
}

// Expects the voice to be stopped already, as Play sees to: the free list is refilled with every
// buffer, which is right only while none is queued.
void OpenAlDevice::StartStream(int voice, const AudioClip& clip, float offset,
                               const VoiceState& state) {
  ALuint source = Source(voice);
  auto& slot = _streams[size_t(voice) - 1];
  if (!slot) {
    alGetError();
    auto made = std::make_unique<Stream>();
    alGenBuffers(k_streamBuffers, made->buffers);
    // A failed alGenBuffers makes no buffers, so dropping the Stream leaks nothing; the voice
    // stays silent.
    if (alGetError() != AL_NO_ERROR) return;
    slot = std::move(made);
  }
  Stream& s = *slot;
  s.free.assign(std::begin(s.buffers), std::end(s.buffers));
  s.reader = clip.OpenStream();
  s.channels = clip.Channels();
  s.block.assign(k_streamBlock * size_t(s.channels), 0);
  s.blockFrames = 0;
  s.ended = !s.reader;
  s.loop = state.loop;
  s.pitch = std::max(state.pitch, 0.0f);
  s.playing = bool(s.reader);
  if (!s.reader) return;
  if (offset > 0)
    s.reader->Seek(std::min(size_t(double(offset) * clip.SampleRate()), clip.Frames()));
  alSourcei(source, AL_LOOPING, AL_FALSE);  // the stream loops itself; a looping queue would not
  alSourcef(source, AL_GAIN, std::clamp(state.gain, 0.0f, k_maxGain));
  alSourcef(source, AL_PITCH, s.pitch);
  // A budget of 0 is enough, because Service raises it to two blocks when it finds the queue
  // empty.
  Service(voice, 0);  // half a second made at once, the rest frame by frame
  alSourcePlay(source);
}

void OpenAlDevice::StopStream(int voice) {
  Stream* s = StreamOf(voice);
  if (!s) return;
  ALuint source = Source(voice);
  // The stop comes first, as OpenAL refuses to change the buffer of a playing source.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // hands every queued buffer back
  s->free.assign(std::begin(s->buffers), std::end(s->buffers));
  // Only the reader and the block are released; the Stream and its OpenAL buffers stay for the
  // voice's next streamed clip.
  s->reader.reset();
  s->block = {};
  s->blockFrames = 0;
  s->playing = false;
}

// Feeds one voice's queue: takes back the buffers already played, reads up to `budget` frames into
// the block, queues the block whenever it is complete, and starts the source if it has stopped
// with sound queued. An unfinished block is kept between calls, so small budgets add up to a full
// block over several frames.
void OpenAlDevice::Service(int voice, size_t budget) {
  Stream* sp = StreamOf(voice);
  if (!sp || !sp->playing) return;
  Stream& s = *sp;
  ALuint source = Source(voice);
  ALint processed = 0, queued = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source, 1, &b);
    s.free.push_back(b);
  }
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  // Running low (at the start, or after a stall): make what keeps two blocks ahead now.
  if (queued < 2) budget = std::max(budget, size_t(2 - queued) * k_streamBlock - s.blockFrames);
  const size_t ch = size_t(s.channels);
  for (;;) {
    if (!s.ended && s.blockFrames < k_streamBlock && budget > 0) {
      const size_t want = std::min(k_streamBlock - s.blockFrames, budget);
      const size_t got = s.reader->Read(s.block.data() + s.blockFrames * ch, want, s.loop);
      s.blockFrames += got;
      budget -= want;
      // By the contract of Read, a short count comes only at the end of a clip that does not loop.
      if (got < want) s.ended = true;
    }
    // Blocks are queued full, except the clip's last, which goes out at whatever length it has.
    const bool full = s.blockFrames == k_streamBlock || (s.ended && s.blockFrames > 0);
    // With no buffer free, a finished block waits here for a later call and nothing more is read,
    // so the stream can't run far ahead of the output.
    if (!full || s.free.empty()) break;
    ALuint b = s.free.back();
    s.free.pop_back();
    alBufferData(b, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.block.data(),
                 ALsizei(s.blockFrames * ch * sizeof(int16_t)), AudioClip::k_SampleRate);
    alSourceQueueBuffers(source, 1, &b);
    s.blockFrames = 0;
    ++queued;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // OpenAL stops a source that has used up its queue. The played buffers were taken off above, so
  // playing again goes on with newly queued sound and does not repeat the old.
  if (state != AL_PLAYING && queued > 0) {
    alSourcePlay(source);  // a start, or a queue that ran dry: on from the next block
  } else if (state != AL_PLAYING && s.ended && s.blockFrames == 0) {
    s.playing = false;  // played to the end
  }
}

void OpenAlDevice::EndFrame(float unscaledDelta) {
  if (_streams.empty()) return;
  MakeCurrent();
  for (size_t i = 0; i < _streams.size(); ++i) {
    const Stream* s = _streams[i].get();
    if (!s || !s->playing) continue;
    // A frame and a half of sound a frame: ahead of the output, in small even steps.
    const double frames = double(unscaledDelta) * AudioClip::k_SampleRate * s->pitch * 1.5;
    // At 1/30 s and pitch 1 this is 1470 × 1.5 + 64 = 2269 frames. The surplus does not pile up,
    // because Service stops reading once its buffers are all in use.
    Service(int(i) + 1, size_t(frames) + 64);
  }
}

void OpenAlDevice::Play(int voice, const AudioClip& clip, float offset, const VoiceState& state) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  // The voice may change from a streamed clip to a held one, so the old queue is emptied before a
  // single buffer is attached.
  if (StreamOf(voice)) StopStream(voice);
  if (clip.IsStreamed()) {
    StartStream(voice, clip, offset, state);
    return;
  }
  ALuint buffer = BufferFor(clip);
  // Stopped before the buffer is checked, so the old sound ends even when the new clip can't be
  // uploaded.
  alSourceStop(source);
  if (!buffer) return;
  alSourcei(source, AL_BUFFER, ALint(buffer));
  Apply(voice, state);
  // The offset belongs to the attached buffer, so it is set after AL_BUFFER; on a stopped source
  // it takes effect at the play call.
  if (offset > 0) alSourcef(source, AL_SEC_OFFSET, std::min(offset, clip.Length()));
  alSourcePlay(source);
}

void OpenAlDevice::Apply(int voice, const VoiceState& state) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  alSourcef(source, AL_GAIN, std::clamp(state.gain, 0.0f, k_maxGain));
  alSourcef(source, AL_PITCH, std::max(state.pitch, 0.0f));
  // A stream loops through its reader, so the new flag acts from the next read and AL_LOOPING
  // stays off. After StopStream `playing` is false, so a held clip on the same voice takes the
  // path below.
  if (Stream* s = StreamOf(voice); s && s->playing) {
    s->loop = state.loop;
    s->pitch = std::max(state.pitch, 0.0f);
    return;
  }
  alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::Stop(int voice) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  if (StreamOf(voice)) {
    StopStream(voice);
    return;
  }
  alSourceStop(source);
}

bool OpenAlDevice::VoicePlaying(int voice) const {
  ALuint source = Source(voice);
  if (!source) return false;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A stream whose source has run dry still counts as playing while its reader has more to give,
  // since the next Service starts it again.
  if (const Stream* s = StreamOf(voice)) return s->playing && (state == AL_PLAYING || !s->ended);
  return state == AL_PLAYING;
}

// `out` must have room for two floats per frame. On a real output this does nothing, as OpenAL
// mixes there by itself.
void OpenAlDevice::Render(float* out, int frames) {
  if (!_loopback || frames <= 0) return;
  MakeCurrent();
  // In pieces, each after the streams' queues are topped up, so a long render never runs one dry.
  constexpr int k_piece = 1024;
  while (frames > 0) {
    const int n = std::min(frames, k_piece);
    for (size_t i = 0; i < _streams.size(); ++i)
      if (_streams[i] && _streams[i]->playing) Service(int(i) + 1, 0);
    reinterpret_cast<RenderFn>(_render)(Dev(_device), out, n);
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace engine
