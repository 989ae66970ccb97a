#include "tests/art/raster.h"

#include <librsvg/rsvg.h>

namespace bs::art::test {

bool RenderSvg(cairo_t* cr, const std::string& svg, double x, double y, double w, double h) {
  GError* err = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &err);
  if (!handle) {
    if (err) g_error_free(err);
    return false;
  }
  RsvgRectangle viewport{x, y, w, h};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  if (err) g_error_free(err);
  g_object_unref(handle);
  return ok;
}

cairo_surface_t* Rasterise(const std::string& svg, int w, int h) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surf);
  bool ok = RenderSvg(cr, svg, 0, 0, w, h);
  cairo_destroy(cr);
  if (!ok) {
    cairo_surface_destroy(surf);
    return nullptr;
  }
  cairo_surface_flush(surf);
  return surf;
}

}  // namespace bs::art::test
