/*
 * Keeps what the player's hand shows in line with the global SelectObject, and puts the item down
 * in the world when that name changes. Each frame DetectChange picks the item to handle, then
 * HandleItem shows it, applies its special rule, and either puts it away as used up or drops it.
 * The row number in Items() ties together an item's data, hand model and world copy.
 * SelectObjectOld and ActionDropDown carry a change from detection to the drop, so the steps in
 * Update have to keep their order.
 */
#include "game/player/MeHuman.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {

using V = VariblesGlobal;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The pose switches that SetAnimate clears; a pose used in Items() but absent here would stay on
// after the next change.
constexpr const char* kPoses[] = {"pistol", "keypos", "sawpos", "wood"};

}  // namespace

// One row per item: the name SelectObject uses, the model in the hand, the object in the world,
// the pose, the drop offset and the special rule. The row number also indexes handModels and
// worldCopies. kItemCount has to match the rows: too many do not compile, and too few leave empty
// entries that the lookups would read.
const std::array<MeHuman::Item, MeHuman::kItemCount>& MeHuman::Items() {
  static const std::array<Item, kItemCount> items = {{
      {"Axe", "FPS_axe", "gm_axe", "sawpos", {0.6f, 0, 0}, Special::None},
      {"Code", "FPS_tabcode", "gm_tabcode", "keypos", {0, 0, 0}, Special::Code},
      {"Crowbar", "FPS_crowbar", "gm_crowbar", "sawpos", {0.6f, 0, 0.3f}, Special::None},
      {"KeyDark", "FPS_keyDark", "gm_KeyDark", "keypos", {0, 0, 0}, Special::None},
      {"KeyGreen", "FPS_keyGreen", "gm_KeyGreen", "keypos", {0, 0, 0}, Special::None},
      {"KeyRed", "FPS_keyRed", "gm_KeyRed", "keypos", {0, 0, 0}, Special::None},
      {"Knife", "FPS_knife", "gm_knife", "sawpos", {0.1f, 0, 0}, Special::None},
      {"Kusachki", "FPS_kusachki", "gm_kusachki", "sawpos", {0.3f, 0, 0}, Special::None},
      {"Molotok", "FPS_molotok", "gm_molotok", "sawpos", {0, 0, 0}, Special::None},
      {"Pistol", "FPS_pistol", "gm_Pistol", "pistol", {0, 0, 0}, Special::Pistol},
      {"Saw", "FPS_saw", "gm_Saw", "sawpos", {0, 0, -0.3f}, Special::None},
      {"Screwdriver", "FPS_screwdriver", "gm_screwdriver", "sawpos", {0, 0, -0.1f}, Special::None},
      {"Wood", "FPS_wood", "gm_wood", "wood", {0.2f, 0.24f, -1.5f}, Special::Wood},
      {"canoePaddle", "FPS_canoe_paddle", "gm_canoe_paddle", "sawpos", {0, 0, 0}, Special::None},
      {"jerrycan", "FPS_jerrycan", "gm_jerrycan", "wood", {0, 0, 0}, Special::Jerrycan},
      {"keycar", "FPS_keycar", "gm_keycar", "keypos", {0, 0, 0}, Special::None},
      {"map", "FPS_map", "gm_map", "wood", {0, 0, 0}, Special::None},
      {"meat", "FPS_meat", "gm_meat", "wood", {0, 0, 0}, Special::Meat},
      {"wheel1", "FPS_wheel", "gm_wheel1", "wood", {0, 0, 0}, Special::Wheel1},
      {"wheel2", "FPS_wheel", "gm_wheel2", "wood", {0, 0, 0}, Special::Wheel2},
      {"wrench01", "FPS_wrench01", "gm_wrench01", "sawpos", {0.1f, 0, 0}, Special::None},
  }};
  return items;
}

// Exact and case-sensitive. An empty or unknown name gives -1, which Update treats as an empty
// hand.
int MeHuman::IndexOf(std::string_view handName) {
  const auto& items = Items();
  for (int i = 0; i < kItemCount; ++i)
    if (handName == items[static_cast<size_t>(i)].handName) return i;
  return -1;
}

engine::Animator* MeHuman::animator() const {
  return MyHand ? MyHand->GetComponent<engine::Animator>() : nullptr;
}

