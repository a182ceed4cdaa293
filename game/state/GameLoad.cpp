/*
 * Prepares a level when its scene starts, then runs two small per-frame services. Start resets the
 * shared VariblesGlobal record, adjusts scene objects, draws the code, scatters the items listed
 * in ItemPlacements over tagged spawn points and applies the game mode. Update advances TimeAll,
 * which drives the dog's barks, and serves advert requests raised through a global flag. Missing
 * scene objects are tolerated, mostly with a logged warning.
 */
#include "game/state/GameLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/ads/AdsManager.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
constexpr int kModeGhost = 0;
constexpr int kModeHard = 2;
constexpr int kModeEasy = 3;
}  // namespace

const std::vector<GameLoad::ItemPlacement>& GameLoad::ItemPlacements() {
  static const std::vector<ItemPlacement> placements = {
      {"GreenKey", "gm_KeyGreen"},
      {"RedKey", "gm_KeyRed"},
      {"SpawnScrewdriver", "gm_screwdriver"},
      {"Kusachki", "gm_kusachki"},
      {"SpawnWheel", "gm_wheel1"},
  };
  return placements;
}

// Modes other than hard and easy share the default, so ghost mode also gets 350.
float GameLoad::SpeedKickForMode(int gameMode) {
  if (gameMode == kModeHard) return 750.0f;
  if (gameMode == kModeEasy) return 250.0f;
  return 350.0f;
}

// Draws from a new generator seeded by the world's one, so each call advances the world's seed
// sequence.
int GameLoad::RandomNumber(int min, int max) const {
  engine::Random fresh(world().random().NextSeed());
  return fresh.Range(min, max);
}

// Order matters here: sceneName must be set before KeepSceneObjects branches on it. Raising
// ShowADinter makes the first Update request an advert.
void GameLoad::Start() {
  ResetLevelRecord();
  StateSoundDog = 0;
  TimeAll = 0.0f;
  sceneName = world().activeSceneName();
  VariblesGlobal::ShowADinter = true;
  KeepSceneObjects();
  RestartPlayerCamera();
  DrawCode();
  for (const ItemPlacement& placement : ItemPlacements()) PlaceItem(placement);
  ApplyGameMode();
}

// These are static fields that outlive a scene, so values from the previous level would carry over
// without this. GameMode is left alone because ApplyGameMode still reads it, and the code to guess
// is replaced later in DrawCode.
void GameLoad::ResetLevelRecord() {
  using V = VariblesGlobal;
  V::PlayerHide = 0;
  V::Death = 0;
  V::Ammo = 0;
  V::BankaEnergy = 0;
  V::EnergySpeed = 0.0f;
  V::game2_OpenDoor = 0;
  V::game2_PosGrandPA = 0;
  V::Wrench = 0;
  V::Wrench2 = 0;
  V::Wrench3 = 0;
  V::Wrench4 = 0;
  V::game2_Gvozdi = 0;
  V::carKoleso = 0;
  V::carBenzin = 0;
  V::PartPistol = 0;
  V::Camera01 = 0;
  V::PauseGame = false;
  V::SelectObject.clear();
  V::SelectObjectOld.clear();
  V::CODEnumber.clear();
  V::CODEnumberGenerateOpen = "CLOSE";
}

// Chapter 2 remembers where the meat lies; chapter 1 lifts the blocking panel
// (chapter 2's opening sequence removes its own when it ends).
void GameLoad::KeepSceneObjects() {
  if (sceneName == "game2") {
    if (engine::GameObject* meat = Find("gm_meat")) {
      VariblesGlobal::game2_meatCoor = meat->transform().position();
    } else {
      engine::Log::Warn("GameLoad: no object \"gm_meat\" in game2; the carried meat has no parking place");
    }
    return;
  }
  // Reached in every scene other than "game2", not just in chapter 1.
  if (engine::GameObject* panel = Find("PanelBlock")) Destroy(panel);
}

void GameLoad::RestartPlayerCamera() {
  engine::GameObject* holder = Find("CameraFPS");
  engine::Camera* camera = holder ? holder->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  // Switching off first makes the enabling a real change of state even for a camera that was
  // already on; it ends enabled either way.
  camera->SetEnabled(false);
  camera->SetEnabled(true);
}

void GameLoad::DrawCode() {
  // The bounds keep the code at four digits with no leading zero.
  VariblesGlobal::CODEnumberGenerate = std::to_string(RandomNumber(1001, 9999));
  engine::GameObject* note = Find("textcode");
  engine::TextMesh* label = note ? note->GetComponent<engine::TextMesh>() : nullptr;
  if (label) {
    label->text = VariblesGlobal::CODEnumberGenerate;
  } else {
    engine::Log::Warn("GameLoad: no 3D text on \"textcode\"; the code note stays blank");
  }
}

