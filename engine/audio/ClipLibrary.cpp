#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/audio/synth/Dsp.h"
#include "engine/audio/synth/Sounds.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct Entry {
  ClipInfo info;
  ClipGenerator generate;
  bool builtIn = false;
  std::shared_ptr<const AudioClip> cached;
};

// Peak level each clip is brought to: loud one-shots near full scale, beds lower.
ClipGenerator Levelled(AudioClip (*fn)(), float peak) {
  return [fn, peak] {
    AudioClip c = fn();
    synth::Normalize(c, peak);
    return c;
  };
}
template <class F>
ClipGenerator Levelled(F fn, float peak) {
  return [fn, peak] {
    AudioClip c = fn();
    synth::Normalize(c, peak);
    return c;
  };
}

std::vector<Entry> BuiltIns() {
  using namespace synth;
  std::vector<Entry> e;
  auto add = [&e](const char* name, const char* what, ClipGenerator g) {
    e.push_back({{name, what}, std::move(g), true, nullptr});
  };
  add("put", "an item put down: soft thud on wood", Levelled(Put, 0.8f));
  add("zap", "electric zap of the stun gun", Levelled(Zap, 0.85f));
  add("drink", "drinking: three gulps and a breath", Levelled(Drink, 0.85f));
  add("cabinet", "cabinet door creak", Levelled(Cabinet, 0.85f));
  add("kick", "a kick landing on a body", Levelled(Kick, 0.9f));
  add("deathSting", "death sting: dissonant stab and boom", Levelled(DeathSting, 0.9f));
  add("oldWomanLaugh1", "the old woman's laugh, heh-heh-heh", Levelled([] { return OldWomanLaugh(0); }, 0.85f));
  add("oldWomanLaugh2", "the old woman's cackle, hi-hi-hi", Levelled([] { return OldWomanLaugh(1); }, 0.85f));
  add("oldManLaugh", "the old man's laugh, ho-ho-ho", Levelled(OldManLaugh, 0.85f));
  add("whistle", "a man whistling for his dogs", Levelled(Whistle, 0.7f));
  add("dogBark", "the dog barking twice", Levelled(DogBark, 0.85f));
  add("dogGrowl", "the dog's low growl", Levelled(DogGrowl, 0.85f));
  add("dogAttack", "the dog attacking: snarl, barks, snap", Levelled(DogAttack, 0.9f));
  add("dogPack", "a pack of dogs barking", Levelled(DogPack, 0.85f));
  add("doorRattle", "a locked door rattling", Levelled(DoorRattle, 0.8f));
  add("doorOpen", "a door unlatched and creaking open", Levelled(DoorOpen, 0.8f));
  add("doorSlam", "a house door swinging shut with a bang", Levelled(DoorSlam, 0.9f));
  add("metalGrate", "an iron grate prised open", Levelled(MetalGrate, 0.85f));
  add("safeClick", "the safe's bolt clicking open", Levelled(SafeClick, 0.8f));
  add("keypadBeep", "a keypad key beep", Levelled(KeypadBeep, 0.5f));
  add("codeAccepted", "code accepted chime", Levelled(CodeChime, 0.7f));
  add("woodBreak", "planks breaking", Levelled(BreakWood, 0.9f));
  add("wallCrumble", "a wall broken down, crumbling", Levelled(WallBreak, 0.9f));
  add("taskComplete", "task complete jingle", Levelled(CompleteJingle, 0.75f));
  add("crash", "a door panel crashing to the floor", Levelled(Crash, 0.9f));
  add("electricalReset", "power cut: spark, relay, hum winding down", Levelled(ElectricalReset, 0.85f));
  add("metalHit", "a hammer on metal", Levelled(MetalHit, 0.85f));
  add("boxCrash1", "a car smashing into crates", Levelled([] { return BoxCrash(0); }, 0.9f));
  add("boxCrash2", "more crates falling", Levelled([] { return BoxCrash(1); }, 0.85f));
  add("fall", "the player knocked over: whoosh and fall", Levelled(DropMe, 0.9f));
  add("deathCry", "the player's death cry", Levelled(DeathCry, 0.9f));
  for (int k = 0; k < 4; ++k)
    add(("footstepWood" + std::to_string(k + 1)).c_str(), "a footstep on floorboards",
        Levelled([k] { return FootstepWood(k); }, 0.6f));
  add("land", "landing after a jump or fall", Levelled(Land, 0.7f));
  add("walkingSteps", "loop: someone walking on floorboards", Levelled(WalkingSteps, 0.6f));
  add("pawSteps", "loop: a dog's paws trotting", Levelled(PawSteps, 0.6f));
  add("carEngine", "loop: a car engine idling", Levelled(CarEngine, 0.7f));
  add("radioMusic", "loop: an old song on the radio", Levelled(RadioMusic, 0.7f));
  add("endingMusic", "loop: the ending music", Levelled(EndingMusic, 0.7f));
  add("houseAmbience", "loop: low room tone of the house", Levelled(HouseAmbience, 0.5f));
  add("drag", "loop: something dragged across the floor", Levelled(Drag, 0.7f));
  return e;
}

struct Library {
  std::mutex mutex;
  std::vector<Entry> entries = BuiltIns();

  Entry* Find(std::string_view name) {
    name = ClipLibrary::CanonicalName(name);
    for (auto& e : entries)
      if (e.info.name == name) return &e;
    return nullptr;
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Tool and test clips go; generated built-in clips stay cached (same data anyway).
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("ClipLibrary", [] {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  auto& v = lib.entries;
  v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.builtIn; }), v.end());
  if (v.size() != BuiltIns().size()) v = BuiltIns();  // a built-in was replaced: restore the set
});

}  // namespace

std::string_view ClipLibrary::CanonicalName(std::string_view name) {
  constexpr std::string_view prefix = "synth:";
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return name;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  Entry* e = lib.Find(name);
  if (!e) return nullptr;
  if (!e->cached) {
    auto clip = std::make_shared<AudioClip>(e->generate());
    clip->name = e->info.name;
    e->cached = std::move(clip);
  }
  return e->cached;
}

bool ClipLibrary::Has(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  return lib.Find(name) != nullptr;
}

std::vector<ClipInfo> ClipLibrary::List() {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  std::vector<ClipInfo> out;
  for (const auto& e : lib.entries) out.push_back(e.info);
  return out;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> out;
  for (auto& info : List()) out.push_back(std::move(info.name));
  return out;
}

void ClipLibrary::Register(std::string name, std::string description, ClipGenerator generator) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  Entry entry{{std::move(name), std::move(description)}, std::move(generator), false, nullptr};
  if (Entry* e = lib.Find(entry.info.name)) *e = std::move(entry);
  else lib.entries.push_back(std::move(entry));
}

void ClipLibrary::GenerateAll() {
  for (const auto& name : Names()) Get(name);
}

void ClipLibrary::ClearCache() {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  for (auto& e : lib.entries) e.cached.reset();
}

}  // namespace engine
