/*
 * Draws one atlas frame as a four-corner mesh through the renderer on the same object. Once the
 * mesh exists, a changed pivot, texture shift or brightness recomputes only its own part of the
 * mesh, and Push then copies the whole mesh through MeshFilter into MeshRenderer. Tint changes
 * wait behind a dirty flag until UpdateFrame runs. Nothing is built before CreateQuad, called
 * directly or by OnEnable; until then the setters mostly store values for it to use.
 */
#include "animation/sprite_frame.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace bs {

namespace {
constexpr float kUnitsPerPixel = 0.01f;
}

void FrameMesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Seeded from the first vertex, not from zero, so a mesh lying away from the origin does not get
  // bounds stretched to include it. Depth is ignored.
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (const Vec3& v : vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  bounds = {x0, y0, x1 - x0, y1 - y0};
}

void MeshFilter::Apply() const {
  auto* r = GetComponent<MeshRenderer>();
  if (!r) return;
  MeshData& out = r->mesh;
  // Without a mesh the renderer's copy is emptied, so geometry from an earlier Apply does not
  // linger.
  if (!sharedMesh) {
    out = {};
    return;
  }
  const FrameMesh& m = *sharedMesh;
  out.positions.resize(m.vertices.size());
  for (std::size_t i = 0; i < m.vertices.size(); ++i) out.positions[i] = m.vertices[i].xy();
  out.uvs.resize(m.uv.size());
  // The renderer counts v down from the texture's top row.
  for (std::size_t i = 0; i < m.uv.size(); ++i) out.uvs[i] = {m.uv[i].x, 1.f - m.uv[i].y};
  out.colors = m.colors;
  out.indices = m.triangles;
}

// ---- SpriteFrame ----

MeshRenderer* SpriteFrame::meshRenderer() {
  if (!m_MeshRenderer) {
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) r = gameObject().AddComponent<MeshRenderer>();
    m_MeshRenderer = r;
  }
  return m_MeshRenderer.get();
}

MeshFilter* SpriteFrame::meshFilter() {
  if (!m_MeshFilter) {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f) f = gameObject().AddComponent<MeshFilter>();
    m_MeshFilter = f;
  }
  return m_MeshFilter.get();
}

std::string SpriteFrame::frameName() const {
  if (!m_FrameName.empty()) return m_FrameName;
  return m_Frame ? m_Frame->name : std::string();
}

void SpriteFrame::setFrameName(const std::string& name) {
  m_FrameName = name;
  // Before the mesh exists the name is only stored; OnEnable looks it up after a rebuild. An empty
  // name keeps the current frame, while an unknown one clears it.
  if (m_createdMesh && m_mesh && !name.empty())
    setFrame(textureFrames ? textureFrames->GetTextureFrame(name) : nullptr);
}

void SpriteFrame::setFrame(TextureFrameRef f) {
  // Frames are compared by pointer, so edits inside the current frame are not picked up by setting
  // it again.
  if (f == m_Frame) return;
  m_Frame = std::move(f);
  if (!m_Frame) return;
  UpdateVertex();
  UpdateUV();
  // Material and texture reach the renderer only here, not through Push. This also works before
  // the mesh exists; CreateQuad then fills in the geometry from m_Frame.
  if (MeshRenderer* r = meshRenderer()) {
    r->material = m_Frame->material;
    r->texture = m_Frame->texture;
  }
  Push();
}

Material SpriteFrame::material() {
  MeshRenderer* r = meshRenderer();
  return r ? r->material : Material{};
}

void SpriteFrame::setMaterial(const Material& m) {
  if (MeshRenderer* r = meshRenderer()) r->material = m;
}

void SpriteFrame::setUvOffset(Vec2 v) {
  if (v == m_uvOffset) return;
  m_uvOffset = v;
  if (m_createdMesh) { UpdateUV(); Push(); }
}

void SpriteFrame::setPivot(Vec2 v) {
  if (v == m_pivot) return;
  m_pivot = v;
  if (m_createdMesh) { UpdateVertex(); Push(); }
}

void SpriteFrame::setColor(Color c) {
  m_Color = c;
  m_ColorIsDirty = true;
}

