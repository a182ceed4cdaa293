/*
 * Restores the shared record to its start values and records chapter progress in Level, which
 * these methods never lower. The reset is registered with ProcessState.
 */
#include "game/state/VariblesGlobal.h"

#include "engine/core/ProcessState.h"

namespace game {

// Repeats the initialisers in the header. A new field has to be added in both places, or its old
// value survives a reset.
void VariblesGlobal::ResetToStartValues() {
  Sensitivity = 0.4f;
  SelectLanguage.clear();
  MainMenuLoadCols = 0;

  GameMode = 1;
  SpeedKick = 350.0f;
  Level = 0;
  game2_Final = 0;
  Achievement1 = 0;
  Achievement2 = 0;
  Achievement3 = 0;
  Achievement4 = 0;

  SelectObject.clear();
  SelectObjectOld.clear();
  ActionDropDown = 0;

  Ammo = 0;
  BankaEnergy = 0;
  BankaEnergyTime = 0.0f;
  EnergySpeed = 0.0f;
  PositionUP = false;
  PlayerHide = 0;
  Death = 0;
  tCanvasBlood = 0;
  tCanvasUpDown = 0;

  MaSee = 0;
  PaSee = 0;
  DogSee = 0;
  PauseGame = false;
  ADcounter = 0;
  BadEndNumber = 0;
  BadEndDog1 = 0;

  Wrench = 0;
  Wrench2 = 0;
  Wrench3 = 0;
  Wrench4 = 0;
  CODEnumberGenerate.clear();
  CODEnumber.clear();
  CODEnumberGenerateOpen = "CLOSE";
  PartPistol = 0;
  Camera01 = 0;
  carKoleso = 0;
  carBenzin = 0;
  game2_Gvozdi = 0;
  game2_OpenDoor = 0;
  game2_PosGrandPA = 0;
  game2_meatCoor = engine::Vec3{0.0f, 0.0f, 0.0f};

  infoboxText = "Test";
  ShowADinter = false;
  AdmobNPA = 0;
  ShowADrewad = false;
  ADrewadShowed = 0;
  ADapp = "ca-app-pub-3940256099942544~3347511713";
  ADbanner = "ca-app-pub-3940256099942544/6300978111";
  ADinter = "ca-app-pub-3940256099942544/1033173712";
  ADrewad = "ca-app-pub-3940256099942544/5224354917";
}

void VariblesGlobal::RecordChapter1Finished() {
  // Level 0 or 1 becomes 1; 2 stays, so replaying chapter 1 keeps the later progress.
  if (Level < 2) Level = 1;
}

void VariblesGlobal::RecordChapter2Finished() {
  // Raises 0 or 1 to 2 and leaves anything above 2 alone.
  if (Level <= 2) Level = 2;
}

namespace {
// The constant exists only so that its initialiser makes the registration.
[[maybe_unused]] const bool kRegistered =
    engine::ProcessState::RegisterReset("game::VariblesGlobal", &VariblesGlobal::ResetToStartValues);
}  // namespace

}  // namespace game
