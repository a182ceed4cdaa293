#pragma once
// The player's hand: shows the one carried item (VariblesGlobal::SelectObject)
// with its hand model and pose, offers the drop button (and for the stun gun
// the shoot button and the charge counter), and puts an item that is let go
// back into the world in front of the player. It also shows the blood overlay
// and the stand/crouch buttons by their global flags and counts down the
// energy drink.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class MeHuman : public engine::Behaviour {
 public:
  // One carried item: its hand name, hand model, world copy, pose and where
  // it lands when let go (added to the drop point, world axes).
  enum class Special { None, Code, Pistol, Wood, Meat, Jerrycan, Wheel1, Wheel2 };
  struct Item {
    const char* handName;
    const char* handModel;
    const char* worldCopy;
    const char* pose;
    engine::Vec3 dropOffset;
    Special special;
  };
  static constexpr int kItemCount = 21;
  static const std::array<Item, kItemCount>& Items();
  // Index of a hand name in Items(), -1 for the empty hand or an unknown name.
  static int IndexOf(std::string_view handName);

  // Scene objects found at entry.
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> MyHand;
  engine::Ref<engine::GameObject> FPSimpulse;
  engine::Ref<engine::GameObject> IcoShoot;
  engine::Ref<engine::GameObject> IcoDropDown;
  engine::Ref<engine::GameObject> IcoBullet;
  engine::Ref<engine::GameObject> CanvasBlood;
  engine::Ref<engine::GameObject> icoDownUp;
  // Per item of Items(): the hand model (both wheels share one) and the world copy.
  std::array<engine::Ref<engine::GameObject>, kItemCount> handModels;
  std::array<engine::Ref<engine::GameObject>, kItemCount> worldCopies;

  std::string AnimT2;            // pose set last; empty forces the next one
  std::string TMP_selectObject;  // the item handled this frame

  // Applies a pose of the hand animator unless it is the one set last.
  void SetAnimate(const std::string& AnimT);

  void Start() override;
  void Update() override;

 private:
  void FindHandModels();
  void FindWorldCopies();
  void FindInterface();
  void ShowOverlays();
  void CountDownDrink();
  void DetectChange();
  void HandleEmptyHand();
  void HandleItem(int index);
  void ApplySpecialRule(int index);
  bool UsedUp(int index) const;
  void PutUsedUpItemAway(int index);
  void DropItem(int index);
  engine::Vec3 DropPoint(engine::Vec3 offset, const engine::GameObject& copy);
  static float Clearance(const engine::GameObject& copy, engine::Vec3 dir);
  // A floor (or the stairs, a table) lies within reach below `place`, its top at
  // `floorY`: an item let go settles there; one let go over water, a gorge or a
  // hole instead goes back to where it was picked up.
  bool FloorBelow(engine::Vec3 place, float& floorY) const;
  void CreateSound(const char* resource);

  engine::Animator* animator() const;
};

}  // namespace game
