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

// Appends the switches every context of ours gets: no HRTF (plain stereo panning, the same on
// every machine) and the output limiter as asked.
void AddCommonAttributes(ALCdevice* device, std::vector<ALCint>& attributes, bool limiter) {
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
    attributes.push_back(ALC_HRTF_SOFT);
    attributes.push_back(ALC_FALSE);
  }
  if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
    attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
    attributes.push_back(limiter ? ALC_TRUE : ALC_FALSE);
  }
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
  d->_device = device;
  const ALCchar* deviceName = nullptr;
  if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
    deviceName = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!deviceName) deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
  d->_name = deviceName ? deviceName : "?";
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  if (frequency > 0) d->_sampleRate = frequency;
  std::vector<ALCint> attributes;
  AddCommonAttributes(device, attributes, true);
  if (!d->MakeContext(attributes.data(), error)) return nullptr;
  return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(std::string& error, int sampleRate,
                                                         bool limiter) {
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
  _context = context;
  MakeCurrent();
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, 1.0f);
  _float32 = alIsExtensionPresent("AL_EXT_FLOAT32");
  _directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
  return true;
}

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
    for (auto& [id, buffer] : _buffers) {
      ALuint b = buffer;
      alDeleteBuffers(1, &b);
    }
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
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return 0;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  if (_directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  for (size_t i = 0; i < _sources.size(); ++i) {
    if (_sources[i] == 0) {
      _sources[i] = source;
      return int(i) + 1;
    }
  }
  _sources.push_back(source);
  return int(_sources.size());
}

unsigned OpenAlDevice::Source(int voice) const {
  if (voice <= 0 || size_t(voice) > _sources.size()) return 0;
  return _sources[size_t(voice) - 1];
}

void OpenAlDevice::DestroyVoice(int voice) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  _sources[size_t(voice) - 1] = 0;
}

unsigned OpenAlDevice::BufferFor(const AudioClip& clip) {
  if (auto it = _buffers.find(clip.Id()); it != _buffers.end()) return it->second;
  if (clip.Frames() == 0) return 0;
  MakeCurrent();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
  const std::vector<float>& samples = clip.Samples();
  if (_float32) {
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                 samples.data(), ALsizei(samples.size() * sizeof(float)), clip.SampleRate());
  } else {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 ALsizei(pcm.size() * sizeof(int16_t)), clip.SampleRate());
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  _buffers[clip.Id()] = buffer;
  return buffer;
}

void OpenAlDevice::Preload(const AudioClip& clip) { BufferFor(clip); }

void OpenAlDevice::Play(int voice, const AudioClip& clip, float offset, const VoiceState& state) {
  ALuint source = Source(voice);
  if (!source) return;
  ALuint buffer = BufferFor(clip);
  MakeCurrent();
  alSourceStop(source);
  if (!buffer) return;
  alSourcei(source, AL_BUFFER, ALint(buffer));
  Apply(voice, state);
  if (offset > 0) alSourcef(source, AL_SEC_OFFSET, std::min(offset, clip.Length()));
  alSourcePlay(source);
}

void OpenAlDevice::Apply(int voice, const VoiceState& state) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  alSourcef(source, AL_GAIN, std::clamp(state.gain, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::max(state.pitch, 0.0f));
  alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::Stop(int voice) {
  ALuint source = Source(voice);
  if (!source) return;
  MakeCurrent();
  alSourceStop(source);
}

bool OpenAlDevice::VoicePlaying(int voice) const {
  ALuint source = Source(voice);
  if (!source) return false;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlDevice::Render(float* out, int frames) {
  if (!_loopback || frames <= 0) return;
  MakeCurrent();
  reinterpret_cast<RenderFn>(_render)(Dev(_device), out, frames);
}

}  // namespace engine