void SpriteFrame::setBrightness(float b) {
  if (b == m_brightness) return;
  m_brightness = b;
  if (m_createdMesh) { UpdateVertexColor(); Push(); }
}

void SpriteFrame::setSortingLayerName(const std::string& name) {
  if (name == m_sortingLayerName) return;
  m_sortingLayerName = name;
  if (m_createdMesh) UpdateSorting();
}

void SpriteFrame::setSortingOrder(int order) {
  if (order == m_sortingOrder) return;
  m_sortingOrder = order;
  if (m_createdMesh) UpdateSorting();
}

void SpriteFrame::UpdateVertex() {
  if (!m_Frame || !m_mesh) return;
  float w = m_Frame->rect.width, h = m_Frame->rect.height;
  // The rect has the size as packed, so a turned frame swaps its sides to stand upright: a packed
  // 40 x 100 becomes a quad 1.0 wide and 0.4 high.
  if (m_Frame->isRotated) std::swap(w, h);
  const Vec3 o = m_Frame->frameOffset() * kUnitsPerPixel;
  const float uw = kUnitsPerPixel * w, uh = kUnitsPerPixel * h;
  // The pivot point lands on the object's origin. A 200 x 100 pixel frame with pivot (0.5, 0.5)
  // and no offset spans (-1, -0.5) to (1, 0.5).
  const Vec3 p{uw * m_pivot.x, uh * m_pivot.y, 0};
  // Corners run bottom-left, top-left, top-right, bottom-right. UpdateUV and the triangle indices
  // in CreateQuad rely on this order.
  m_mesh->vertices = {o - p, o + Vec3{0, uh, 0} - p, o + Vec3{uw, uh, 0} - p, o + Vec3{uw, 0, 0} - p};
  m_mesh->RecalculateBounds();
}

void SpriteFrame::UpdateUV() {
  if (!m_mesh || !m_Frame) return;
  const Vec2 atlas = m_Frame->atlasTextureSize;
  // Guards the divisions below; with no usable atlas size the previous coordinates stay.
  if (atlas.x <= 1 || atlas.y <= 1) return;
  const Rect& r = m_Frame->rect;
  const float H = atlas.y;
  // Rect y counts down from the atlas top, so it is flipped. With atlas height 512, y 100 and
  // height 50, v runs from 362 to 412 pixels before scaling.
  const Vec2 px[4] = {{r.x, H - r.y - r.height},
                      {r.x, H - r.y},
                      {r.x + r.width, H - r.y},
                      {r.x + r.width, H - r.y - r.height}};
  const Vec2 shift = m_uvOffset * kUnitsPerPixel;
  Vec2 uv[4];
  for (int i = 0; i < 4; ++i) uv[i] = Vec2{px[i].x / atlas.x, px[i].y / atlas.y} - shift;
  // A turned frame shifts the corners by one place: the quad's bottom-left samples the packed
  // rect's bottom-right, its top-left the rect's bottom-left, and so on round.
  if (m_Frame->isRotated)
    m_mesh->uv = {uv[3], uv[0], uv[1], uv[2]};
  else
    m_mesh->uv = {uv[0], uv[1], uv[2], uv[3]};
}

void SpriteFrame::UpdateVertexColor() {
  if (!m_mesh) return;
  if (m_Colors.size() != m_mesh->vertices.size()) m_Colors.assign(m_mesh->vertices.size(), Color{});
  // Brightness 0 to 1 maps to a factor of 1 to 3, so 0.5 doubles the tint. Alpha is scaled as
  // well.
  const float k = 1.f + 2.f * std::clamp(m_brightness, 0.f, 1.f);
  Color c{m_Color.r * k, m_Color.g * k, m_Color.b * k, m_Color.a * k};
  // Uses the alpha already scaled by brightness.
  if (m_PreMultiplyAlpha) {
    c.r *= c.a;
    c.g *= c.a;
    c.b *= c.a;
  }
  std::fill(m_Colors.begin(), m_Colors.end(), c);
  m_mesh->colors = m_Colors;
}

void SpriteFrame::UpdateSorting() {
  if (MeshRenderer* r = meshRenderer()) {
    r->sortingLayer = m_sortingLayerName;
    r->sortingOrder = m_sortingOrder;
  }
}

