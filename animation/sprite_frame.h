// SpriteFrame: one frame of a texture atlas drawn as a four-corner mesh. The
// scenes' animation rigs pick the frame by name, tint and brighten it and set
// its draw order; SpriteFrame keeps the mesh's corners, texture coordinates
// and colours in step.
//
// Units: 100 atlas pixels per scene unit. Mesh texture coordinates count v up
// from the atlas bottom, as the atlas rectangles are measured; MeshFilter
// turns them into the renderer's top-down v when it hands the mesh over.
// Needs: engine_render (MeshRenderer). Limits: no shadows to switch off in our
// renderer; bounds are the vertices' axis-aligned box.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/texture_frames.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/batch.h"

namespace bs {

class MeshRenderer;

/// Geometry of a mesh built in code (positions in the object's local space).
struct FrameMesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;  ///< v measured up from the texture's bottom
  std::vector<Color> colors;
  std::vector<std::uint16_t> triangles;
  Rect bounds;
  bool dontSave = false;  ///< not written with the scene
  bool dynamic = false;   ///< rewritten often
  void RecalculateBounds();
};

/// Holds the mesh its object draws and hands it to the MeshRenderer beside it.
class MeshFilter final : public Component {
  BS_COMPONENT(MeshFilter)
 public:
  std::shared_ptr<FrameMesh> sharedMesh;
  /// Copies the mesh into the MeshRenderer on this object (if any).
  void Apply() const;
};

class SpriteFrame final : public Component {
  BS_COMPONENT(SpriteFrame)
 public:
  /// The atlas the frames come from.
  TextureFramesRef textureFrames;

  /// The stored name, or the frame's own name when none is stored.
  std::string frameName() const;
  /// Stores the name; once the mesh exists, looks the frame up in the atlas.
  void setFrameName(const std::string& name);
  TextureFrameRef frame() const { return m_Frame; }
  /// Recomputes corners and texture coordinates and takes the frame's
  /// material; null clears the reference and leaves the mesh as it is.
  void setFrame(TextureFrameRef f);
  /// The renderer's material.
  Material material();
  void setMaterial(const Material& m);
  /// Fetched from this object on first use, added when missing.
  MeshRenderer* meshRenderer();
  MeshFilter* meshFilter();
  /// Texture shift in hundredths of the texture size.
  Vec2 uvOffset() const { return m_uvOffset; }
  void setUvOffset(Vec2 v);
  /// Pivot as a fraction of the frame's width and height.
  Vec2 pivot() const { return m_pivot; }
  void setPivot(Vec2 v);
  Color color() const { return m_Color; }
  /// Stores the tint; UpdateFrame writes it into the vertices.
  void setColor(Color c);
  float brightness() const { return m_brightness; }
  void setBrightness(float b);
  const std::string& sortingLayerName() const { return m_sortingLayerName; }
  void setSortingLayerName(const std::string& name);
  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order);
  bool preMultiplyAlpha() const { return m_PreMultiplyAlpha; }
  void setPreMultiplyAlpha(bool on) { m_PreMultiplyAlpha = on; m_ColorIsDirty = true; }
  /// Set once the mesh has been built (a template may set it so that
  /// enabling rebuilds the mesh).
  bool createdMesh() const { return m_createdMesh; }
  void setCreatedMesh(bool on) { m_createdMesh = on; }
  /// The mesh, or null before CreateQuad.
  const FrameMesh* mesh() const { return m_mesh.get(); }

  /// Builds the four-corner mesh if missing and fills it.
  void CreateQuad();
  /// Rewrites the vertex colours when the tint changed since the last call.
  void UpdateFrame();
  void UpdateSorting();
  void UpdateUV();
  void UpdateVertex();
  void UpdateVertexColor();

 protected:
  void OnEnable() override;

 private:
  void Push();

  Ref<MeshFilter> m_MeshFilter;
  Ref<MeshRenderer> m_MeshRenderer;
  std::string m_FrameName;
  Vec2 m_uvOffset{};
  Vec2 m_pivot{};
  bool m_ColorIsDirty = false;
  Color m_Color = Color::White();
  bool m_PreMultiplyAlpha = false;
  float m_brightness = 0;
  std::string m_sortingLayerName = "Default";
  std::int32_t m_sortingOrder = 0;
  TextureFrameRef m_Frame;
  bool m_createdMesh = false;
  std::shared_ptr<FrameMesh> m_mesh;
  std::vector<Color> m_Colors;
};

/// Registers SpriteFrame and MeshFilter with their template readers.
/// SpriteFrame properties: "textureFrames" (atlas name in the world's
/// TextureFramesLibrary), "frameName", "uvOffset", "pivot", "color",
/// "preMultiplyAlpha", "brightness", "sortingLayerName", "sortingOrder",
/// "createdMesh". Safe to call more than once.
void RegisterAnimationComponents();

}  // namespace bs
