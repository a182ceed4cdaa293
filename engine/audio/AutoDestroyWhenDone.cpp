/*
 * Polls the object's audio sources on each update; an object with no source at all is destroyed on
 * its first one.
 */
#include "engine/audio/AutoDestroyWhenDone.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AutoDestroyWhenDone, nullptr);

void AutoDestroyWhenDone::Update() {
  for (AudioSource* s : gameObject().GetComponents<AudioSource>())
    if (s->isPlaying()) return;
  Destroy(&gameObject());
}

}  // namespace engine
