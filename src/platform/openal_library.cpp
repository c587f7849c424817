// OpenAL's functions as the sound device backend calls them, each forwarding to the OpenAL
// library opened on the first call (see SharedLibrary): a headless run, which plays into no
// device, never loads it. The executable is not linked against OpenAL, so a function the
// backend starts to use fails to link until it is added here.
//
// Without the library each function does nothing and reports failure (no device, no context),
// so the backend falls back to playing silently.
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/shared_library.h"

namespace gyre {
namespace {
SharedLibrary& OpenAl() {
  static SharedLibrary library{GYRE_OPENAL_SONAME};
  return library;
}
}  // namespace
}  // namespace gyre

// The function `name` of the library, looked up once (a missing one is logged once).
#define GYRE_OPENAL_FUNCTION(name)              \
  static const auto fn = [] {                   \
    decltype(&::name) found = nullptr;          \
    gyre::OpenAl().Resolve(found, #name);       \
    return found;                               \
  }()

extern "C" {

void alBufferData(ALuint buffer, ALenum format, const ALvoid *data, ALsizei size, ALsizei freq) {
  GYRE_OPENAL_FUNCTION(alBufferData);
  if (fn) fn(buffer, format, data, size, freq);
}

void alDeleteBuffers(ALsizei n, const ALuint *buffers) {
  GYRE_OPENAL_FUNCTION(alDeleteBuffers);
  if (fn) fn(n, buffers);
}

void alDeleteSources(ALsizei n, const ALuint *sources) {
  GYRE_OPENAL_FUNCTION(alDeleteSources);
  if (fn) fn(n, sources);
}

void alGenBuffers(ALsizei n, ALuint *buffers) {
  GYRE_OPENAL_FUNCTION(alGenBuffers);
  if (fn) fn(n, buffers);
}

void alGenSources(ALsizei n, ALuint *sources) {
  GYRE_OPENAL_FUNCTION(alGenSources);
  if (fn) fn(n, sources);
}

ALenum alGetError(void) {
  GYRE_OPENAL_FUNCTION(alGetError);
  return fn ? fn() : AL_INVALID_OPERATION;
}

void alGetSourcef(ALuint source, ALenum param, ALfloat *value) {
  GYRE_OPENAL_FUNCTION(alGetSourcef);
  if (fn) fn(source, param, value);
}

void alGetSourcei(ALuint source, ALenum param, ALint *value) {
  GYRE_OPENAL_FUNCTION(alGetSourcei);
  if (fn) fn(source, param, value);
}

void alListenerf(ALenum param, ALfloat value) {
  GYRE_OPENAL_FUNCTION(alListenerf);
  if (fn) fn(param, value);
}

void alSourcePlay(ALuint source) {
  GYRE_OPENAL_FUNCTION(alSourcePlay);
  if (fn) fn(source);
}

void alSourceStop(ALuint source) {
  GYRE_OPENAL_FUNCTION(alSourceStop);
  if (fn) fn(source);
}

void alSourcef(ALuint source, ALenum param, ALfloat value) {
  GYRE_OPENAL_FUNCTION(alSourcef);
  if (fn) fn(source, param, value);
}

void alSourcei(ALuint source, ALenum param, ALint value) {
  GYRE_OPENAL_FUNCTION(alSourcei);
  if (fn) fn(source, param, value);
}

ALCboolean alcCloseDevice(ALCdevice *device) {
  GYRE_OPENAL_FUNCTION(alcCloseDevice);
  return fn ? fn(device) : 0;
}

ALCcontext* alcCreateContext(ALCdevice *device, const ALCint* attrlist) {
  GYRE_OPENAL_FUNCTION(alcCreateContext);
  return fn ? fn(device, attrlist) : nullptr;
}

void alcDestroyContext(ALCcontext *context) {
  GYRE_OPENAL_FUNCTION(alcDestroyContext);
  if (fn) fn(context);
}

const ALCchar* alcGetString(ALCdevice *device, ALCenum param) {
  GYRE_OPENAL_FUNCTION(alcGetString);
  return fn ? fn(device, param) : nullptr;
}

ALCboolean alcMakeContextCurrent(ALCcontext *context) {
  GYRE_OPENAL_FUNCTION(alcMakeContextCurrent);
  return fn ? fn(context) : ALC_FALSE;
}

ALCdevice* alcOpenDevice(const ALCchar *devicename) {
  GYRE_OPENAL_FUNCTION(alcOpenDevice);
  return fn ? fn(devicename) : nullptr;
}

}  // extern "C"