void MeHuman::SetAnimate(const std::string& AnimT) {
  // HandleItem calls this every frame, so an unchanged pose returns at once. Clearing AnimT2
  // elsewhere forces the next call to set the pose again.
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  engine::Animator* anim = animator();
  if (!anim) return;
  // Clearing every pose first leaves just one of them on.
  for (const char* pose : kPoses) anim->SetBool(pose, false);
  anim->SetBool(AnimT, true);
}

// ---- entering the scene --------------------------------------------------------

void MeHuman::Start() {
  FPSimpulse = Find("FPSimpulse");
  Player = Find("FPSController");
  MyHand = Find("FPSHand2");
  FindHandModels();
  SetShown(MyHand, false);
  for (const auto& model : handModels) SetShown(model, false);
  FindWorldCopies();
  SetAnimate("pistol");
  FindInterface();
}

// Both wheels share one model; it is looked up once, for the first of them.
void MeHuman::FindHandModels() {
  const auto& items = Items();
  for (size_t i = 0; i < items.size(); ++i) {
    size_t first = 0;
    while (std::string_view(items[first].handModel) != items[i].handModel) ++first;
    if (first < i) {
      handModels[i] = handModels[first];
      continue;
    }
    handModels[i] = Find(items[i].handModel);
    // Only a warning: SetShown skips an empty reference, so the item works without a visible
    // model.
    if (!handModels[i]) engine::Log::Warn(std::string("MeHuman: no hand model \"") + items[i].handModel + "\"");
  }
}

void MeHuman::FindWorldCopies() {
  const auto& items = Items();
  // A copy may be absent; DropItem then just empties the hand.
  for (size_t i = 0; i < items.size(); ++i) worldCopies[i] = Find(items[i].worldCopy);
}

void MeHuman::FindInterface() {
  IcoShoot = Find("IcoShoot");
  SetShown(IcoShoot, false);
  IcoDropDown = Find("IcoDropDown");
  SetShown(IcoDropDown, false);
  IcoBullet = Find("IcoBullet");
  SetShown(IcoBullet, false);
  CanvasBlood = Find("CanvasBlood");
  SetShown(CanvasBlood, false);
  // Not hidden here, because ShowOverlays sets its visibility every frame.
  icoDownUp = Find("icoDownUp");
}

// ---- every frame -------------------------------------------------------------------

void MeHuman::Update() {
  ShowOverlays();
  CountDownDrink();
  DetectChange();
  // On the frame of a change this is still the old item, so that it can be dropped by its own row;
  // the new one appears a frame later.
  const int index = IndexOf(TMP_selectObject);
  if (index < 0)
    HandleEmptyHand();
  else
    HandleItem(index);
}

void MeHuman::ShowOverlays() {
  SetShown(CanvasBlood, V::tCanvasBlood == 1);
  SetShown(icoDownUp, V::tCanvasUpDown == 0);
}

void MeHuman::CountDownDrink() {
  if (V::BankaEnergyTime <= 0.0f) return;
  V::BankaEnergyTime -= deltaTime();
  V::EnergySpeed = 2.0f;
  // The bonus ends two seconds before the timer: a 60 s can speeds the player up for about 58 s,
  // while the button stays locked until zero.
  if (V::BankaEnergyTime <= 2.0f) V::EnergySpeed = 0.0f;
}

void MeHuman::DetectChange() {
  if (V::SelectObjectOld == V::SelectObject) {
    TMP_selectObject = V::SelectObject;
    return;
  }
  // Silent when the hand was empty before, as nothing is put down.
  if (!V::SelectObjectOld.empty()) CreateSound("Sound/SoundPut");
  // Going from "Axe" to "Saw", this frame handles "Axe" with the request at 2 and drops it, which
  // resets the request to 0. On the next frame both names are "Saw" and it is shown.
  TMP_selectObject = V::SelectObjectOld;
  V::ActionDropDown = 2;
  V::SelectObjectOld = V::SelectObject;
}

void MeHuman::HandleEmptyHand() {
  SetShown(MyHand, false);
  SetShown(IcoDropDown, false);
  // Also cancels the request DetectChange raises on a pick-up into an empty hand; left at 2, it
  // would drop the new item on the next frame.
  V::ActionDropDown = 0;
  AnimT2.clear();
}

