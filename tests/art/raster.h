// librsvg + cairo helpers shared by the art tests and the contact-sheet tool.
#pragma once
#include <cairo.h>

#include <string>

namespace bs::art::test {

/// Renders an SVG document into `cr` at (x, y) with size (w, h); false if it
/// does not parse or render.
bool RenderSvg(cairo_t* cr, const std::string& svg, double x, double y, double w, double h);

/// A fresh ARGB surface of w x h with the SVG drawn at its own size, or null.
cairo_surface_t* Rasterise(const std::string& svg, int w, int h);

}  // namespace bs::art::test
