/*
 * Collects the children once in Start, then Update steps through them on a timer and wraps round
 * after the last. Show does the whole switch, first the objects and then the animator parameters.
 * Children added later do not join the round.
 */
#include "samples/ChildCycler.h"

#include "engine/core/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace samples {

using namespace engine;

void ChildPose::Reflect(Fields<ChildPose>& f) {
  f.Add("child", &ChildPose::child);
  f.Add("pose", &ChildPose::pose);
}

ENGINE_REGISTER_COMPONENT(ChildCycler, [](Fields<ChildCycler>& f) {
  f.Add("container", &ChildCycler::container);
  f.Add("poses", &ChildCycler::poses);
  f.Add("secondsEach", &ChildCycler::secondsEach);
});

void ChildCycler::Start() {
  GameObject* c = container.Get();
  if (!c) c = &gameObject();
  for (Transform* child : c->transform().children()) children_.emplace_back(&child->gameObject());
  if (!children_.empty()) Show(0);
}

void ChildCycler::Show(size_t index) {
  index_ = index;
  for (size_t i = 0; i < children_.size(); ++i)
    if (GameObject* o = children_[i].Get()) o->SetActive(i == index_);
  shown_ = children_[index_];
  GameObject* o = shown_.Get();
  Animator* animator = gameObject().GetComponentInChildren<Animator>(true);
  if (!o || !animator) return;
  // A matching entry sets its own pose true and the other listed poses false. A child without an
  // entry leaves the parameters as the previous child set them.
  for (const auto& p : poses)
    if (p.child == o->name())
      for (const auto& q : poses) animator->SetBool(q.pose, q.pose == p.pose);
}

void ChildCycler::Update() {
  if (children_.empty()) return;
  timer_ += deltaTime();
  if (timer_ < secondsEach) return;
  // Time beyond the limit is dropped, so a long frame advances by one child at most.
  timer_ = 0;
  Show((index_ + 1) % children_.size());
}

}  // namespace samples
