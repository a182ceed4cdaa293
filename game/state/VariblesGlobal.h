#pragma once
// The global state record shared by every game script. Fields are read and
// written directly; the level start (GameLoad) puts the per-level part
// back, and ResetToStartValues restores every field to its program
// start value.

#include <string>

#include "engine/core/Math.h"

namespace game {

struct VariblesGlobal {
  // ---- settings and menus ---------------------------------------------------
  static inline float Sensitivity = 0.4f;
  static inline std::string SelectLanguage;  // "" = follow the device language
  static inline int MainMenuLoadCols = 0;

  // ---- mode and progress ------------------------------------------------------
  static inline int GameMode = 1;  // 0 Ghost, 1 Classic, 2 Hard, 3 Easy
  static inline float SpeedKick = 350.0f;
  static inline int Level = 0;
  static inline int game2_Final = 0;
  static inline int Achievement1 = 0;
  static inline int Achievement2 = 0;
  static inline int Achievement3 = 0;
  static inline int Achievement4 = 0;

  // ---- the hand -----------------------------------------------------------------
  static inline std::string SelectObject;
  static inline std::string SelectObjectOld;
  static inline int ActionDropDown = 0;

  // ---- consumables and player status -----------------------------------------------
  static inline int Ammo = 0;
  static inline int BankaEnergy = 0;
  static inline float BankaEnergyTime = 0.0f;
  static inline float EnergySpeed = 0.0f;
  static inline bool PositionUP = false;
  static inline int PlayerHide = 0;
  static inline int Death = 0;
  static inline int tCanvasBlood = 0;
  static inline int tCanvasUpDown = 0;

  // ---- opponents and scripted scenes ---------------------------------------------
  static inline int MaSee = 0;
  static inline int PaSee = 0;
  static inline int DogSee = 0;
  static inline bool PauseGame = false;
  static inline int ADcounter = 0;
  static inline int BadEndNumber = 0;
  static inline int BadEndDog1 = 0;

  // ---- per-level puzzle progress -------------------------------------------------
  static inline int Wrench = 0;
  static inline int Wrench2 = 0;
  static inline int Wrench3 = 0;
  static inline int Wrench4 = 0;
  static inline std::string CODEnumberGenerate;
  static inline std::string CODEnumber;
  static inline std::string CODEnumberGenerateOpen = "CLOSE";
  static inline int PartPistol = 0;
  static inline int Camera01 = 0;
  static inline int carKoleso = 0;
  static inline int carBenzin = 0;
  static inline int game2_Gvozdi = 0;
  static inline int game2_OpenDoor = 0;
  static inline int game2_PosGrandPA = 0;
  static inline engine::Vec3 game2_meatCoor{0.0f, 0.0f, 0.0f};

  // ---- messages and advertisements ---------------------------------------------------
  static inline std::string infoboxText = "Test";
  static inline bool ShowADinter = false;
  static inline int AdmobNPA = 0;
  static inline bool ShowADrewad = false;
  static inline int ADrewadShowed = 0;
  // The ad network's published sample identifiers; the real ones come from
  // the remote configuration.
  static inline std::string ADapp = "ca-app-pub-3940256099942544~3347511713";
  static inline std::string ADbanner = "ca-app-pub-3940256099942544/6300978111";
  static inline std::string ADinter = "ca-app-pub-3940256099942544/1033173712";
  static inline std::string ADrewad = "ca-app-pub-3940256099942544/5224354917";

  // Puts every field back to its program start value.
  static void ResetToStartValues();
  // Chapter 1 finished by car: Level becomes 1 unless chapter 2 was finished.
  static void RecordChapter1Finished();
  // Chapter 2 finished: Level becomes 2.
  static void RecordChapter2Finished();
};

}  // namespace game
