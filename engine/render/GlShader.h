#pragma once
// Compiling and linking GLSL programs, shared by every pass of the renderer.
// Needs a current GL context. Internal to engine/render.

#include <string>

namespace engine::gl {

// A linked program from a vertex and a fragment source, or 0 with the
// driver's log in `error`. `fragmentPrefix` (e.g. "#version 330 core" and
// #defines) is put in front of the fragment source when that source has no
// #version line of its own; `vertexPrefix` likewise.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                     const std::string& fragmentPrefix = "", const std::string& vertexPrefix = "");

// The location of a uniform (-1 when the program does not use it).
int UniformLocation(unsigned program, const char* name);

void DeleteProgram(unsigned program);

}  // namespace engine::gl
