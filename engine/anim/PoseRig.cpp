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

int PoseRig::BoneIndex(const std::string& name) {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  Transform* t = FindDescendant(transform(), name);
  if (!t) return -1;
  bones_.push_back({name, Ref<GameObject>(&t->gameObject()), t->localPosition(), t->localRotation()});
  return static_cast<int>(bones_.size() - 1);
}

void PoseRig::Start() {
  for (const auto& p : poses) {
    for (const auto& o : p.offsets) BoneIndex(o.bone);
    for (const auto& s : p.swings) BoneIndex(s.bone);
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
  moved.y = 0;
  float distance = dt > 0 ? moved.Length() : 0.0f;
  lastPosition_ = pos;
  float step = blendTime > 1e-4f ? dt / blendTime : 1.0f;
  for (size_t i = 0; i < poses.size(); ++i) {
    weights_[i] = MoveTowardsF(weights_[i], poses[i].name == target_ ? 1.0f : 0.0f, step);
    cycles_[i] = std::fmod(cycles_[i] + distance * poses[i].cyclesPerMetre + dt * poses[i].cyclesPerSecond, 1.0f);
  }
  Apply();
}

void PoseRig::Apply() {
  std::vector<Vec3> euler(bones_.size()), shift(bones_.size());
  for (size_t i = 0; i < poses.size(); ++i) {
    float w = weights_[i];
    if (w <= 0) continue;
    for (const auto& o : poses[i].offsets) {
      int b = BoneIndex(o.bone);
      if (b < 0) continue;
      euler[static_cast<size_t>(b)] += o.rotation * w;
      shift[static_cast<size_t>(b)] += o.position * w;
    }
    for (const auto& s : poses[i].swings) {
      int b = BoneIndex(s.bone);
      if (b < 0) continue;
      float angle = s.amplitude * std::sin(2.0f * kPi * (cycles_[i] + s.phase)) * w;
      euler[static_cast<size_t>(b)] += s.axis.Normalized() * angle;
    }
  }
  for (size_t b = 0; b < bones_.size(); ++b) {
    Bone& bone = bones_[b];
    GameObject* o = bone.object.Get();
    if (!o) continue;
    o->transform().SetLocalRotation(bone.restRotation * Quat::Euler(euler[b]));
    o->transform().SetLocalPosition(bone.restPosition + shift[b]);
  }
}

}  // namespace engine