void MeHuman::HandleItem(int index) {
  const Item& item = Items()[static_cast<size_t>(index)];
  SetShown(IcoDropDown, true);
  SetShown(MyHand, true);
  SetShown(handModels[static_cast<size_t>(index)], true);
  SetAnimate(item.pose);
  // Has to run before the drop: it moves the meat home, which DropItem then reads as the fallback
  // place, and it shows the pistol's buttons, which DropItem hides again.
  ApplySpecialRule(index);
  // Tested before the drop request. Putting an item away clears SelectObject, which DetectChange
  // takes for a change and turns into a request on the next frame; this test then stops the used
  // item from being set down in the world.
  if (UsedUp(index)) {
    PutUsedUpItemAway(index);
    return;
  }
  if (V::ActionDropDown < 1) return;
  DropItem(index);
}

void MeHuman::ApplySpecialRule(int index) {
  const Item& item = Items()[static_cast<size_t>(index)];
  auto& copy = worldCopies[static_cast<size_t>(index)];
  switch (item.special) {
    case Special::Code: {
      engine::GameObject* note = Find("FPS_textcode");
      // Written every frame while the note is held, so it follows the current code.
      if (auto* label = note ? note->GetComponent<engine::TextMesh>() : nullptr) label->text = V::CODEnumberGenerate;
      break;
    }
    case Special::Pistol: {
      SetShown(IcoShoot, true);
      SetShown(IcoBullet, true);
      engine::GameObject* counter = Find("IcoBulletText");
      if (auto* text = counter ? counter->GetComponent<engine::Text>() : nullptr)
        text->SetText(std::to_string(V::Ammo));
      break;
    }
    case Special::Wood:
      // Looked up again while missing, as the plank's world copy may turn up after Start.
      if (!copy) copy = Find(item.worldCopy);
      SetShown(copy, false);
      break;
    case Special::Meat:
      if (copy) {
        copy->SetActive(false);
        copy->transform().SetPosition(V::game2_meatCoor);
      }
      break;
    default:
      break;
  }
}

// Judges use by its traces in the world, such as a mounted wheel or a non-zero carBenzin, so
// whatever uses the item need not tell the hand.
bool MeHuman::UsedUp(int index) const {
  switch (Items()[static_cast<size_t>(index)].special) {
    case Special::Wood:
      return Find("set_wood") != nullptr;
    case Special::Jerrycan:
      return V::carBenzin != 0;
    case Special::Wheel1:
      return Find("NormalCar1_FrontLeftWheel") != nullptr;
    case Special::Wheel2:
      return Find("NormalCar1_FrontRightWheel") != nullptr;
    default:
      return false;
  }
}

// The item went into a machine: the hand empties and the world copy stays hidden.
void MeHuman::PutUsedUpItemAway(int index) {
  SetShown(IcoDropDown, false);
  V::ActionDropDown = 0;
  SetShown(MyHand, false);
  SetShown(handModels[static_cast<size_t>(index)], false);
  V::SelectObject.clear();
  AnimT2.clear();
}

void MeHuman::DropItem(int index) {
  const Item& item = Items()[static_cast<size_t>(index)];
  SetShown(IcoDropDown, false);
  if (item.special == Special::Pistol) {
    SetShown(IcoBullet, false);
    SetShown(IcoShoot, false);
  }
  V::ActionDropDown = 0;
  SetShown(MyHand, false);
  SetShown(handModels[static_cast<size_t>(index)], false);
  // Without a world copy the hand still empties, but nothing appears on the floor.
  if (auto& copy = worldCopies[static_cast<size_t>(index)]) {
    // a held item's world copy stays hidden where it was picked up (the meat at its home)
    const engine::Vec3 pickedUpAt = copy->transform().position();
    // it settles on the floor below the drop place: left in the air it could hang across the
    // stairs or a doorway at head height and bar the way
    const engine::Vec3 place = DropPoint(item.dropOffset, *copy);
    float floor = 0.0f;
    // With no floor within reach below the drop place, the item goes back to where it was picked
    // up.
    copy->transform().SetPosition(FloorBelow(place, floor) ? engine::Vec3{place.x, floor, place.z} : pickedUpAt);
    copy->SetActive(true);
  }
  // Lets the next item set its pose even if it is the same one.
  AnimT2.clear();
}

