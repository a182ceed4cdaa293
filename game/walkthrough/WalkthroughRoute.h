#pragma once
// A walkthrough route: the steps a scripted player takes through a level, read
// from a JSON file, and the state checks those steps wait for.
//
// The file is an array of steps, or an object {"steps": [...], "timeLimit": S}
// (S: game seconds the whole route may take, default 1800) with an optional
// "lookouts": [[x, y, z], ...]: the feet of an opponent who keeps watch from a
// place of his own (a chair in the yard), as a player who has met him knows;
// the bot's refuges and its runs to them keep out of sight of those places;
// and an optional "keepOff": [{"at": [x, y, z], "size": [x, y, z]}, ...]: boxes
// the runs keep out of (what a camera on a pole watches). Steps:
//   {"go": "ObjectName"} / {"go": [x, y, z]}   walk there over the navigation
//        mesh; optional "within" (metres, default 1.5 for objects, 0.5 for
//        points), "timeout" (default 120 s) and "straight": true (walk
//        straight at it with the stick, off the navigation mesh: through the
//        duct crouching, onto the ladder, over the edge of the loft hatch;
//        arrival is judged by the distance across the ground), "until" (a
//        check that ends the walk as soon as it holds: walking into a finish
//        that changes the scene)
//   {"tap": "ObjectName"}   walk into reach, turn to face it, tap at the
//        crosshair; optional "reach" (default 2.5), "until" (a check that must
//        hold after the tap, else it is tapped again), "tries" (default 3),
//        "timeout" (default 120 s)
//   {"press": "HudButtonName"}   press and release an interface button
//   {"key": "Escape"}   press and release a keyboard key (names as in content)
//   {"code": "NoteObject", "keys": "KeyPrefix"}   read the digits written on
//        the note (its 3D text, as the player reads it) and tap the keys named
//        KeyPrefix + digit one after the other; optional "reach"
//   {"stun": "OpponentName"}   with the stun gun in hand: wait where it is,
//        turning towards her steps, until she is seen within "within" metres
//        (default 9), aim at her and shoot; "until" (a check that must hold
//        after a shot, else it shoots again), "timeout" (default 300 s)
//   {"hide": "WardrobeName"}   get into the wardrobe and stay inside at least
//        "stay" seconds (default 10), then until nothing has been seen or heard
//        near for a while, as after any hiding; "timeout" (default 300 s)
//   {"wait": seconds}
//   {"expect": {check}}     the check must hold now
//   {"until": {check}, "timeout": s}   wait until the check holds (default 60 s);
//        optional "dismiss": a button pressed whenever it shows meanwhile
//        (the close button of an interstitial ad)
// A check is an object whose members must all hold: a field of the global
// state record ("SelectObject": "Axe", "carKoleso": 2), "scene": name,
// "active": name or [names] (active objects), "inactive": name or [names]
// (no active object of that name), "open": name or [names] (doors that stand
// open), "closed": name or [names] (doors that are shut), "reachable" /
// "unreachable": name or [names] (active objects the player can / cannot walk
// up to from where he stands, by the navigation mesh), "stunned": name or
// [names] (opponents lying stunned, a check the bot never plays by), "above" / "below": metres (the player's height in the world: which
// storey it is on). A tap whose check already holds when the step begins is not made.
// An optional "note" member of any step is carried into messages; an optional
// "if" check makes a step run only when the check holds as the step begins
// (else it is passed over): {"press": "Agree", "if": {"active": "Dialog"}}.
// "mode": "ghost", "classic", "hard" or "easy" writes a step for that mode only:
// in the others it is not there at all (passed over in no time, so the route
// plays there exactly as without it).
// The bot's clock is real time, so a route goes on while the game is paused.
// "checkpoint": true marks a step the route is taken up again from after a
// catch (the player back at the spawn point, the hand empty): the bot goes
// back to the last checkpoint at or before the step it was at. "optional": true
// lets the route go on when the step cannot be done (an item that lies
// elsewhere). "quiet": metres holds a step back while an opponent is seen or
// heard nearer than that (before a way with no turning back: down the stairs,
// through the duct); after a minute it goes ahead anyway. "clear": metres holds
// a step back while an opponent was seen or heard that near a moment ago (her
// steps fall silent while she searches): before leaving a safe place.
// "gone": seconds, where a catch ends the run: the step waits to begin (a
// "hide" step stays hidden) until her steps, last heard out of doors going
// away, faded out of earshot at most that long ago (she went out into the
// yard, and the house is free for the while she takes to come back); with
// nobody seen or heard meanwhile.
// "refuge": true, where a catch ends the run: the step leads into a place she
// cannot come (through the duct): it does not wait for her to pass, and steps
// heard coming do not turn the bot away from it.
// "shelter": [x, y, z] or a list of them, where a catch ends the run: out of
// doors on this step, the bot goes to the nearest (a place her ways out of
// doors do not look at) as soon as
// she is seen or heard out of doors too, or her steps come near, and waits
// until they sound in
// the house again (or nothing is heard for a long while).
// "upstairs": seconds, where a catch ends the run: the step waits to begin
// until her steps were heard on a storey above at most that long ago, and
// none on the bot's own.
// "indoors": seconds, where a catch ends the run: the step waits to begin (a
// "hide" step stays hidden) until her steps were heard in the house (under its
// roof) at most that long ago, with nobody seen or heard out of doors meanwhile.
// "dash": true is the last run for the way out: an opponent sensed behind the
// bot (farther from where the step goes than the bot is) does not turn it away.

