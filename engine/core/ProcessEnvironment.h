#pragma once
// Variables the program sets in its own environment for a library it uses
// (settings the library reads only from there), and the environment handed to
// the programs it starts: without those, so that a setting meant for our use of
// a library never reaches a browser or a player's own tools.
//
// Set them before other threads start: changing the environment while another
// thread reads it is not safe.

#include <string>
#include <vector>

namespace engine::ProcessEnvironment {

// Sets `name` to `value` unless it is set already (the one who started the
// program decides). True when it was set here.
bool SetForLibraries(const char* name, const std::string& value);

// This process's environment without what SetForLibraries set, for a program
// about to be started (the pointers are valid until the environment changes).
std::vector<char*> ForChildren();

}  // namespace engine::ProcessEnvironment
