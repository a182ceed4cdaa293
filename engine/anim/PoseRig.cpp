/*
 * Turns and shifts an object's bones by a weighted sum of named poses. Start looks up the bones
 * the poses name and records their rest transforms; after that each LateUpdate picks the target
 * pose, moves the weights towards it, advances the swing cycles and lets Apply write the bones.
 * The index, weight and cycle lists run parallel to `poses`, so that list must keep its size and
 * order once Start has run.
 */
#include "engine/anim/PoseRig.h"

#include <cmath>
#include <functional>

#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PoseRig, [](Fields<PoseRig>& f) {
  f.Add("poses", &PoseRig::poses);
  f.Add("defaultPose", &PoseRig::defaultPose);
  f.Add("blendTime", &PoseRig::blendTime);
});

static Transform* FindDescendant(Transform& root, const std::string& name) {
  for (Transform* c : root.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* t = FindDescendant(*c, name)) return t;
  }
  return nullptr;
}

// Adds the bone on first request and takes its current local transform as the rest, so the first
// request must come before Apply has moved it. Start does not clear bones_, so a second Start
// keeps the first rest.
int PoseRig::BoneIndex(const std::string& name) {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  Transform* t = FindDescendant(transform(), name);
  if (!t) return -1;
  bones_.push_back({name, Ref<GameObject>(&t->gameObject()), t->localPosition(), t->localRotation()});
  return static_cast<int>(bones_.size() - 1);
}

// When the bone is unknown the outputs are left as they were; SculptedBody::RestToRig relies on
// that.
bool PoseRig::RestPose(const std::string& bone, Vec3& position, Quat& rotation) const {
  for (const Bone& b : bones_)
    if (b.name == bone) {
      position = b.restPosition;
      rotation = b.restRotation;
      return true;
    }
  return false;
}

void PoseRig::Start() {
  offsetBones_.clear();
  swingBones_.clear();
  for (const auto& p : poses) {
    auto& offsets = offsetBones_.emplace_back();
    for (const auto& o : p.offsets) offsets.push_back(BoneIndex(o.bone));
    auto& swings = swingBones_.emplace_back();
    for (const auto& s : p.swings) swings.push_back(BoneIndex(s.bone));
  }
  weights_.assign(poses.size(), 0.0f);
  cycles_.assign(poses.size(), 0.0f);
  lastPosition_ = transform().position();
  started_ = true;
  Snap();
}

Animator* PoseRig::FindAnimator() const {
  if (auto* a = gameObject().GetComponentInParent<Animator>()) return a;
  return gameObject().GetComponentInChildren<Animator>(true);
}

// The first pose in list order whose parameter is true wins.
void PoseRig::ChooseTarget() {
  target_ = defaultPose;
  if (Animator* a = FindAnimator())
    for (const auto& p : poses)
      if (a->GetBool(p.name)) {
        target_ = p.name;
        break;
      }
}

float PoseRig::Weight(const std::string& pose) const {
  for (size_t i = 0; i < poses.size() && i < weights_.size(); ++i)
    if (poses[i].name == pose) return weights_[i];
  return 0.0f;
}

// Before Start weights_ has no entries to write, hence the check.
void PoseRig::Snap() {
  if (!started_) return;
  ChooseTarget();
  for (size_t i = 0; i < poses.size(); ++i) weights_[i] = poses[i].name == target_ ? 1.0f : 0.0f;
  Apply();
}

void PoseRig::LateUpdate() {
  ChooseTarget();
  float dt = time().deltaTime;
  Vec3 pos = transform().position();
  Vec3 moved = pos - lastPosition_;
  // Height is ignored, so falling or being lifted does not advance a walk cycle.
  moved.y = 0;
  float distance = dt > 0 ? moved.Length() : 0.0f;
  lastPosition_ = pos;
  // With blendTime 0.25 and dt 0.02 the step is 0.08, a full blend in 13 frames. A blendTime near
  // zero switches at once and avoids the division.
  float step = blendTime > 1e-4f ? dt / blendTime : 1.0f;
  for (size_t i = 0; i < poses.size(); ++i) {
    weights_[i] = MoveTowardsF(weights_[i], poses[i].name == target_ ? 1.0f : 0.0f, step);
    // Wrapped to one cycle: 0.9 plus 0.5 m at 0.5 cycles a metre is 1.15, kept as 0.15.
    cycles_[i] = std::fmod(cycles_[i] + distance * poses[i].cyclesPerMetre + dt * poses[i].cyclesPerSecond, 1.0f);
  }
  Apply();
}

void PoseRig::Apply() {
  euler_.assign(bones_.size(), Vec3{});
  shift_.assign(bones_.size(), Vec3{});
  for (size_t i = 0; i < poses.size(); ++i) {
    float w = weights_[i];
    if (w <= 0) continue;
    const RigPose& pose = poses[i];
    for (size_t k = 0; k < pose.offsets.size(); ++k) {
      int b = offsetBones_[i][k];
      if (b < 0) continue;
      euler_[static_cast<size_t>(b)] += pose.offsets[k].rotation * w;
      shift_[static_cast<size_t>(b)] += pose.offsets[k].position * w;
    }
    for (size_t k = 0; k < pose.swings.size(); ++k) {
      int b = swingBones_[i][k];
      if (b < 0) continue;
      const BoneSwing& s = pose.swings[k];
      // Amplitude 20, a cycle plus phase of 0.25 and weight 0.5 give 10 degrees.
      float angle = s.amplitude * std::sin(2.0f * kPi * (cycles_[i] + s.phase)) * w;
      euler_[static_cast<size_t>(b)] += s.axis.Normalized() * angle;
    }
  }
  for (size_t b = 0; b < bones_.size(); ++b) {
    Bone& bone = bones_[b];
    GameObject* o = bone.object.Get();
    if (!o) continue;
    // Set from the rest each time, not added to the last frame's result, so nothing builds up.
    o->transform().SetLocalRotation(bone.restRotation * Quat::Euler(euler_[b]));
    o->transform().SetLocalPosition(bone.restPosition + shift_[b]);
  }
}

}  // namespace engine
