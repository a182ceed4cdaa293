#pragma once
// A procedural rig: the object's children are its bones, and named poses say
// how far each bone turns (and shifts) from its rest pose, plus swings that
// cycle while the pose is shown (a walk cycle, a raised arm striking). The pose
// shown is the animator parameter that is true; switching blends over
// `blendTime`. Swings of a "moving" pose advance with the distance the rig's
// object travels, so a walk cycle follows its speed.

#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"

namespace engine {

struct BoneOffset {
  std::string bone;
  Vec3 rotation{};  // Euler degrees added to the rest rotation
  Vec3 position{};  // added to the rest position
  static void Reflect(Fields<BoneOffset>& f) {
    f.Add("bone", &BoneOffset::bone);
    f.Add("rotation", &BoneOffset::rotation);
    f.Add("position", &BoneOffset::position);
  }
};

struct BoneSwing {
  std::string bone;
  Vec3 axis{1, 0, 0};
  float amplitude = 20.0f;  // degrees either way
  float phase = 0.0f;       // fraction of a cycle, 0..1
  static void Reflect(Fields<BoneSwing>& f) {
    f.Add("bone", &BoneSwing::bone);
    f.Add("axis", &BoneSwing::axis);
    f.Add("amplitude", &BoneSwing::amplitude);
    f.Add("phase", &BoneSwing::phase);
  }
};

struct RigPose {
  std::string name;
  std::vector<BoneOffset> offsets;
  std::vector<BoneSwing> swings;
  float cyclesPerMetre = 0.0f;   // swings advance with distance travelled...
  float cyclesPerSecond = 0.0f;  // ...and with time
  static void Reflect(Fields<RigPose>& f) {
    f.Add("name", &RigPose::name);
    f.Add("offsets", &RigPose::offsets);
    f.Add("swings", &RigPose::swings);
    f.Add("cyclesPerMetre", &RigPose::cyclesPerMetre);
    f.Add("cyclesPerSecond", &RigPose::cyclesPerSecond);
  }
};

class PoseRig : public Behaviour {
 public:
  std::vector<RigPose> poses;
  std::string defaultPose;  // shown while no parameter is true
  float blendTime = 0.25f;

  void Start() override;
  void LateUpdate() override;

  // The pose being blended towards (empty if none).
  const std::string& targetPose() const { return target_; }
  // Weight of a pose in the blend, 0..1.
  float Weight(const std::string& pose) const;
  // Applies the poses at once (used when a rig is first shown).
  void Snap();
  // A bone's rest transform (local to its parent), if the rig moves that
  // bone; false for a bone the poses never touch (its transform is its rest).
  bool RestPose(const std::string& bone, Vec3& position, Quat& rotation) const;

 private:
  struct Bone {
    std::string name;
    Ref<GameObject> object;
    Vec3 restPosition{};
    Quat restRotation{};
  };
  Animator* FindAnimator() const;
  int BoneIndex(const std::string& name);
  void ChooseTarget();
  void Apply();

  std::vector<Bone> bones_;
  // Bone index of every offset and swing, pose by pose (-1: no such bone).
  std::vector<std::vector<int>> offsetBones_, swingBones_;
  std::vector<Vec3> euler_, shift_;  // per bone, reused each frame
  std::vector<float> weights_;
  std::vector<float> cycles_;
  std::string target_;
  Vec3 lastPosition_{};
  bool started_ = false;
};

}  // namespace engine
