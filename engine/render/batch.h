// DrawBatch: the one way anything draws. Callers emit textured quads and
// meshes; consecutive draws that share texture, material, mask state and clip
// go to the GPU as one draw call.
//
// Coordinates: each pass sets a View (the rectangle of its own space that
// fills the target). The world pass uses camera units (y up); the UI overlay
// uses screen pixels with the origin top-left and y down, like Input.
// Clip rectangles are always in target pixels, origin top-left, y down.
//
// Masks use the stencil buffer: WriteMask adds a shape (alpha-cut) to the
// mask, EraseMask removes it again; draws with MaskMode::VisibleInside show
// only where some mask was written, VisibleOutside only where none was.
//
// While recording (StartRecording), flushed draws are kept in a DrawRecording
// instead of going to the GPU; Replay sends a recording later. The renderer
// records each frame this way, so a frame equal to the last one is not drawn
// again and the last frame can be drawn again for a capture.
//
// Needs: a current GL context and a RenderDevice. Limits: 16-bit indices per
// flush (the batch flushes itself when full); straight (non-premultiplied)
// alpha.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace bs {

struct Vertex {
  Vec2 pos;
  Vec2 uv;
  Color color;
};

enum class MaterialKind { Normal, Gray };
enum class BlendMode { Alpha, Additive };

/// How a draw is shaded: plain, or the grey material that fades colour to luminance.
struct Material {
  MaterialKind kind = MaterialKind::Normal;
  float gray = 1;  ///< the "_Gray" float: 1 full colour, 0 fully grey (below 1 greys any kind)
  BlendMode blend = BlendMode::Alpha;

  /// The grey material with a given "_Gray" value.
  static Material Gray(float amount) { return {MaterialKind::Gray, amount, BlendMode::Alpha}; }
  /// Material by its content name ("Customer/Gray", "Default", "Additive");
  /// unknown names give the default material.
  static Material ByName(std::string_view name);
  /// Whether ByName knows `name`.
  static bool Known(std::string_view name);
  bool operator==(const Material&) const = default;
};

enum class MaskMode { None, VisibleInside, VisibleOutside };

/// The part of a pass's own space that maps onto the whole target.
struct View {
  float left = 0, right = 1, bottom = 0, top = 1;
  /// Screen pixels, origin top-left, y down (UI, overlays).
  static View ScreenPixels(Vec2 size) { return {0, size.x, size.y, 0}; }
  bool operator==(const View&) const = default;
};

/// Counters of the current frame (tests and benchmarks read them).
struct BatchStats {
  int drawCalls = 0;
  int quads = 0;
  int vertices = 0;
};

class DrawBatch;

/// The draws of one frame, in order, with the pictures they use (kept alive
/// while the recording lives).
class DrawRecording {
 public:
  /// Same draws of the same texture contents, in the same order.
  bool SameDrawsAs(const DrawRecording& o) const;
  void Clear();
  bool empty() const { return commands_.empty(); }
  std::size_t drawCount() const { return commands_.size(); }

 private:
  friend class DrawBatch;
  enum class Op : std::uint8_t { Draw, ClearStencil };
  static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes");
  struct Command {
    Op op = Op::Draw;
    unsigned texture = 0;
    std::uint64_t textureVersion = 0;
    MaterialKind material = MaterialKind::Normal;
    float gray = 1;
    BlendMode blend = BlendMode::Alpha;
    int stencil = 0;
    float cutoff = 0;
    bool clip = false;
    Rect clipRect;
    View view;
    Vec2 target;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const Command&) const = default;
  };
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<TextureRef> keepAlive_;
};

class DrawBatch {
 public:
  DrawBatch();
  ~DrawBatch();
  DrawBatch(const DrawBatch&) = delete;

  /// Starts drawing into the bound target of `targetPx` pixels with a view;
  /// the target's mask is taken as clear (RenderTarget::Clear clears it).
  void Begin(const View& view, Vec2 targetPx);
  /// Sends everything pending to the GPU; call at the end of a pass.
  void Flush();
  /// Changes the view (flushes first).
  void SetView(const View& view);
  const View& view() const { return view_; }
  Vec2 targetSize() const { return target_; }

  /// One quad, corners in order (any winding): v[0]..v[3] around the edge.
  /// A null texture draws white (tint only).
  void Quad(const TextureRef& texture, const Vertex v[4], const Material& material = {});
  /// An axis-aligned rectangle in view space with a texture rect in UVs.
  void Rectangle(const TextureRef& texture, Rect r, Color color, Vec2 uv0 = {0, 0},
                 Vec2 uv1 = {1, 1}, const Material& material = {});
  /// An indexed triangle list; indices refer to `vertices`.
  void Mesh(const TextureRef& texture, std::span<const Vertex> vertices,
            std::span<const std::uint16_t> indices, const Material& material = {});

  /// Mask interaction of following draws.
  void SetMaskMode(MaskMode mode);
  MaskMode maskMode() const { return mask_; }
  /// Adds a quad's shape (texels with alpha above cutoff) to the mask.
  void WriteMask(const TextureRef& texture, const Vertex v[4], float alphaCutoff = 0.2f);
  /// Removes a shape written by WriteMask (the same quad).
  void EraseMask(const TextureRef& texture, const Vertex v[4], float alphaCutoff = 0.2f);
  /// Clears the whole mask.
  void ClearMask();

  /// Narrows drawing to a rectangle in target pixels (top-left origin),
  /// intersected with the current clip.
  void PushClip(Rect targetPixels);
  void PopClip();
  /// The active clip, or the whole target when none.
  Rect currentClip() const;

  const BatchStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

  /// From now on flushed draws (and mask clears) go into `into` (cleared
  /// first) instead of the GPU, until StopRecording.
  void StartRecording(DrawRecording& into);
  void StopRecording();
  /// Sends a recording to the bound target (its viewport is set per draw).
  void Replay(const DrawRecording& rec);

 private:
  enum class Stencil { Off, TestInside, TestOutside, Write, Erase };
  struct State {
    unsigned texture = 0;
    Material material;
    Stencil stencil = Stencil::Off;
    float cutoff = 0;
    bool clip = false;
    Rect clipRect;
    bool operator==(const State&) const = default;
  };
  void Emit(const TextureRef& texture, const Material& m, Stencil s, float cutoff,
            std::span<const Vertex> v, std::span<const std::uint16_t> idx, bool flipV);
  void ApplyState(const State& s);
  void Record();
  void Submit(const State& st, const Vertex* v, std::size_t vn, const std::uint16_t* idx, std::size_t in);
  Stencil TestState() const;

  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<TextureRef> keepAlive_;  // textures referenced by pending draws
  State pending_{};
  bool havePending_ = false;
  View view_{};
  Vec2 target_{1, 1};
  MaskMode mask_ = MaskMode::None;
  std::vector<Rect> clips_;
  BatchStats stats_;
  bool stencilDirty_ = false;  // a mask was written since the last clear
  DrawRecording* recording_ = nullptr;
};

}  // namespace bs
