// A wardrobe record with every part drawn at random from the items the art
// has (0 = none for the optional parts), from the engine's seedable random.
#pragma once
#include "PlayersData.pb.h"
#include "engine/core/random.h"

namespace bs::test {

inline DressData RandomRecord() {
  auto r = [](int lo, int hi) { return Random::Range(lo, hi + 1); };
  DressData d;
  d.set_eyenum(r(1, 15));
  d.set_eyecolor(r(0, 22));
  d.set_eyebrownum(r(1, 24));
  d.set_lipnum(r(1, 20));
  d.set_nosenum(r(1, 17));
  d.set_hairnum(r(1, 18));
  d.set_haircolor(r(1, 12));
  d.set_facenum(r(1, 9));
  d.set_facedecornum(r(0, 24));
  d.set_earringsnum(r(0, 35));
  d.set_necklacenum(r(0, 30));
  d.set_topnum(r(1, 27));
  d.set_pantsnum(r(1, 25));
  d.set_shoesnum(r(1, 33));
  d.set_hatnum(r(0, 25));
  d.set_glassesnum(r(0, 18));
  return d;
}

}  // namespace bs::test