#include <string>
#include <vector>

#include "engine/core/JsonDocument.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

struct WalkthroughStep {
  enum class Kind { Go, Tap, Press, Wait, Expect, Until, Code, Key, Stun, Hide };
  Kind kind = Kind::Wait;
  std::string target;          // object or button name (empty for a point)
  std::string keys;            // code: the key objects' name prefix
  std::string dismiss;         // until: a button to press whenever it shows
  engine::Vec3 point{};        // go to a point
  float within = 0.0f;         // go: arrival distance
  float reach = 2.5f;          // tap: stand at most this far from the object
  float seconds = 0.0f;        // wait; hide: the least time inside
  float timeout = 0.0f;        // go, tap, until
  float quiet = 0.0f;          // wait to begin while an opponent is sensed this near (0: never)
  float clear = 0.0f;          // wait to begin while an opponent was sensed this near a moment ago (0: never)
  float gone = 0.0f;           // wait to begin (hide: stay hidden) until she went out of the house this recently (0: never)
  int tries = 3;               // tap
  bool straight = false;       // go: straight at the point, not along a path
  engine::JsonValue check;     // expect, until, tap's and go's "until" (null: none)
  engine::JsonValue condition; // "if": the step runs only when this holds (null: always)
  std::string text;            // the step as written, for messages
  bool optional = false;       // when it fails, the bot goes on without it
  bool byBot = false;          // put in by the bot itself (a door on its way), not the route
  bool fromCode = false;       // a key tap a "code" step put in (typed again from the start after a catch)
  bool checkpoint = false;     // after a catch the route is taken up again from the last of these
  bool dash = false;           // an opponent behind does not turn the bot away
  bool refuge = false;         // hard: the step leads into a place she cannot come; nothing holds it back
  std::vector<engine::Vec3> shelters;  // hard, out of doors: where to wait while she is out of doors too (the nearest)
  float upstairs = 0.0f;       // hard: wait to begin until she was heard on the storey above this recently (0: never)
  float indoors = 0.0f;        // hard: wait to begin until she was heard in the house this recently, nobody out of doors
  int mode = -1;               // "mode": the step is there only in this game mode (GameMode's number; -1: in all)
};

struct WalkthroughRoute {
  std::vector<WalkthroughStep> steps;
  double timeLimit = 1800.0;
  std::vector<engine::Vec3> lookouts;  // where an opponent sits and watches
  struct Box {
    engine::Vec3 at{}, size{};
    bool Contains(engine::Vec3 p) const;
  };
  std::vector<Box> keepOff;  // where a camera gives the player away
  std::string source;  // file name, for messages
};

// Reads a route file. False with a message naming the file and the step.
bool LoadWalkthroughRoute(const std::string& path, WalkthroughRoute& route, std::string& error);
// Builds a route from parsed JSON (`source` names it in messages).
bool ParseWalkthroughRoute(const engine::JsonValue& json, const std::string& source, WalkthroughRoute& route,
                           std::string& error);

// True when every member of `check` holds in `world`; otherwise false with the
// first that does not in `why` ("SelectObject is \"\", expected \"Axe\"").
bool WalkthroughCheckHolds(engine::World& world, const engine::JsonValue& check, std::string& why);
// False with a message when `check` names something no check knows.
bool ValidWalkthroughCheck(const engine::JsonValue& check, std::string& error);

}  // namespace game
