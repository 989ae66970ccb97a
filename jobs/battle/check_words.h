// The word shown over the track after a judged heart.
#pragma once

namespace bs {

enum class CheckWords { perfect = 0, good = 1, miss = 2 };

}  // namespace bs