void SpriteFrame::CreateQuad() {
  if (!m_mesh) {
    m_mesh = std::make_shared<FrameMesh>();
    m_mesh->dontSave = true;
    m_mesh->dynamic = true;
    // Four entries exist from the start, so the colours get their right count even when no frame
    // is set and UpdateVertex returns early.
    m_mesh->vertices.assign(4, Vec3{});
    m_mesh->uv.assign(4, Vec2{});
    m_mesh->colors.assign(4, Color::White());
    m_mesh->triangles = {0, 1, 2, 2, 3, 0};
    // Adds the renderer if missing; MeshFilter::Apply only looks for one and would otherwise copy
    // nothing.
    meshRenderer();
    if (MeshFilter* f = meshFilter()) f->sharedMesh = m_mesh;
  }
  UpdateVertex();
  UpdateUV();
  UpdateVertexColor();
  UpdateSorting();
  m_mesh->RecalculateBounds();
  m_createdMesh = true;
  Push();
}

void SpriteFrame::UpdateFrame() {
  if (m_createdMesh && m_ColorIsDirty) {
    UpdateVertexColor();
    Push();
  }
  // Cleared even without a mesh: no tint is lost, because CreateQuad computes the colours from
  // m_Color itself.
  m_ColorIsDirty = false;
}

void SpriteFrame::OnEnable() {
  // The flag without a mesh means a template asked for one to be built.
  if (m_createdMesh && !m_mesh) {
    CreateQuad();
    // The frame is looked up again for the rebuilt mesh.
    if (!m_FrameName.empty()) {
      // setFrame ignores a frame it already holds, so the reference is dropped first to make the
      // lookup apply the material and texture again.
      m_Frame = nullptr;
      setFrameName(m_FrameName);
    }
  }
  UpdateVertexColor();
  Push();
}

void SpriteFrame::Push() {
  if (!m_mesh) return;
  if (MeshFilter* f = meshFilter()) {
    // Reattaches our mesh if the filter holds another one or none.
    if (f->sharedMesh != m_mesh) f->sharedMesh = m_mesh;
    f->Apply();
  }
}

// ---- registration ----

void RegisterAnimationComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<MeshFilter>();
  // Read in this order: the frame name is looked up in the atlas named first.
  reg.Register<SpriteFrame>(
      Fields<SpriteFrame>()
          .Custom("textureFrames", [](SpriteFrame& s, const nlohmann::json& v, LoadContext& ctx) {
            const std::string name = v.get<std::string>();
            // An atlas that is not found is reported and leaves textureFrames null, so later name
            // lookups yield no frame.
            s.textureFrames = ctx.world().Service<TextureFramesLibrary>().Find(name);
            if (!s.textureFrames) ctx.Problem("", "atlas '" + name + "' is not loaded; no frames to show");
          }, [](const nlohmann::json& v, const NameLookups&) {
            return v.is_string() ? "" : "expected an atlas name, got " + v.dump();
          })
          .Vector2("uvOffset", Prop(&SpriteFrame::uvOffset, &SpriteFrame::setUvOffset))
          .Vector2("pivot", Prop(&SpriteFrame::pivot, &SpriteFrame::setPivot))
          .Colour("color", Prop(&SpriteFrame::color, &SpriteFrame::setColor))
          .Bool("preMultiplyAlpha", Prop(&SpriteFrame::preMultiplyAlpha, &SpriteFrame::setPreMultiplyAlpha))
          .Number("brightness", Prop(&SpriteFrame::brightness, &SpriteFrame::setBrightness))
          .Text("sortingLayerName", Access<std::string>{
              [](const Component& c) { return static_cast<const SpriteFrame&>(c).sortingLayerName(); },
              [](Component& c, std::string n) { static_cast<SpriteFrame&>(c).setSortingLayerName(n); }})
          .Number("sortingOrder", Prop(&SpriteFrame::sortingOrder, &SpriteFrame::setSortingOrder))
          .Bool("createdMesh", Prop(&SpriteFrame::createdMesh, &SpriteFrame::setCreatedMesh))
          .Text("frameName", Access<std::string>{
              [](const Component& c) { return static_cast<const SpriteFrame&>(c).frameName(); },
              [](Component& c, std::string n) { static_cast<SpriteFrame&>(c).setFrameName(n); }}));
}

}  // namespace bs
