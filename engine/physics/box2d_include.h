// Box2D with its own warnings silenced (it is not built with our flags).
// Needs: libbox2d 2.4. Limits: include from .cpp files only.
#pragma once
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#include <box2d/box2d.h>
#pragma GCC diagnostic pop