// In front of the player at the item's offset, or short of the wall or fence on
// the way there by the item's clearance: an item let go there would land beyond it, out
// of reach for good, or lie against it where the crosshair meets the fence
// first. (The offsets lie along the world's axes: facing a fence, one can point
// into it.)
engine::Vec3 MeHuman::DropPoint(engine::Vec3 offset, const engine::GameObject& copy) {
  const engine::Vec3 body = transform().position();
  const engine::Vec3 ahead = (FPSimpulse ? FPSimpulse->transform().position() : body) + offset;
  constexpr float kOutsideTheHead = 0.35f;  // the ray starts beyond the player's own body
  const engine::Vec3 d = ahead - body;
  const float length = d.Length();
  // Too short a way for the ray to start outside the body, so the place is taken unchecked.
  if (length <= kOutsideTheHead) return ahead;
  const engine::Vec3 dir = d / length;
  const float clearance = Clearance(copy, dir);
  engine::RaycastHit hit;
  // The ray runs past the drop place by the clearance, so a wall just behind it counts as well.
  if (!engine::Physics::Raycast(world(), body + dir * kOutsideTheHead, dir, hit,
                                length - kOutsideTheHead + clearance))
    return ahead;
  // With a clearance of 0.15 and a hit 0.4 along the ray, the wall is 0.75 from the body and the
  // item goes to 0.6. The lower limit of 0 keeps a long item from ending up behind the player.
  const float free = std::max(0.0f, kOutsideTheHead + hit.distance - clearance);
  return body + dir * free;
}

// How far a wall must stay from the middle of the item `copy` going along
// `dir`: half the item's length that way, and a hand's breadth more.
float MeHuman::Clearance(const engine::GameObject& copy, engine::Vec3 dir) {
  constexpr float kHandBreadth = 0.15f;
  float half = 0.0f;
  if (const auto* box = copy.GetComponent<engine::BoxCollider>()) {
    const engine::Quat turn = copy.transform().rotation();
    const engine::Vec3 size = box->size, scale = copy.transform().lossyScale();
    // Adds up how far each half side reaches along dir, whatever the item's rotation. Sides of 2
    // and 0.2 turned 45 degrees to dir, with the third across it, give 0.71 + 0.07 = 0.78. An item
    // without a box gets only the hand's breadth.
    for (const engine::Vec3 side : {engine::Vec3{size.x * scale.x, 0, 0}, engine::Vec3{0, size.y * scale.y, 0},
                                    engine::Vec3{0, 0, size.z * scale.z}})
      half += 0.5f * std::abs(engine::Dot(turn * side, dir));
  }
  return half + kHandBreadth;
}

bool MeHuman::FloorBelow(engine::Vec3 place, float& floorY) const {
  constexpr float kFloorWithin = 2.5f;  // an item this high over the floor is still within reach
  unsigned mask = engine::Layers::kDefaultCastMask;  // the player's capsule is on "Ignore Raycast"
  // Leaves out the head collider, which could otherwise be taken for the floor when the drop place
  // is above it.
  if (const int head = engine::Layers::Find("PlayerHead"); head >= 0) mask &= ~(1u << head);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world(), place, engine::Vec3{0.0f, -1.0f, 0.0f}, hit, kFloorWithin, mask)) return false;
  // Written only on a hit, so the caller uses it only after a true result.
  floorY = hit.point.y;
  return true;
}

void MeHuman::CreateSound(const char* resource) { Instantiate(resource); }

ENGINE_REGISTER_COMPONENT(MeHuman, [](engine::Fields<MeHuman>& f) {
  f.Add("AnimT2", &MeHuman::AnimT2);
  f.NeedsObject("FPSimpulse").NeedsObject("FPSController").NeedsObject("FPSHand2");
  f.NeedsObject("IcoShoot").NeedsObject("IcoDropDown").NeedsObject("IcoBullet");
  f.NeedsObject("CanvasBlood").NeedsObject("icoDownUp");
  f.NeedsResource("Sound/SoundPut");
  // World copies are not declared as needed, since a missing one is tolerated above.
  for (const auto& item : MeHuman::Items()) f.NeedsObject(item.handModel);
});

}  // namespace game
