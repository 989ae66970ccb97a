/*
 * Describes to the component registry which template properties the sprite, mask, mesh and camera
 * components have, and how each one reaches its member. Property groups shared by several
 * renderers are templates over the component type, so they are written once and included where
 * needed. RegisterRenderComponents assembles the lists and hands them over.
 */
#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_fields.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace bs {

namespace {
constexpr const char* kMaskModes[] = {"None", "VisibleInside", "VisibleOutside"};

// R needs sortingLayer and sortingOrder members. The layer is kept as a name; the Renderer turns
// it into an index while building its list.
template <class R>
FieldList SortingFields() {
  return Fields<R>().Text("sortingLayer", &R::sortingLayer).Number("sortingOrder", &R::sortingOrder);
}

// "material" by name, then "gray" on top of it (the grey material's amount).
template <class R>
FieldList MaterialFields() {
  // Setting the material replaces the whole struct, its gray amount included, so a gray value
  // applied earlier would be lost.
  return Fields<R>()
      .Add(MaterialField("material", [](Component& c, Material m) { static_cast<R&>(c).material = m; }))
      .Number("gray", Nested(&R::material, &Material::gray), NumberRange{0, 1});
}

// Keeps the name beside the sprite, so the getter still gives back the name that was asked for
// when the sprite was not found and the reference is null.
template <class R>
FieldSpec RendererSprite() {
  return SpriteField(
      "sprite",
      [](Component& c, SpriteRef s, const std::string& name) {
        auto& r = static_cast<R&>(c);
        r.sprite = std::move(s);
        r.spriteName = name;
      },
      [](const Component& c) { return static_cast<const R&>(c).spriteName; });
}
}  // namespace

void RegisterRenderComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<SpriteRenderer>(Fields<SpriteRenderer>()
                                   .Add(RendererSprite<SpriteRenderer>())
                                   .Colour("color", &SpriteRenderer::color)
                                   .Include(SortingFields<SpriteRenderer>())
                                   .Bool("flipX", &SpriteRenderer::flipX)
                                   .Bool("flipY", &SpriteRenderer::flipY)
                                   .Include(MaterialFields<SpriteRenderer>())
                                   .Enum("maskInteraction", &SpriteRenderer::maskInteraction, kMaskModes));
  // The front and back fields matter only with customRange on; without it the Renderer writes the
  // mask ahead of the sorted items and ignores them.
  reg.Register<SpriteMask>(Fields<SpriteMask>()
                               .Add(RendererSprite<SpriteMask>())
                               .Include(SortingFields<SpriteMask>())
                               .Number("alphaCutoff", &SpriteMask::alphaCutoff, NumberRange{0, 1})
                               .Bool("customRange", &SpriteMask::customRange)
                               .Text("frontSortingLayer", &SpriteMask::frontSortingLayer)
                               .Number("frontSortingOrder", &SpriteMask::frontSortingOrder)
                               .Text("backSortingLayer", &SpriteMask::backSortingLayer)
                               .Number("backSortingOrder", &SpriteMask::backSortingOrder));
  reg.Register<MeshRenderer>(Fields<MeshRenderer>()
                                 .Colour("color", &MeshRenderer::color)
                                 .Include(SortingFields<MeshRenderer>())
                                 .Include(MaterialFields<MeshRenderer>())
                                 .Enum("maskInteraction", &MeshRenderer::maskInteraction, kMaskModes));
  // With clearBackground off, `background` is unused: RenderFrame clears to black and the world
  // captures clear to transparent.
  reg.Register<Camera>(Fields<Camera>()
                           .Number("orthographicSize", &Camera::orthographicSize, NumberRange::AtLeast(0))
                           .Colour("background", &Camera::background)
                           .Bool("clearBackground", &Camera::clearBackground)
                           .Bool("isMain", &Camera::isMain));
}

}  // namespace bs
