/*
 * Turns a walkthrough route written as JSON into a list of steps, and tells whether a check holds
 * in the running world. A route passes from LoadWalkthroughRoute to ParseWalkthroughRoute, which
 * hands each step to ParseStep; conditions inside a step go through ValidWalkthroughCheck.
 * WalkthroughCheckHolds reads those conditions later without testing their types again, so a check
 * must have passed validation first. Both sides share the StateFields table and the Names helper.
 * A failure comes back as false with a message, and the first one ends the work.
 */
#include "game/walkthrough/WalkthroughRoute.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Keys.h"
#include "engine/nav/NavigationSystem.h"
#include "game/opponents/Opponent.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/DoorBase.h"

namespace game {
namespace {

using engine::JsonValue;
using V = VariblesGlobal;
using engine::Vec3;

// The global record's fields a check may read, by name.
const std::map<std::string, std::function<JsonValue()>>& StateFields() {
  // Each getter captures the global itself through the reference and so reads its value at call
  // time. The helper must match the field's exact type: passing a float to the int helper would
  // bind the reference to a converted temporary that is gone before the getter runs.
  auto i = [](const int& f) { return [&f] { return JsonValue::MakeNumber(f); }; };
  auto d = [](const float& f) { return [&f] { return JsonValue::MakeNumber(f); }; };
  auto b = [](const bool& f) { return [&f] { return JsonValue::MakeBool(f); }; };
  auto s = [](const std::string& f) { return [&f] { return JsonValue::MakeString(f); }; };
  // Built once, on the first call. A global missing from this table is refused as an unknown key
  // by ValidWalkthroughCheck, so a new field becomes checkable by adding a line here.
  static const std::map<std::string, std::function<JsonValue()>> kFields = {
      {"Sensitivity", d(V::Sensitivity)},
      {"GameMode", i(V::GameMode)},
      {"Level", i(V::Level)},
      {"game2_Final", i(V::game2_Final)},
      {"Achievement1", i(V::Achievement1)},
      {"Achievement2", i(V::Achievement2)},
      {"Achievement3", i(V::Achievement3)},
      {"Achievement4", i(V::Achievement4)},
      {"SelectObject", s(V::SelectObject)},
      {"SelectObjectOld", s(V::SelectObjectOld)},
      {"ActionDropDown", i(V::ActionDropDown)},
      {"Ammo", i(V::Ammo)},
      {"BankaEnergy", i(V::BankaEnergy)},
      {"BankaEnergyTime", d(V::BankaEnergyTime)},
      {"EnergySpeed", d(V::EnergySpeed)},
      {"PositionUP", b(V::PositionUP)},
      {"PlayerHide", i(V::PlayerHide)},
      {"Death", i(V::Death)},
      {"tCanvasBlood", i(V::tCanvasBlood)},
      {"MaSee", i(V::MaSee)},
      {"PaSee", i(V::PaSee)},
      {"DogSee", i(V::DogSee)},
      {"PauseGame", b(V::PauseGame)},
      {"Wrench", i(V::Wrench)},
      {"Wrench2", i(V::Wrench2)},
      {"Wrench3", i(V::Wrench3)},
      {"Wrench4", i(V::Wrench4)},
      {"CODEnumberGenerate", s(V::CODEnumberGenerate)},
      {"CODEnumber", s(V::CODEnumber)},
      {"CODEnumberGenerateOpen", s(V::CODEnumberGenerateOpen)},
      {"PartPistol", i(V::PartPistol)},
      {"Camera01", i(V::Camera01)},
      {"carKoleso", i(V::carKoleso)},
      {"carBenzin", i(V::carBenzin)},
      {"game2_Gvozdi", i(V::game2_Gvozdi)},
      {"game2_OpenDoor", i(V::game2_OpenDoor)},
      {"infoboxText", s(V::infoboxText)},
  };
  return kFields;
}

// The tolerance absorbs float rounding: a float field holding 0.1 widens to about 0.1000000015 and
// still equals 0.1 from the JSON. A bool field also accepts a number, true matching 1 and false
// matching 0. The reverse is not so: an int field of 1 does not match true.
bool SameValue(const JsonValue& actual, const JsonValue& expected) {
  if (actual.isNumber() && expected.isNumber()) return std::fabs(actual.AsNumber() - expected.AsNumber()) < 1e-4;
  if (actual.isBool() && expected.isNumber()) return (actual.AsBool() ? 1.0 : 0.0) == expected.AsNumber();
  if (actual.isBool() && expected.isBool()) return actual.AsBool() == expected.AsBool();
  if (actual.isString() && expected.isString()) return actual.AsString() == expected.AsString();
  return false;
}

// A name or a list of names.
bool Names(const JsonValue& v, std::vector<std::string>& out) {
  // Callers reuse one vector for several keys, so names from the previous key must go first. An
  // empty array succeeds with no names, and a false return may leave the names read before the bad
  // element.
  out.clear();
  if (v.isString()) {
    out.push_back(v.AsString());
    return true;
  }
  if (!v.isArray()) return false;
  for (const auto& e : v.elements()) {
    if (!e.isString()) return false;
    out.push_back(e.AsString());
  }
  return true;
}

bool IsPoint(const JsonValue& p) {
  // The array and size tests must come first, because the element reads after them index 0 to 2.
  return p.isArray() && p.size() == 3 && p.elements()[0].isNumber() && p.elements()[1].isNumber() &&
         p.elements()[2].isNumber();
}

// Call it only on a value that IsPoint has accepted; it indexes three elements without looking.
Vec3 PointOf(const JsonValue& p) {
  return {static_cast<float>(p.elements()[0].AsNumber()), static_cast<float>(p.elements()[1].AsNumber()),
          static_cast<float>(p.elements()[2].AsNumber())};
}

// A true/false member, if present; false with a message when it is something else.
bool ReadBool(const JsonValue& step, const char* key, bool& out, std::string& error) {
  const JsonValue* v = step.Find(key);
  // An absent member is a success that leaves out untouched, so the default already in the step
  // stays.
  if (!v) return true;
  if (!v->isBool()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = v->AsBool();
  return true;
}

// An absent member keeps the default in out. Negative numbers are refused either way; positive
// decides about zero, so 0 passes for "stay" and "wait" but not for "within" or "timeout".
bool ReadNumber(const JsonValue& step, const char* key, float& out, std::string& error, bool positive) {
  const JsonValue* v = step.Find(key);
  if (!v) return true;
  if (!v->isNumber() || (positive && v->AsNumber() <= 0) || v->AsNumber() < 0) {
    error = std::string("\"") + key + "\" must be a number" + (positive ? " above 0" : " 0 or more");
    return false;
  }
  out = static_cast<float>(v->AsNumber());
  return true;
}

// Settles the kind first, then refuses unknown members, reads the options shared by all kinds, and
// last the members of that kind. The step must arrive freshly constructed, since absent members
// leave its fields as they are.
bool ParseStep(const JsonValue& json, WalkthroughStep& step, std::string& error) {
  if (!json.isObject()) {
    error = "a step must be an object such as {\"go\": \"Door1\"}";
    return false;
  }
  step.text = json.Dump();
  // The position in this list is cast straight to WalkthroughStep::Kind, so the order must match
  // the enum. The loop's bound of 10 and the indices 5 ("until") and 8 ("stun") below depend on it
  // too.
  static const char* kKinds[] = {"go", "tap", "press", "wait", "expect", "until", "code", "key", "stun", "hide"};
  int found = 0;
  for (int k = 0; k < 10; ++k)
    if (json.Find(kKinds[k])) {
      // For {"tap": ..., "until": ...}, index 1 sets Tap and found to 1, then index 5 is skipped
      // here and found stays 1. With "press" instead, "until" counts as a second kind, found
      // reaches 2 and the step is refused.
      if (k == 5 && found == 1 &&
          (step.kind == WalkthroughStep::Kind::Tap || step.kind == WalkthroughStep::Kind::Go ||
           step.kind == WalkthroughStep::Kind::Stun))
        continue;  // the tap's, the walk's or the shot's own check
      // In {"stun": ..., "until": ...} the loop has met "until" at index 5 and counted it as the
      // kind. The kind is replaced without raising found, which stays 1.
      if (k == 8 && json.Find("until") && found == 1) {
        step.kind = WalkthroughStep::Kind::Stun;  // "until" came first in the list of kinds
        continue;
      }
      step.kind = static_cast<WalkthroughStep::Kind>(k);
      ++found;
    }
  if (found != 1) {
    error = "a step needs exactly one of \"go\", \"tap\", \"press\", \"wait\", \"expect\", \"until\", \"code\", "
            "\"key\", \"stun\", \"hide\"";
    return false;
  }
  // A misspelt option is refused instead of being silently ignored, so a new member must be added
  // here as well as read below. The list is the same for all kinds: "tries" on a "wait" step is
  // accepted but not read. "note" is read nowhere in this parser and survives just in step.text.
  static const char* kOptions[] = {"go",     "tap",   "press",   "wait",  "expect", "until", "code",
                                   "within", "reach", "timeout", "tries", "note",   "keys",
                                   "straight", "key",   "if",      "dismiss", "checkpoint", "optional",
                                   "quiet", "stun", "hide", "stay", "mode", "clear", "dash", "gone", "refuge", "shelter", "upstairs", "indoors"};
  for (const auto& [key, value] : json.members()) {
    bool known = false;
    for (const char* o : kOptions) known = known || key == o;
    if (!known) {
      error = "unknown member \"" + key + "\"";
      return false;
    }
  }
  if (!ReadBool(json, "optional", step.optional, error)) return false;
  if (!ReadNumber(json, "quiet", step.quiet, error, true)) return false;
  if (!ReadNumber(json, "clear", step.clear, error, true)) return false;
  if (!ReadNumber(json, "gone", step.gone, error, true)) return false;
  if (const JsonValue* mode = json.Find("mode")) {
    static const char* kModes[] = {"ghost", "classic", "hard", "easy"};  // GameMode's numbers 0..3
    // A value that is not a string skips the loop and falls into the error below, as an unknown
    // name does. That test needs step.mode to start out negative. "hard" gives 2.
    for (int m = 0; m < 4 && mode->isString(); ++m)
      if (mode->AsString() == kModes[m]) step.mode = m;
    if (step.mode < 0) {
      error = "\"mode\" must be \"ghost\", \"classic\", \"hard\" or \"easy\"";
      return false;
    }
  }
  if (!ReadBool(json, "dash", step.dash, error)) return false;
  if (!ReadNumber(json, "upstairs", step.upstairs, error, true)) return false;
  if (!ReadNumber(json, "indoors", step.indoors, error, true)) return false;
  if (const JsonValue* shelter = json.Find("shelter")) {
    std::vector<const JsonValue*> points;
    // The single point must be tried first, because a list of points is an array too. [1, 2, 3] is
    // one point; taken as a list, it would yield three bare numbers and be refused.
    if (IsPoint(*shelter)) points.push_back(shelter);
    else if (shelter->isArray())
      for (const JsonValue& p : shelter->elements()) points.push_back(&p);
    for (const JsonValue* p : points) {
      if (!IsPoint(*p)) {
        error = "\"shelter\" needs a point [x, y, z] or a list of points";
        return false;
      }
      step.shelters.push_back(PointOf(*p));
    }
    // Catches both an empty list and a value that is neither a point nor an array, since neither
    // put anything into points.
    if (step.shelters.empty()) {
      error = "\"shelter\" needs a point [x, y, z] or a list of points";
      return false;
    }
  }
  if (!ReadBool(json, "refuge", step.refuge, error)) return false;
  if (!ReadBool(json, "checkpoint", step.checkpoint, error)) return false;
  if (const JsonValue* dismiss = json.Find("dismiss")) {
    // Needs the kind settled above. A "tap", "go" or "stun" step that carries its own "until" is
    // not of kind Until, so it cannot have "dismiss".
    if (step.kind != WalkthroughStep::Kind::Until || !dismiss->isString() || dismiss->AsString().empty()) {
      error = "\"dismiss\" belongs to an \"until\" step and names a button";
      return false;
    }
    step.dismiss = dismiss->AsString();
  }
  if (const JsonValue* condition = json.Find("if")) {
    // Validated at load time, so a wrong key stops the route here and not halfway through a run.
    if (!ValidWalkthroughCheck(*condition, error)) {
      error = "\"if\": " + error;
      return false;
    }
    step.condition = *condition;
  }
  using K = WalkthroughStep::Kind;
  // Each case dereferences Find for its own member without a test, which holds because the kind
  // was chosen by finding that member. Defaults are set before the JSON is read over them.
  switch (step.kind) {
    case K::Hide: {
      const JsonValue& name = *json.Find("hide");
      if (!name.isString() || name.AsString().empty()) {
        error = "\"hide\" needs the wardrobe's object name";
        return false;
      }
      step.target = name.AsString();
      // Ten seconds unless "stay" says otherwise; a stay of 0 is accepted.
      step.seconds = 10.0f;
      step.timeout = 300.0f;
      if (!ReadNumber(json, "stay", step.seconds, error, false)) return false;
      break;
    }
    case K::Stun: {
      const JsonValue& name = *json.Find("stun");
      if (!name.isString() || name.AsString().empty()) {
        error = "\"stun\" needs the opponent's object name";
        return false;
      }
      step.target = name.AsString();
      step.within = 9.0f;
      step.timeout = 300.0f;
      if (!ReadNumber(json, "within", step.within, error, true)) return false;
      // Just stored here; the validation after the switch covers the checks of all kinds.
      if (const JsonValue* until = json.Find("until")) step.check = *until;
      break;
    }
    case K::Key: {
      const JsonValue& key = *json.Find("key");
      // StepKey looks the same name up again on each call and does not test for None, so an
      // unknown name has to be refused here.
      if (!key.isString() || engine::KeyFromName(key.AsString()) == engine::Key::None) {
        error = "\"key\" needs a key name such as \"Escape\", \"Enter\" or \"Down\"";
        return false;
      }
      step.target = key.AsString();
      step.timeout = 10.0f;
      break;
    }
    case K::Go: {
      const JsonValue& go = *json.Find("go");
      if (go.isString() && !go.AsString().empty()) {
        step.target = go.AsString();
        // An object gets a wider arrival distance than a bare point, 1.5 against 0.5; "within"
        // replaces either.
        step.within = 1.5f;
      } else if (IsPoint(go)) {
        step.point = PointOf(go);
        step.within = 0.5f;
      } else {
        error = "\"go\" needs an object name or a point [x, y, z]";
        return false;
      }
      step.timeout = 120.0f;
      if (!ReadNumber(json, "within", step.within, error, true)) return false;
      if (!ReadBool(json, "straight", step.straight, error)) return false;
      if (const JsonValue* until = json.Find("until")) step.check = *until;
      break;
    }
    case K::Tap:
    case K::Press: {
      const JsonValue& name = *json.Find(step.kind == K::Tap ? "tap" : "press");
      if (!name.isString() || name.AsString().empty()) {
        error = std::string("\"") + (step.kind == K::Tap ? "tap" : "press") + "\" needs an object name";
        return false;
      }
      step.target = name.AsString();
      step.timeout = 120.0f;
      // Press shares the name and timeout with Tap but takes none of the options below.
      if (step.kind == K::Tap) {
        if (!ReadNumber(json, "reach", step.reach, error, true)) return false;
        if (const JsonValue* until = json.Find("until")) step.check = *until;
        if (const JsonValue* tries = json.Find("tries")) {
          if (!tries->isNumber() || tries->AsNumber() < 1) {
            error = "\"tries\" must be a whole number 1 or more";
            return false;
          }
          step.tries = static_cast<int>(tries->AsNumber());
        }
      }
      break;
    }
    case K::Code: {
      const JsonValue& note = *json.Find("code");
      const JsonValue* keys = json.Find("keys");
      // The order matters: keys is tested for null before it is dereferenced.
      if (!note.isString() || note.AsString().empty() || !keys || !keys->isString() || keys->AsString().empty()) {
        error = "\"code\" needs the note's object name and \"keys\" the key objects' name prefix";
        return false;
      }
      step.target = note.AsString();
      step.keys = keys->AsString();
      if (!ReadNumber(json, "reach", step.reach, error, true)) return false;
      break;
    }
    case K::Wait:
      if (!ReadNumber(json, "wait", step.seconds, error, false)) return false;
      break;
    case K::Expect:
      step.check = *json.Find("expect");
      break;
    case K::Until:
      step.check = *json.Find("until");
      // Replaces the default timeout for this kind; "expect" and "wait" set none and keep the one
      // the step was constructed with.
      step.timeout = 60.0f;
      break;
  }
  // Must follow the switch, or the default of the kind would overwrite the route's own "timeout".
  if (!ReadNumber(json, "timeout", step.timeout, error, true)) return false;
  // A null check means the step has none.
  if (!step.check.isNull() && !ValidWalkthroughCheck(step.check, error)) return false;
  return true;
}

// The player can walk up to `o` from where he stands: a whole path on the
// navigation mesh to the ground under it (an item on the hay loft, which
// only the ladder reaches, is not).
bool WalksTo(engine::World& world, const engine::GameObject& o) {
  constexpr float kNear = 1.5f;  // the path ends this near it, across the ground
  engine::GameObject* player = world.Find("FPSController");
  auto* nav = world.FindSystem<engine::NavigationSystem>();
  // With no player or no navigation system nothing counts as reachable, so an "unreachable" check
  // on an object that exists then holds.
  if (!player || !nav) return false;
  std::vector<Vec3> corners;
  bool partial = false;
  const Vec3 at = o.transform().position();
  // A partial path stops short of the goal, so it counts as no path at all.
  if (!nav->CalculatePath(player->transform().position(), at, corners, &partial) || partial || corners.empty())
    return false;
  const Vec3 end = corners.back();
  // Distance across the ground and height are judged apart. For an item 3 m above the floor the
  // path may end right beneath it, at ground distance 0, yet the height difference of 3 exceeds
  // 1.5 and the item is out of reach.
  return Vec3{end.x - at.x, 0.0f, end.z - at.z}.Length() < kNear && std::fabs(end.y - at.y) < 1.5f;
}

}  // namespace

// Tests keys and value types without touching the world: an object name that matches nothing still
// passes. A new key needs a branch here and one in WalkthroughCheckHolds.
bool ValidWalkthroughCheck(const JsonValue& check, std::string& error) {
  // An empty object is refused because it would hold at any time, having nothing to fail.
  if (!check.isObject() || check.size() == 0) {
    error = "a check must be an object such as {\"SelectObject\": \"Axe\"}";
    return false;
  }
  std::vector<std::string> names;
  for (const auto& [key, value] : check.members()) {
    if (key == "scene") {
      if (!value.isString()) {
        error = "\"scene\" needs a scene name";
        return false;
      }
    } else if (key == "active" || key == "inactive" || key == "open" || key == "closed" || key == "reachable" ||
               key == "unreachable") {
      if (!Names(value, names)) {
        error = "\"" + key + "\" needs an object name or a list of names";
        return false;
      }
    } else if (key == "stunned") {
      if (!Names(value, names)) {
        error = "\"stunned\" needs an opponent's name or a list of names";
        return false;
      }
    } else if (key == "above" || key == "below") {
      if (!value.isNumber()) {
        error = "\"" + key + "\" needs a height in metres";
        return false;
      }
    } else if (StateFields().count(key)) {
      // The type is not compared with the field's. {"Ammo": "3"} passes here, but SameValue then
      // finds a number against text and the check does not hold.
      if (!value.isNumber() && !value.isString() && !value.isBool()) {
        error = "\"" + key + "\" needs a number, text or true/false";
        return false;
      }
    } else {
      // This refusal matters because WalkthroughCheckHolds has no branch for an unknown key and
      // would pass over it as if it held.
      error = "the check names \"" + key + "\", which is neither a field of the global state record nor "
              "\"scene\", \"active\", \"inactive\", \"open\", \"closed\", \"reachable\", \"unreachable\", "
              "\"stunned\", \"above\" or \"below\"";
      return false;
    }
  }
  return true;
}

// All members must hold together. The first that does not ends the loop with its reason in why; on
// success why is left as it was.
bool WalkthroughCheckHolds(engine::World& world, const JsonValue& check, std::string& why) {
  std::vector<std::string> names;
  for (const auto& [key, expected] : check.members()) {
    if (key == "scene") {
      if (world.activeSceneName() != expected.AsString()) {
        why = "the scene is \"" + world.activeSceneName() + "\", expected \"" + expected.AsString() + "\"";
        return false;
      }
    } else if (key == "active" || key == "inactive") {
      Names(expected, names);
      for (const auto& n : names) {
        bool active = world.Find(n) != nullptr;
        // One comparison serves both keys. For "inactive" the right side is false, so an object
        // that is found gives true against false and the check fails.
        if (active != (key == "active")) {
          why = "\"" + n + "\" is " + (active ? "active" : "not active");
          return false;
        }
      }
    } else if (key == "open" || key == "closed") {
      Names(expected, names);
      for (const auto& n : names) {
        engine::GameObject* o = world.Find(n);
        const DoorBase* door = o ? o->GetComponent<DoorBase>() : nullptr;
        // A missing object or one without a DoorBase fails "closed" as well as "open", so a
        // misspelt name cannot pass as a closed door.
        if (!door || door->Open != (key == "open")) {
          why = "\"" + n + "\" is " + (!o ? "not active" : !door ? "no door" : door->Open ? "open" : "closed");
          return false;
        }
      }
    } else if (key == "reachable" || key == "unreachable") {
      Names(expected, names);
      for (const auto& n : names) {
        engine::GameObject* o = world.Find(n);
        // Fails for "unreachable" too: an object that is not there does not count as out of reach.
        if (!o) {
          why = "\"" + n + "\" is not active";
          return false;
        }
        if (WalksTo(world, *o) != (key == "reachable")) {
          why = "\"" + n + "\" is " + (key == "reachable" ? "out of the player's walk" : "within the player's walk");
          return false;
        }
      }
    } else if (key == "stunned") {
      Names(expected, names);
      for (const auto& n : names) {
        engine::GameObject* o = world.Find(n);
        const Opponent* opponent = o ? o->GetComponent<Opponent>() : nullptr;
        if (!opponent || opponent->State != Opponent::kStunned) {
          why = "\"" + n + "\" is " + (!o ? "not active" : !opponent ? "no opponent" : "not stunned");
          return false;
        }
      }
    } else if (key == "above" || key == "below") {
      engine::GameObject* player = world.Find("FPSController");
      // The 0 is a filler for a missing player; the test below fails both keys in that case.
      const float y = player ? player->transform().position().y : 0.0f;
      // Strictly greater, so a player exactly at the height counts as below: at 1.5, "below": 1.5
      // holds and "above": 1.5 does not.
      const bool above = y > static_cast<float>(expected.AsNumber());
      if (!player || above != (key == "above")) {
        // The height is cut to five characters for the message, so 12.345678 shows as 12.34.
        why = !player ? "there is no active player \"FPSController\""
                      : "the player is at height " + std::to_string(y).substr(0, 5) + ", not " + key + " " +
                            expected.Dump();
        return false;
      }
    } else if (auto it = StateFields().find(key); it != StateFields().end()) {
      // Calls the getter now, so the comparison sees the field's value at this moment.
      JsonValue actual = it->second();
      if (!SameValue(actual, expected)) {
        why = key + " is " + actual.Dump() + ", expected " + expected.Dump();
        return false;
      }
    }
  }
  return true;
}

bool WalkthroughRoute::Box::Contains(Vec3 p) const {
  return std::fabs(p.x - at.x) <= size.x * 0.5f && std::fabs(p.y - at.y) <= size.y * 0.5f &&
         std::fabs(p.z - at.z) <= size.z * 0.5f;
}

// Accepts a bare array of steps or an object holding "steps" and the route's options; a bare array
// leaves those options at their defaults. On failure route may be partly filled, so use it only
// after a true return.
bool ParseWalkthroughRoute(const JsonValue& json, const std::string& source, WalkthroughRoute& route,
                           std::string& error) {
  // Clears a reused route, since the lists below are appended to.
  route = {};
  route.source = source;
  const JsonValue* steps = &json;
  if (json.isObject()) {
    // Null when "steps" is absent; the test after this block catches that together with a value of
    // the wrong type.
    steps = json.Find("steps");
    if (const JsonValue* limit = json.Find("timeLimit")) {
      if (!limit->isNumber() || limit->AsNumber() <= 0) {
        error = source + ": \"timeLimit\" must be seconds above 0";
        return false;
      }
      route.timeLimit = limit->AsNumber();
    }
    if (const JsonValue* lookouts = json.Find("lookouts")) {
      if (!lookouts->isArray() || !std::all_of(lookouts->elements().begin(), lookouts->elements().end(), IsPoint)) {
        error = source + ": \"lookouts\" must be a list of points [x, y, z]";
        return false;
      }
      for (const JsonValue& p : lookouts->elements()) route.lookouts.push_back(PointOf(p));
    }
    if (const JsonValue* boxes = json.Find("keepOff")) {
      // Proves that both members exist and are points, which the unguarded dereferences in the
      // loop below depend on.
      const auto box = [](const JsonValue& b) {
        return b.isObject() && b.Find("at") && IsPoint(*b.Find("at")) && b.Find("size") && IsPoint(*b.Find("size"));
      };
      if (!boxes->isArray() || !std::all_of(boxes->elements().begin(), boxes->elements().end(), box)) {
        error = source + ": \"keepOff\" must be a list of boxes {\"at\": [x, y, z], \"size\": [x, y, z]}";
        return false;
      }
      for (const JsonValue& b : boxes->elements()) route.keepOff.push_back({PointOf(*b.Find("at")), PointOf(*b.Find("size"))});
    }
  }
  if (!steps || !steps->isArray()) {
    error = source + ": expected an array of steps, or an object with \"steps\": [...]";
    return false;
  }
  for (size_t i = 0; i < steps->elements().size(); ++i) {
    // A new step each round, so no option or check carries over from the one before.
    WalkthroughStep step;
    std::string why;
    if (!ParseStep(steps->elements()[i], step, why)) {
      // Steps are counted from 1 in messages: a fault in element 0 is reported as step 1.
      error = source + ": step " + std::to_string(i + 1) + ": " + why;
      return false;
    }
    route.steps.push_back(std::move(step));
  }
  return true;
}

// The path doubles as the source named in error messages. If the file cannot be read, route keeps
// its previous contents, as the reset happens in ParseWalkthroughRoute.
bool LoadWalkthroughRoute(const std::string& path, WalkthroughRoute& route, std::string& error) {
  JsonValue json;
  if (!engine::ReadJsonFile(path, json, error)) return false;
  return ParseWalkthroughRoute(json, path, route, error);
}

}  // namespace game
