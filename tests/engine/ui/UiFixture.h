/*
 * Gives each test a fresh world with one canvas on a 1920 x 1080 screen. Widget() hangs objects
 * under that canvas, Step() runs frames of a sixtieth of a second, and the accessors fetch the
 * systems from the same world.
 */
#pragma once
// A world with a 1920x1080-reference canvas and helpers to add widgets.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  // The screen size is set through a static call, not in the world, so it is put back here after a
  // test that changed it.
  void SetUp() override {
    engine::AppInfo::SetScreenSize(1920, 1080);
    canvas_ = world_.Spawn("Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    canvas_->AddComponent<engine::Canvas>();
  }

  // A widget under `parent` (the canvas by default), centred, of this size.
  engine::GameObject* Widget(const std::string& name, engine::Vec2 size, engine::GameObject* parent = nullptr,
                             bool withImage = true) {
    engine::GameObject* o = world_.CreateObject(name, &(parent ? parent : canvas_)->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    if (withImage) o->AddComponent<engine::Image>();
    world_.Register(o);
    return o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(1.0f / 60.0f);
  }
  engine::InputSystem& input() { return world_.GetSystem<engine::InputSystem>(); }
  engine::EventSystem& events() { return engine::EventSystem::Get(world_); }
  engine::UiSystem& ui() { return engine::UiSystem::Get(world_); }

  engine::World world_{1};
  // Belongs to the world. Once a test destroys it, Widget() must be given a parent.
  engine::GameObject* canvas_ = nullptr;
};

}  // namespace uitest
