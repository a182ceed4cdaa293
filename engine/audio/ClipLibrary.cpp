/*
 * Keeps one table of named clip generators and the clips made from them, behind a single mutex.
 * The table is filled with the built-in sounds when the library is first used, but a clip is
 * synthesised only on request, then packed and handed out again until the cache is cleared or the
 * entry goes. Get generates while it holds the lock; GenerateAll copies the outstanding work out,
 * generates on several threads without the lock, and takes it again to store. A process reset
 * drops registered entries and brings the built-in set back.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <map>
#include <mutex>

#include "engine/audio/synth/Dsp.h"
#include "engine/audio/synth/Master.h"
#include "engine/audio/synth/Sounds.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct Entry {
  ClipInfo info;
  ClipGenerator generate;
  bool builtIn = false;
  // Null until the clip is first generated. Callers share this pointer, so dropping it here
  // doesn't free a clip that someone still holds.
  std::shared_ptr<const AudioClip> cached;
};

using synth::ClipCategory;

// Generated, then mastered for its category (loudness, DC, fades).
template <class F>
ClipGenerator Mastered(F fn, ClipCategory category, bool loop) {
  // Captures by value, because the generator is stored in the table and runs long after BuiltIns
  // has returned.
  return [fn, category, loop] {
    AudioClip c = fn();
    synth::Master(c, category, loop);
    return c;
  };
}

// Builds the table without generating any sound. The order of the calls below is the order List
// reports.
std::vector<Entry> BuiltIns() {
  using namespace synth;
  std::vector<Entry> e;
  auto add = [&e](std::string name, const char* what, ClipCategory category, bool loop, auto fn) {
    ClipInfo info{std::move(name), what, std::string(CategoryName(category)), loop};
    // The same loop flag goes to the listing and to the mastering, so the two can't disagree. The
    // `true` marks the entry as built in, which is what lets it survive a reset.
    e.push_back({std::move(info), Mastered(fn, category, loop), true, nullptr});
  };
  auto one = [&add](const char* name, const char* what, ClipCategory category, auto fn) {
    add(name, what, category, false, fn);
  };
  auto loop = [&add](const char* name, const char* what, ClipCategory category, auto fn) {
    add(name, what, category, true, fn);
  };
  one("put", "an item put down: soft thud on wood", ClipCategory::Impact, Put);
  one("zap", "electric zap of the stun gun", ClipCategory::Mechanism, Zap);
  one("drink", "drinking: three gulps and a breath", ClipCategory::Voice, Drink);
  one("cabinet", "cabinet door creak", ClipCategory::Door, Cabinet);
  one("kick", "a kick landing on a body", ClipCategory::Impact, Kick);
  one("deathSting", "death sting: dissonant stab and boom", ClipCategory::Sting, DeathSting);
  one("oldWomanLaugh1", "the old woman's laugh, heh-heh-heh", ClipCategory::Voice, [] { return OldWomanLaugh(0); });
  one("oldWomanLaugh2", "the old woman's cackle, hi-hi-hi", ClipCategory::Voice, [] { return OldWomanLaugh(1); });
  one("oldManLaugh", "the old man's laugh, ho-ho-ho", ClipCategory::Voice, OldManLaugh);
  one("whistle", "a man whistling for his dogs", ClipCategory::Voice, Whistle);
  one("dogBark", "the dog barking twice", ClipCategory::Animal, DogBark);
  one("dogGrowl", "the dog's low growl", ClipCategory::Animal, DogGrowl);
  one("dogAttack", "the dog attacking: snarl, barks, snap", ClipCategory::Animal, DogAttack);
  one("dogPack", "a pack of dogs barking", ClipCategory::Animal, DogPack);
  one("doorRattle", "a locked door rattling", ClipCategory::Door, DoorRattle);
  one("doorOpen", "a door unlatched and creaking open", ClipCategory::Door, DoorOpen);
  one("doorSlam", "a house door swinging shut with a bang", ClipCategory::Door, DoorSlam);
  one("doorShut", "a door pushed shut: dull thud and latch", ClipCategory::Door, DoorShut);
  one("metalGrate", "an iron grate prised open", ClipCategory::Door, MetalGrate);
  one("safeClick", "the safe's bolt clicking open", ClipCategory::Door, SafeClick);
  one("keypadBeep", "a keypad key beep", ClipCategory::Interface, KeypadBeep);
  one("codeAccepted", "code accepted chime", ClipCategory::Interface, CodeChime);
  one("woodBreak", "planks breaking", ClipCategory::Impact, BreakWood);
  one("wallCrumble", "a wall broken down, crumbling", ClipCategory::Impact, WallBreak);
  one("taskComplete", "task complete jingle", ClipCategory::Interface, CompleteJingle);
  one("crash", "a door panel crashing to the floor", ClipCategory::Impact, Crash);
  one("electricalReset", "power cut: spark, relay, hum winding down", ClipCategory::Mechanism, ElectricalReset);
  one("metalHit", "a hammer on metal", ClipCategory::Impact, MetalHit);
  one("boxCrash1", "a car smashing into crates", ClipCategory::Impact, [] { return BoxCrash(0); });
  one("boxCrash2", "more crates falling", ClipCategory::Impact, [] { return BoxCrash(1); });
  one("fall", "the player knocked over: whoosh and fall", ClipCategory::Impact, DropMe);
  one("deathCry", "the player's death cry", ClipCategory::Voice, DeathCry);
  // Names count from 1 and variants from 0: footstepWood1 plays FootstepWood(0), footstepWood4
  // plays FootstepWood(3). The lambda copies k, since it runs after the loop is over.
  for (int k = 0; k < 4; ++k)
    add("footstepWood" + std::to_string(k + 1), "a footstep on floorboards", ClipCategory::Step, false,
        [k] { return FootstepWood(k); });
  const struct {
    StepSurface surface;
    const char* name;
    const char* walker;
    const char* paws;
  } surfaces[] = {
      {StepSurface::Wood, "Wood", "a heavy step on floorboards", "a dog's stride on floorboards"},
      {StepSurface::Ground, "Ground", "a heavy step on earth and grit", "a dog's stride on earth"},
      {StepSurface::Stairs, "Stairs", "a heavy step on a wooden stair", "a dog's stride on a wooden stair"},
  };
  // Three surfaces with four variants each give 24 clips, walker and paw alternating:
  // walkerStepWood1, pawStepWood1, walkerStepWood2 and so on.
  for (const auto& s : surfaces)
    for (int k = 0; k < 4; ++k) {
      // A local copy for the lambdas to capture by value; `s` refers into an array that is gone
      // once this function returns.
      StepSurface surface = s.surface;
      add(std::string("walkerStep") + s.name + std::to_string(k + 1), s.walker, ClipCategory::Step, false,
          [surface, k] { return WalkerStep(surface, k); });
      add(std::string("pawStep") + s.name + std::to_string(k + 1), s.paws, ClipCategory::Step, false,
          [surface, k] { return PawStep(surface, k); });
    }
  one("land", "landing after a jump or fall", ClipCategory::Step, Land);
  loop("walkingSteps", "loop: someone walking on floorboards", ClipCategory::Step, WalkingSteps);
  loop("pawSteps", "loop: a dog's paws trotting", ClipCategory::Step, PawSteps);
  loop("carEngine", "loop: a car engine idling", ClipCategory::Mechanism, CarEngine);
  loop("radioMusic", "loop: an old song on the radio", ClipCategory::Music, RadioMusic);
  loop("endingMusic", "loop: the ending music", ClipCategory::Music, EndingMusic);
  loop("houseAmbience", "loop: low room tone of the house", ClipCategory::Ambience, HouseAmbience);
  loop("windOnWindows", "loop: wind worrying at the windows", ClipCategory::Ambience, WindOnWindows);
  for (int k = 0; k < 4; ++k)
    add("houseCreak" + std::to_string(k + 1), "the house settling: a timber groans", ClipCategory::Ambience, false,
        [k] { return HouseCreak(k); });
  const char* animals[] = {"an owl far off", "a crow far off", "a fox screaming far off", "a dog howling far off"};
  for (int k = 0; k < 4; ++k)
    add("distantAnimal" + std::to_string(k + 1), animals[k], ClipCategory::Ambience, false,
        [k] { return DistantAnimal(k); });
  one("sightingStinger", "spotted: low pulse under a string cluster", ClipCategory::Sting, SightingStinger);
  loop("chasePulse", "loop: heartbeat and string tremolo of a chase", ClipCategory::Sting, ChasePulse);
  loop("drag", "loop: something dragged across the floor", ClipCategory::Mechanism, Drag);
  return e;
}

struct Library {
  std::mutex mutex;
  std::vector<Entry> entries = BuiltIns();

  // The caller must hold the mutex, and may use the returned pointer only while holding it: adding
  // or erasing entries can move them.
  Entry* Find(std::string_view name) {
    name = ClipLibrary::CanonicalName(name);
    for (auto& e : entries)
      if (e.info.name == name) return &e;
    return nullptr;
  }
};

Library& Lib() {
  // Constructed on first use, so it doesn't depend on the order in which static objects of
  // different source files are initialised.
  static Library lib;
  return lib;
}

// Tool and test clips go; generated built-in clips stay cached (same data anyway).
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("ClipLibrary", [] {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  auto& v = lib.entries;
  v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.builtIn; }), v.end());
  // Register over a built-in name clears its builtIn mark, so the erase above removes that entry
  // and leaves the table short. Rebuilding restores the order too, at the price of every cached
  // clip.
  if (v.size() != BuiltIns().size()) v = BuiltIns();  // a built-in was replaced: restore the set
});

}  // namespace

std::string_view ClipLibrary::CanonicalName(std::string_view name) {
  constexpr std::string_view prefix = "synth:";
  // substr clamps to the length, so names shorter than the prefix are fine. One prefix is removed
  // at most, and the result still points into the caller's characters.
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return name;
}

// The generator runs under the lock, so two callers can't make the same clip twice, but others
// wait meanwhile. A generator must not call back into the library: std::mutex isn't recursive and
// it would deadlock.
std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  Entry* e = lib.Find(name);
  if (!e) return nullptr;
  if (!e->cached) {
    auto clip = std::make_shared<AudioClip>(e->generate());
    // Named and packed while still private to this call; once cached, the clip is shared as const.
    clip->name = e->info.name;
    clip->Pack();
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

// Takes no lock itself because List does, and moves the names out of List's own copy, not out of
// the table.
std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> out;
  for (auto& info : List()) out.push_back(std::move(info.name));
  return out;
}

void ClipLibrary::Register(std::string name, std::string description, ClipGenerator generator) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  Entry entry{{std::move(name), std::move(description), "", false}, std::move(generator), false, nullptr};
  // Replacing keeps the entry's place in the list and drops the old cached clip, so the next Get
  // runs the new generator.
  if (Entry* e = lib.Find(entry.info.name)) *e = std::move(entry);
  else lib.entries.push_back(std::move(entry));
}

void ClipLibrary::GenerateAll() {
  // The clips are independent: generate the missing ones on a few threads,
  // then store them.
  struct Job {
    std::string name;
    ClipGenerator generate;
    std::shared_ptr<AudioClip> clip;
  };
  std::vector<Job> jobs;
  {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    // Name and generator are copied, so the workers never touch the table and it may change while
    // they run.
    for (const auto& e : lib.entries)
      if (!e.cached) jobs.push_back({e.info.name, e.generate, nullptr});
  }
  std::atomic<size_t> next{0};
  auto work = [&jobs, &next] {
    // The atomic counter hands each index to one thread, and jobs is no longer resized, so each
    // worker writes its own elements without a lock. Generators run side by side here and must not
    // share unguarded state.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      jobs[i].clip = std::make_shared<AudioClip>(jobs[i].generate());
      jobs[i].clip->name = jobs[i].name;
      jobs[i].clip->Pack();
    }
  };
  // hardware_concurrency may return 0 when unknown; the clamp turns that into 1.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works as well: 8 threads and 3 jobs start 2 helpers,
  // and no jobs start none.
  for (unsigned t = 1; t < threads && t < jobs.size(); ++t) pool.emplace_back(work);
  work();
  // The helpers use jobs and next by reference, so they must finish before the clips are read or
  // this function returns.
  for (auto& t : pool) t.join();
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  // Looked up again by name, as the table was unlocked in between. If the entry has gone, the clip
  // is dropped; if Get cached one meanwhile, that one stays, so callers keep sharing it.
  for (auto& j : jobs)
    if (Entry* e = lib.Find(j.name); e && !e->cached) e->cached = std::move(j.clip);
}

void ClipLibrary::ClearCache() {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  // Releases only the library's reference; the entries and their generators stay.
  for (auto& e : lib.entries) e.cached.reset();
}

}  // namespace engine
