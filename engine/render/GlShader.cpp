/*
 * Builds GLSL programs in two steps: each stage is compiled on its own, then both are linked. Any
 * failure deletes what was created so far, stores the driver's log and returns 0; on success the
 * error string is left untouched.
 */
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLuint Compile(GLenum type, const char* source, const std::string& prefix, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* parts[2] = {prefix.c_str(), source};
  if (prefix.empty())
    glShaderSource(s, 1, &source, nullptr);
  else
    glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader compile failed: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned LinkProgram(const char* vs, const char* fs, std::string& error, const std::string& fragmentPrefix,
                     const std::string& vertexPrefix) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, vertexPrefix, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, fragmentPrefix, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go away with the program, so deleting
  // them is right whether or not linking succeeded.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

int UniformLocation(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

void DeleteProgram(unsigned program) {
  if (program) glDeleteProgram(program);
}

}  // namespace engine::gl
