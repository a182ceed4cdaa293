#pragma once
// The generated sounds, one function each. Every function is deterministic
// (its own fixed noise seed) and returns an unnormalised clip; the catalogue
// levels it.

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// Impacts and breakage (ImpactSounds.cpp).
AudioClip Put();
AudioClip Kick();
AudioClip MetalHit();
AudioClip BreakWood();
AudioClip WallBreak();
AudioClip Crash();
AudioClip BoxCrash(int variant);
AudioClip DropMe();

// Steps (StepSounds.cpp).
enum class StepSurface { Wood, Ground, Stairs };
AudioClip FootstepWood(int variant);
AudioClip WalkerStep(StepSurface surface, int variant);
AudioClip PawStep(StepSurface surface, int variant);
AudioClip Land();
AudioClip PawSteps();
AudioClip WalkingSteps();

// Mechanisms and devices (MechanismSounds.cpp).
AudioClip Zap();
AudioClip Cabinet();
AudioClip DoorRattle();
AudioClip DoorOpen();
AudioClip DoorSlam();
AudioClip DoorShut();
AudioClip MetalGrate();
AudioClip SafeClick();
AudioClip KeypadBeep();
AudioClip CodeChime();
AudioClip ElectricalReset();
AudioClip CarEngine();
AudioClip Drag();

// Voices and animals (VoiceSounds.cpp).
AudioClip Drink();
AudioClip OldWomanLaugh(int variant);
AudioClip OldManLaugh();
AudioClip Whistle();
AudioClip DogBark();
AudioClip DogGrowl();
AudioClip DogAttack();
AudioClip DogPack();
AudioClip DeathCry();

// Music and atmosphere (MusicSounds.cpp).
AudioClip DeathSting();
AudioClip CompleteJingle();
AudioClip RadioMusic();
AudioClip EndingMusic();
AudioClip HouseAmbience();

// The living house (AmbienceSounds.cpp): wind on the windows, the house
// settling, animals far outside, and the shock of being spotted.
AudioClip WindOnWindows();
AudioClip HouseCreak(int variant);
AudioClip DistantAnimal(int variant);
AudioClip SightingStinger();
AudioClip ChasePulse();

}  // namespace engine::synth
