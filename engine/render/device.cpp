/*
 * Owns the GL objects that drawing shares: a plain and a grey shader program, and one vertex array
 * with its vertex and index buffers. The constructor compiles and links both programs, looks up
 * their uniforms, describes the Vertex layout and then registers itself as the current device.
 * Other code finds it through Current, and a GL context must be current before it is constructed.
 */
#include "engine/render/device.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/batch.h"

namespace bs {

namespace {
RenderDevice* g_current = nullptr;
// Rises by one with each device that registers, so a GL id stamped with an older value can be told
// from one of the current device.
unsigned g_generation = 0;

// uView holds a scale in xy and an offset in zw. Mapping x from 0..1280 onto clip space -1..1, for
// example, takes scale 2/1280 and offset -1.
const char* kVertex = R"(#version 300 es
uniform vec4 uView;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos * uView.xy + uView.zw, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// A discarded fragment changes neither colour nor stencil, so the cutoff also shapes masks. The
// test uses texture alpha times vertex alpha: 0.5 * 0.3 = 0.15 is dropped at cutoff 0.2. Cutoff 0
// drops only fully transparent fragments.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform float uCutoff;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (c.a <= uCutoff) discard;
  outColor = c;
}
)";

// Luminance weights of Rec. 601; uGray 1 keeps colour, 0 is fully grey.
const char* kGrayFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform float uCutoff;
uniform float uGray;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (c.a <= uCutoff) discard;
  float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  outColor = vec4(mix(vec3(lum), c.rgb, clamp(uGray, 0.0, 1.0)), c.a);
}
)";

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    LogError(std::string("render: shader does not compile: ") + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion, so both live until the program itself is
  // deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    LogError(std::string("render: shader does not link: ") + buf);
    glDeleteProgram(p);
    return 0;
  }
  // glUniform1i writes to the program in use, so this must come first. The sampler value stays
  // with the program, so draws need only bind their texture to unit 0.
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "uTex"), 0);
  return p;
}
}  // namespace

RenderDevice::RenderDevice() {
  if (g_current) {
    LogError("render: a RenderDevice already exists");
    return;
  }
  program_ = Link(kVertex, kFragment);
  grayProgram_ = Link(kVertex, kGrayFragment);
  if (!program_ || !grayProgram_) return;
  viewLoc_ = glGetUniformLocation(program_, "uView");
  cutoffLoc_ = glGetUniformLocation(program_, "uCutoff");
  grayViewLoc_ = glGetUniformLocation(grayProgram_, "uView");
  grayCutoffLoc_ = glGetUniformLocation(grayProgram_, "uCutoff");
  grayAmountLoc_ = glGetUniformLocation(grayProgram_, "uGray");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array remembers the index buffer binding and, per attribute, the buffer bound when
  // its pointer is set. Both buffers must therefore be bound before the pointers below, and the
  // array unbound last.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  ok_ = glGetError() == GL_NO_ERROR;
  if (!ok_) LogError("render: GL error while setting up the device");
  g_current = this;
  ++g_generation;
}

RenderDevice::~RenderDevice() {
  // A second device that was refused never became current, so destroying it leaves the first one's
  // objects alone.
  if (g_current != this) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
  glDeleteProgram(grayProgram_);
  g_current = nullptr;
}

RenderDevice* RenderDevice::Current() { return g_current; }
unsigned RenderDevice::Generation() { return g_generation; }

std::string RenderDevice::Describe() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_RENDERER) + " / " + str(GL_VERSION);
}

}  // namespace bs
