/*
 * Checks which environment settings reach child programs: one made for our own libraries is
 * visible to getenv here but left out of the children's list, while one that already existed is
 * neither overwritten nor held back.
 */
#include "engine/core/ProcessEnvironment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace {

// Looks for a whole "NAME=value" entry. Null entries are skipped, since comparing a string with a
// null pointer is undefined.
bool HandedOn(const std::string& entry) {
  for (char* e : engine::ProcessEnvironment::ForChildren())
    if (e && entry == e) return true;
  return false;
}

TEST(ProcessEnvironment, WhatIsSetForOurLibrariesIsNotHandedToOtherPrograms) {
  ::unsetenv("RIDORA_TEST_LIBRARY_SETTING");
  ASSERT_TRUE(engine::ProcessEnvironment::SetForLibraries("RIDORA_TEST_LIBRARY_SETTING", "ours"));
  EXPECT_STREQ(std::getenv("RIDORA_TEST_LIBRARY_SETTING"), "ours");
  EXPECT_FALSE(HandedOn("RIDORA_TEST_LIBRARY_SETTING=ours"));
  ::setenv("RIDORA_TEST_OTHER", "kept", 1);
  EXPECT_TRUE(HandedOn("RIDORA_TEST_OTHER=kept"));
}

TEST(ProcessEnvironment, ASettingTheUserMadeIsKeptAndHandedOn) {
  ::setenv("RIDORA_TEST_USER_SETTING", "theirs", 1);
  EXPECT_FALSE(engine::ProcessEnvironment::SetForLibraries("RIDORA_TEST_USER_SETTING", "ours"));
  EXPECT_STREQ(std::getenv("RIDORA_TEST_USER_SETTING"), "theirs");
  EXPECT_TRUE(HandedOn("RIDORA_TEST_USER_SETTING=theirs"));
}

}  // namespace
