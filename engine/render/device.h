// RenderDevice: the GL side shared by every batch — shaders, buffers and the
// context generation. Exactly one exists while a GL context is current (the
// Host makes it right after creating the context; tests do the same through a
// headless Host).
// Needs: an OpenGL ES 3.0 context current on this thread. Limits: one
// context per process; not thread-safe.
#pragma once
#include <string>

namespace bs {

class RenderDevice {
 public:
  /// Compiles the shaders and makes the buffers; check ok() afterwards.
  RenderDevice();
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;

  /// The live device, or null when no GL context exists (logic-only tests).
  static RenderDevice* Current();
  /// Bumped for every device made; textures re-upload after a new context.
  static unsigned Generation();

  bool ok() const { return ok_; }
  /// GL_RENDERER and GL_VERSION, for the log.
  std::string Describe() const;

  // used by DrawBatch
  unsigned program(bool gray) const { return gray ? grayProgram_ : program_; }
  int viewLocation(bool gray) const { return gray ? grayViewLoc_ : viewLoc_; }
  int cutoffLocation(bool gray) const { return gray ? grayCutoffLoc_ : cutoffLoc_; }
  int grayLocation() const { return grayAmountLoc_; }
  unsigned vertexArray() const { return vao_; }
  unsigned vertexBuffer() const { return vbo_; }
  unsigned indexBuffer() const { return ibo_; }

 private:
  bool ok_ = false;
  unsigned program_ = 0, grayProgram_ = 0;
  int viewLoc_ = -1, cutoffLoc_ = -1, grayViewLoc_ = -1, grayCutoffLoc_ = -1, grayAmountLoc_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace bs
