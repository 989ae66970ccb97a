// The UI module in one include: canvases, rectangles, graphics, controls,
// scroll rectangles, layout groups, the event system and the UI tweens.
// Call RegisterUiComponents() once before loading templates that use them.
#pragma once
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"

namespace bs {

/// Registers every UI component type with its template property reader.
/// Safe to call more than once.
void RegisterUiComponents();

}  // namespace bs
