#include "game/world/WorldActions.h"

#include "engine/audio/AudioSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void ShowMessage(engine::Behaviour& from, const std::string& text) { HintBox::Show(from, text); }

bool HandHolds(std::string_view item) { return VariblesGlobal::SelectObject == item; }

engine::GameObject* CreateUnderCanvas(engine::Behaviour& from, std::string_view resource, std::string_view name) {
  engine::GameObject* canvas = from.Find("Canvas");
  if (!canvas) return nullptr;
  engine::GameObject* made = from.Instantiate(resource, &canvas->transform(), false);
  if (made) made->SetName(std::string(name));
  return made;
}

engine::GameObject* CreateSound(engine::Behaviour& from, std::string_view resource) {
  return from.Instantiate(resource);
}

engine::GameObject* CreateSoundAt(engine::Behaviour& from, std::string_view resource, engine::Vec3 position) {
  return from.Instantiate(resource, position, engine::Quat::Identity());
}

engine::GameObject* CreateDoorSound(engine::Behaviour& from, std::string_view resource, bool opening,
                                    const engine::Vec3* position) {
  engine::GameObject* sound = position ? CreateSoundAt(from, resource, *position) : CreateSound(from, resource);
  if (auto* source = sound ? sound->GetComponent<engine::AudioSource>() : nullptr) {
    source->clip = opening ? "doorOpen" : "doorShut";
    source->Play();  // in the frame it was made: only this clip is ever heard
  }
  return sound;
}

engine::GameObject* FindAndHide(engine::Behaviour& from, std::string_view name) {
  engine::GameObject* object = from.Find(name);
  if (!object) {
    engine::Log::Warn(from.gameObject().name() + ": no scene object \"" + std::string(name) + "\" to reveal");
    return nullptr;
  }
  object->SetActive(false);
  return object;
}

void AlertRidora(engine::Vec3 position) { HumanMa::PositionGo = position; }

void SetWorldAngle(engine::GameObject& object, int axis, float degrees) {
  engine::Vec3 e = object.transform().eulerAngles();
  e[axis] = degrees;
  object.transform().SetEulerAngles(e);
}

}  // namespace game

#include "engine/render/MeshRenderer.h"

namespace game {

void SetRendered(engine::GameObject* object, bool rendered) {
  if (!object) return;
  for (auto* r : object->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(rendered);
}

}  // namespace game
