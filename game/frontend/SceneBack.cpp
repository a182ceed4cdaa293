/*
 * Sends the player to the scene named in the Scene field when the button calls GoBack, passing the
 * active scene's name along to the loading screen.
 */
#include "game/frontend/SceneBack.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Methods.h"
#include "game/frontend/LoadingScreen.h"

namespace game {

void SceneBack::GoBack() {
  LoadingScreen::Load(world(), Scene, LoadingScreen::Mode::FAST, world().activeSceneName());
}

ENGINE_REGISTER_COMPONENT(SceneBack, [](engine::Fields<SceneBack>& f) {
  f.Add("Scene", &SceneBack::Scene);
  f.SceneField("Scene");
});
ENGINE_REGISTER_METHOD(SceneBack, GoBack);

}  // namespace game
