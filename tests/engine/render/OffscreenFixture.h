#pragma once
// A test suite that draws into one offscreen W x H target (made once for the
// suite), with every process-wide field back at its start value around each test.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProcessState.h"
#include "engine/render/OffscreenRenderer.h"

template <int W, int H>
class OffscreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    target_ = engine::OffscreenRenderer::Create(W, H, error).release();
    ASSERT_NE(target_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete target_;
    target_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(target_, nullptr);
    engine::ProcessState::ResetAll();
  }
  void TearDown() override { engine::ProcessState::ResetAll(); }

  static inline engine::OffscreenRenderer* target_ = nullptr;
};
