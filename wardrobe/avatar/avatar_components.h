// One include for the avatars: BoyDress, BoyDressUI and NpcDress, and their
// registration. Call RegisterWardrobeAvatarComponents() once at boot, before
// any template loads.
//
// Template properties (all optional): each part holder by path from the
// template root, e.g. {"type": "BoyDress", "hat": "head/hat"}; a holder not
// given is the avatar object's child of the same name. "cDressType" and
// "hairNum" set the starting colour category and hair style.
//
// Also registers the animation channel "avatar.eyeOpen" (stepped, 1 or 0):
// on a piece that sits in the "eye" holder (the closed-eye pieces) it shows or
// hides the open eye around it, so a blink clip can swap the open eye for a
// shut one without reaching outside its own object.
#pragma once
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/avatar/boy_dress_ui.h"
#include "wardrobe/avatar/npc_dress.h"

namespace bs {

/// Registers the avatar components and their template readers. Safe to call
/// more than once.
void RegisterWardrobeAvatarComponents();

}  // namespace bs
