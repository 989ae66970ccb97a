// One include for the item picker: ScrollView, its cells and the loop helper.
// Call RegisterWardrobePickerComponents() once at boot, before templates load.
#pragma once
#include "wardrobe/picker/item_cell.h"
#include "wardrobe/picker/scroll_view.h"
