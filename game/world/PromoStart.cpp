#include "game/world/PromoStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void PromoStart::Start() {
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
  engine::GameObject* goal = Find("benchCushion782q1");
  toPos = goal ? goal->transform().position() : transform().position();
  if (navMeshAgent) navMeshAgent->SetDestination(toPos);
  VariblesGlobal::tCanvasBlood = 1;
  mCanvasBlack = CreateUnderCanvas(*this, "UI/CanvasBlack", "CanvasBlack");
}

void PromoStart::Update() {
  if (engine::Distance(transform().position(), toPos) > kArrivedDistance) return;
  VariblesGlobal::tCanvasBlood = 0;
  if (mCanvasBlack) world().Destroy(mCanvasBlack.Get());
  world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(PromoStart, [](engine::Fields<PromoStart>& f) {
  f.Add("toPos", &PromoStart::toPos);
  f.NeedsObject("benchCushion782q1");
  f.NeedsObject("Canvas");
  f.NeedsResource("UI/CanvasBlack");
});

}  // namespace game
