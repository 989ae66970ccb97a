// Registers the settings page and parental gate components and their
// handlers with the template registry. Call once before their templates load.
#pragma once

namespace bs {

void RegisterSettingsComponents();

}  // namespace bs
