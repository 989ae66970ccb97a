/*
 * Gathers textured triangles and sends them to OpenGL in as few draw calls as their order allows.
 * Quads, meshes and mask shapes all pass through Emit, which appends to the pending batch while
 * the State stays equal and calls Flush when it changes. Flush hands the batch to Submit for
 * drawing or, between StartRecording and StopRecording, to Record, whose commands Replay later
 * submits again. View and target are not part of State; they are read at flush time, so the
 * pending batch must go out before the view changes.
 */
#include "engine/render/batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/device.h"

namespace bs {

Material Material::ByName(std::string_view name) {
  if (name == "Customer/Gray" || name == "Gray") return Gray(1);
  if (name == "Additive") return {MaterialKind::Normal, 1, BlendMode::Additive};
  return {};
}

// Keep this list in step with ByName: an empty name and "Default" are known, and get the default
// material there by falling through.
bool Material::Known(std::string_view name) {
  return name.empty() || name == "Default" || name == "Customer/Gray" || name == "Gray" || name == "Additive";
}

DrawBatch::DrawBatch() {
  // Room for 1024 quads, at 4 vertices and 6 indices each, before the vectors have to grow.
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

DrawBatch::~DrawBatch() = default;

// Pending geometry is dropped here, not drawn, so an earlier batch must be flushed before the next
// Begin.
void DrawBatch::Begin(const View& view, Vec2 targetPx) {
  stencilDirty_ = false;  // callers clear the target (and its mask) first
  vertices_.clear();
  indices_.clear();
  keepAlive_.clear();
  havePending_ = false;
  clips_.clear();
  mask_ = MaskMode::None;
  view_ = view;
  target_ = targetPx;
  if (RenderDevice::Current())
    glViewport(0, 0, static_cast<GLsizei>(targetPx.x), static_cast<GLsizei>(targetPx.y));
}

void DrawBatch::SetView(const View& view) {
  // The queued vertices belong to the old view, which is only applied when they are flushed.
  Flush();
  view_ = view;
}

DrawBatch::Stencil DrawBatch::TestState() const {
  switch (mask_) {
    case MaskMode::VisibleInside: return Stencil::TestInside;
    case MaskMode::VisibleOutside: return Stencil::TestOutside;
    default: return Stencil::Off;
  }
}

void DrawBatch::Quad(const TextureRef& texture, const Vertex v[4], const Material& material) {
  // Both triangles share the diagonal from 0 to 2, so the four corners must be given in order
  // around the outline.
  static const std::uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  const TextureRef& t = texture ? texture : Texture::White();
  Emit(t, material, TestState(), -1.f, {v, 4}, idx, t->flippedRows());
  ++stats_.quads;
}

void DrawBatch::Rectangle(const TextureRef& texture, Rect r, Color color, Vec2 uv0, Vec2 uv1,
                          const Material& material) {
  // uv0 belongs to the corner at (x, y), uv1 to (x + w, y + h).
  const Vertex v[4] = {{{r.x, r.y}, uv0, color},
                       {{r.x + r.width, r.y}, {uv1.x, uv0.y}, color},
                       {{r.x + r.width, r.y + r.height}, uv1, color},
                       {{r.x, r.y + r.height}, {uv0.x, uv1.y}, color}};
  Quad(texture, v, material);
}

void DrawBatch::Mesh(const TextureRef& texture, std::span<const Vertex> vertices,
                     std::span<const std::uint16_t> indices, const Material& material) {
  // Indices are 16 bits wide, so a larger mesh could not be addressed even in a batch of its own.
  if (vertices.empty() || indices.empty() || vertices.size() > 65535) return;
  for (std::uint16_t i : indices)
    if (i >= vertices.size()) return;  // a broken mesh draws nothing rather than garbage
  const TextureRef& t = texture ? texture : Texture::White();
  Emit(t, material, TestState(), -1.f, vertices, indices, t->flippedRows());
}

void DrawBatch::SetMaskMode(MaskMode mode) { mask_ = mode; }

// Raises the stencil count under the shape instead of setting a flag, so overlapping masks can be
// removed one at a time. EraseMask lowers it again and needs the same corners, texture and cutoff
// to undo a write.
void DrawBatch::WriteMask(const TextureRef& texture, const Vertex v[4], float alphaCutoff) {
  static const std::uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  const TextureRef& t = texture ? texture : Texture::White();
  Emit(t, {}, Stencil::Write, alphaCutoff, {v, 4}, idx, t->flippedRows());
}

void DrawBatch::EraseMask(const TextureRef& texture, const Vertex v[4], float alphaCutoff) {
  static const std::uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  const TextureRef& t = texture ? texture : Texture::White();
  Emit(t, {}, Stencil::Erase, alphaCutoff, {v, 4}, idx, t->flippedRows());
}

void DrawBatch::ClearMask() {
  // Queued draws still test against the old mask, so they go out before it is wiped.
  Flush();
  if (!RenderDevice::Current() || !stencilDirty_) return;
  stencilDirty_ = false;
  // While recording, the clear becomes a command in its place among the draws, and Replay carries
  // it out.
  if (recording_) {
    DrawRecording::Command c;
    c.op = DrawRecording::Op::ClearStencil;
    recording_->commands_.push_back(c);
    return;
  }
  // A masked draw leaves the stencil write mask at 0, and glClear obeys that mask, so it has to be
  // opened first.
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

// Cuts the new rectangle to the one below it: {80, 10, 50, 20} inside {0, 0, 100, 100} becomes
// {80, 10, 20, 20}. Rectangles that do not meet end with a zero width or height, for which Emit
// draws nothing. No flush is needed, as the clip is part of State.
void DrawBatch::PushClip(Rect px) {
  Rect c = px;
  if (!clips_.empty()) {
    const Rect& p = clips_.back();
    float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
    float x1 = std::min(c.x + c.width, p.x + p.width), y1 = std::min(c.y + c.height, p.y + p.height);
    c = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  clips_.push_back(c);
}

void DrawBatch::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

Rect DrawBatch::currentClip() const {
  return clips_.empty() ? Rect{0, 0, target_.x, target_.y} : clips_.back();
}

void DrawBatch::Emit(const TextureRef& texture, const Material& m, Stencil s, float cutoff,
                     std::span<const Vertex> v, std::span<const std::uint16_t> idx, bool flipV) {
  if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
  const unsigned handle = texture->GlHandle();
  if (!handle) return;  // no context, or the texture is gone: draw nothing
  // Without a clip the rectangle is left at its default, so unclipped draws compare equal and can
  // merge.
  State st{handle, m, s, cutoff, !clips_.empty(), clips_.empty() ? Rect{} : clips_.back()};
  if (s == Stencil::Write || s == Stencil::Erase) stencilDirty_ = true;
  // The "_Gray" value alone greys a draw, whatever material it was set on.
  if (st.material.gray < 1)
    st.material.kind = MaterialKind::Gray;
  else if (st.material.kind != MaterialKind::Gray)
    st.material.gray = 1;
  if (havePending_ && !(st == pending_)) Flush();
  // Keeps batch indices within 16 bits: 65532 vertices held plus a quad would make 65536, so the
  // held ones go out first. Flush also clears havePending_, which makes the block below start a
  // new batch.
  if (vertices_.size() + v.size() > 65535) Flush();
  if (!havePending_) {
    pending_ = st;
    havePending_ = true;
    // One reference per batch is enough, because draws merge only with the same texture handle. It
    // keeps the texture alive until the flush.
    keepAlive_.push_back(texture);
  }
  // Taken after any flush, so a new batch starts at 0. For a second quad base is 4, and its
  // indices become 4, 5, 6, 4, 6, 7.
  const auto base = static_cast<std::uint16_t>(vertices_.size());
  for (const Vertex& vx : v) {
    vertices_.push_back(vx);
    if (flipV) vertices_.back().uv.y = 1.f - vx.uv.y;
  }
  for (std::uint16_t i : idx) indices_.push_back(static_cast<std::uint16_t>(base + i));
}

void DrawBatch::ApplyState(const State& s) {
  RenderDevice* dev = RenderDevice::Current();
  const bool gray = s.material.kind == MaterialKind::Gray;
  const GLuint prog = dev->program(gray);
  glUseProgram(prog);
  const float w = view_.right - view_.left, h = view_.top - view_.bottom;
  // Scale and offset that take the view to the range -1 to 1: with left 0 and right 800 they are
  // 0.0025 and -1, so x = 800 lands on 1. The view must have a width and height other than zero.
  glUniform4f(dev->viewLocation(gray), 2.f / w, 2.f / h, -(view_.right + view_.left) / w,
              -(view_.top + view_.bottom) / h);
  glUniform1f(dev->cutoffLocation(gray), s.cutoff);
  if (gray) glUniform1f(dev->grayLocation(), s.material.gray);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture);

  glEnable(GL_BLEND);
  // Alpha has its own factors. Additive leaves the target's alpha alone; the normal mode adds up
  // coverage, so 0.5 drawn over 0 stores 0.5 and not 0.25.
  if (s.material.blend == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  switch (s.stencil) {
    case Stencil::Off:
      glDisable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      break;
    case Stencil::TestInside:
    case Stencil::TestOutside:
      glEnable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      // Testing must not change the counts. Any count above 0 is inside, however many masks
      // overlap there.
      glStencilMask(0x00);
      glStencilFunc(s.stencil == Stencil::TestInside ? GL_NOTEQUAL : GL_EQUAL, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      break;
    case Stencil::Write:
    case Stencil::Erase:
      glEnable(GL_STENCIL_TEST);
      // Mask shapes change only the stencil and stay invisible.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilMask(0xFF);
      glStencilFunc(GL_ALWAYS, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, s.stencil == Stencil::Write ? GL_INCR : GL_DECR);
      break;
  }
  if (s.clip) {
    glEnable(GL_SCISSOR_TEST);
    // Clip rectangles are top-left based; GL counts rows from the bottom.
    const int x = static_cast<int>(s.clipRect.x + 0.5f);
    // A clip at y 100 with height 50 in a target 600 high starts at row 450. Adding 0.5 rounds to
    // the nearest pixel.
    const int y = static_cast<int>(target_.y - (s.clipRect.y + s.clipRect.height) + 0.5f);
    glScissor(x, y, static_cast<GLsizei>(s.clipRect.width + 0.5f),
              static_cast<GLsizei>(s.clipRect.height + 0.5f));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void DrawBatch::Flush() {
  if (!havePending_) return;
  havePending_ = false;
  if (!indices_.empty() && RenderDevice::Current()) {
    // Counted here and not in Submit, so recorded batches are included and replayed ones are not.
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    if (recording_)
      Record();
    else
      Submit(pending_, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
  }
  vertices_.clear();
  indices_.clear();
  keepAlive_.clear();
}

void DrawBatch::Record() {
  DrawRecording& r = *recording_;
  DrawRecording::Command c;
  c.texture = pending_.texture;
  // Read before the references are moved into the recording below. The version tells apart two
  // recordings that use the same handle with different contents.
  c.textureVersion = keepAlive_.empty() ? 0 : keepAlive_.front()->contentVersion();
  c.material = pending_.material.kind;
  c.gray = pending_.material.gray;
  c.blend = pending_.material.blend;
  c.stencil = static_cast<int>(pending_.stencil);
  c.cutoff = pending_.cutoff;
  c.clip = pending_.clip;
  c.clipRect = pending_.clipRect;
  c.view = view_;
  c.target = target_;
  // The offsets are taken before the data is appended. Indices stay relative to the batch's own
  // first vertex, which fits Replay passing a pointer to that vertex.
  c.firstVertex = static_cast<std::uint32_t>(r.vertices_.size());
  c.vertexCount = static_cast<std::uint32_t>(vertices_.size());
  c.firstIndex = static_cast<std::uint32_t>(r.indices_.size());
  c.indexCount = static_cast<std::uint32_t>(indices_.size());
  r.commands_.push_back(c);
  r.vertices_.insert(r.vertices_.end(), vertices_.begin(), vertices_.end());
  r.indices_.insert(r.indices_.end(), indices_.begin(), indices_.end());
  for (auto& t : keepAlive_) r.keepAlive_.push_back(std::move(t));
}

void DrawBatch::Submit(const State& st, const Vertex* v, std::size_t vn, const std::uint16_t* idx, std::size_t in) {
  RenderDevice* dev = RenderDevice::Current();
  ApplyState(st);
  // Bound before the index buffer, because that binding is stored in the vertex array object.
  glBindVertexArray(dev->vertexArray());
  glBindBuffer(GL_ARRAY_BUFFER, dev->vertexBuffer());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vn * sizeof(Vertex)), v, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dev->indexBuffer());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(in * sizeof(std::uint16_t)), idx, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(in), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  // Leave the pipeline in the plain state for whoever draws next.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
}

void DrawBatch::StartRecording(DrawRecording& into) {
  // Draws queued before this call belong on the screen, not in the recording. The recording is
  // held by pointer and must outlive StopRecording.
  Flush();
  into.Clear();
  recording_ = &into;
}

void DrawBatch::StopRecording() {
  // Flushes while recording_ is still set, so the last batch ends up in the recording.
  Flush();
  recording_ = nullptr;
}

void DrawBatch::Replay(const DrawRecording& rec) {
  if (!RenderDevice::Current()) return;
  Flush();
  const View savedView = view_;
  const Vec2 savedTarget = target_;
  // No real target has this size, so the first draw command sets the viewport.
  Vec2 viewport{-1, -1};
  for (const auto& c : rec.commands_) {
    if (c.op == DrawRecording::Op::ClearStencil) {
      glStencilMask(0xFF);
      glClearStencil(0);
      glClear(GL_STENCIL_BUFFER_BIT);
      continue;
    }
    if (!(c.target == viewport)) {
      viewport = c.target;
      glViewport(0, 0, static_cast<GLsizei>(c.target.x), static_cast<GLsizei>(c.target.y));
    }
    // ApplyState reads the view and target from the members, so they are lent to each command and
    // put back after the loop.
    view_ = c.view;
    target_ = c.target;
    const State st{c.texture, {c.material, c.gray, c.blend}, static_cast<Stencil>(c.stencil), c.cutoff, c.clip,
                   c.clipRect};
    Submit(st, rec.vertices_.data() + c.firstVertex, c.vertexCount, rec.indices_.data() + c.firstIndex,
           c.indexCount);
  }
  view_ = savedView;
  target_ = savedTarget;
}

bool DrawRecording::SameDrawsAs(const DrawRecording& o) const {
  // Equal vertex counts must be established before the byte comparison, which would otherwise read
  // past the shorter buffer.
  if (commands_ != o.commands_ || vertices_.size() != o.vertices_.size() || indices_ != o.indices_) return false;
  // Vertices are plain floats with no padding: compared as bytes, so a NaN
  // equals itself and the check stays exact.
  return vertices_.empty() ||
         std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
}

void DrawRecording::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  // Gives up the texture references that kept the recorded handles usable for Replay.
  keepAlive_.clear();
}

}  // namespace bs