// Moves one item to a randomly chosen point carrying its tag, then removes all the points of that
// tag. With no points the item keeps its scene position. respawns is scratch space, refilled for
// each item.
void GameLoad::PlaceItem(const ItemPlacement& placement) {
  respawns.clear();
  for (engine::GameObject* point : FindGameObjectsWithTag(placement.spawnTag)) respawns.emplace_back(point);
  if (respawns.empty()) {
    engine::Log::Warn(std::string("GameLoad: no spawn point tagged \"") + placement.spawnTag + "\"; \"" +
                      placement.objectName + "\" stays where the scene put it");
    return;
  }
  // The upper bound has to be exclusive, since the result indexes respawns: three points give 0, 1
  // or 2.
  SelectSpawn = world().random().Range(0, static_cast<int>(respawns.size()));
  engine::GameObject* chosen = respawns[static_cast<size_t>(SelectSpawn)].Get();
  if (engine::GameObject* item = Find(placement.objectName)) {
    item->transform().SetPosition(chosen->transform().position());
  } else {
    engine::Log::Warn(std::string("GameLoad: no object \"") + placement.objectName + "\" to place");
  }
  // Runs only after the chosen position has been copied, and also when the item itself was not
  // found.
  for (const auto& point : respawns) {
    if (point) Destroy(point.Get());
  }
}

// The three badge modes exclude each other; a mode such as 1 gets no badge but still gets the
// default SpeedKick.
void GameLoad::ApplyGameMode() {
  const int mode = VariblesGlobal::GameMode;
  if (mode == kModeGhost) CreateBadge("UI/icoGhost", "icoGhost");
  if (mode == kModeHard) CreateBadge("UI/icoDevil", "icoDevil");
  if (mode == kModeEasy) CreateBadge("UI/IcoChick", "IcoChick");
  VariblesGlobal::SpeedKick = SpeedKickForMode(mode);
}

void GameLoad::CreateBadge(const char* resource, const char* objectName) {
  engine::GameObject* canvas = Find("Canvas");
  if (!canvas) {
    engine::Log::Warn(std::string("GameLoad: no \"Canvas\" for the mode badge ") + resource);
    return;
  }
  if (engine::GameObject* badge = Instantiate(resource, &canvas->transform(), false)) badge->SetName(objectName);
}

// ---- every frame ----------------------------------------------------------------------

void GameLoad::Update() {
  TimeAll += deltaTime();
  DogVoiceCycle();
  ServeAdRequest();
}

// Every raised request becomes one forced interstitial, at most one a frame.
void GameLoad::ServeAdRequest() {
  if (!VariblesGlobal::ShowADinter) return;
  // Lowered before the call, so a request raised while the advert is being started survives until
  // the next frame. Without an ads manager the request is simply dropped.
  VariblesGlobal::ShowADinter = false;
  if (AdsManager* ads = AdsManager::getInstance()) ads->ShowInterstitial(nullptr, true);
}

// StateSoundDog counts the barks of the current cycle, so each threshold fires once although
// TimeAll stays above it for many frames. The checks run in sequence: a single long frame that
// passes both thresholds barks twice.
void GameLoad::DogVoiceCycle() {
  const bool chapter2 = sceneName == "game2";
  if (TimeAll > kFirstBark && StateSoundDog == 0 && chapter2) {
    StateSoundDog = 1;
    Bark();
  }
  if (TimeAll > kSecondBark && StateSoundDog == 1 && chapter2) {
    StateSoundDog = 2;
    Bark();
  }
  // The restart is not tied to chapter 2, so TimeAll wraps in the other scenes too, just without
  // barks.
  if (TimeAll > kCycle) {
    StateSoundDog = 0;
    TimeAll = 0.0f;
  }
}

// The bark comes from wherever the dog is at that moment.
void GameLoad::Bark() {
  engine::GameObject* dog = Find("DogGrandPa");
  if (!dog) return;
  Instantiate("sound/soundDogVoice", dog->transform().position(), engine::Quat::Identity());
}

ENGINE_REGISTER_COMPONENT(GameLoad, [](engine::Fields<GameLoad>& f) {
  f.Add("SelectSpawn", &GameLoad::SelectSpawn);
  f.Add("StateSoundDog", &GameLoad::StateSoundDog);
  f.Add("TimeAll", &GameLoad::TimeAll);
  f.NeedsObject("CameraFPS").NeedsObject("textcode").NeedsObject("Canvas");
  f.NeedsResource("UI/icoGhost").NeedsResource("UI/icoDevil").NeedsResource("UI/IcoChick")
      .NeedsResource("sound/soundDogVoice");
  // Takes tags and names from the table PlaceItem works through, so a new row is declared as a
  // requirement without a change here.
  for (const auto& placement : GameLoad::ItemPlacements()) {
    f.NeedsTag(placement.spawnTag);
    f.NeedsObject(placement.objectName);
  }
});

}  // namespace game
