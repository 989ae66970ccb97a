// Registration of the shared pop-up pages' controllers: the paying pages,
// the photo page and the storage tip page, with their button handlers.
#pragma once

namespace bs {

/// Registers the page controllers and installs the tip page into the
/// permission flow. Safe to call again.
void RegisterPageComponents();

}  // namespace bs
