// The transition screen between two scenes (atlas group "transition", loaded
// with every screen): a stage with its curtains open, a warm spotlight and the
// band in silhouette, playing while the loading bar fills. Drawn at the size
// it is shown, so nothing is stretched but the soft spotlight.
#include <string>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/recipe.h"

namespace bs::art {
namespace {

constexpr const char* kShadow = "#3b2a5a";  // the band, front row
constexpr const char* kBack = "#5a4394";    // the drummer and his kit, further back
constexpr const char* kRim = "#9b7be6";     // separates overlapping shapes

ArtSprite Make(const std::string& name, int w, int h, const std::string& body) {
  return MakeSprite("transition", "transition", name, Box{0, 0, double(w), double(h)}, w / 2.0, h / 2.0, body);
}

std::string Filled(const std::string& d, const char* fill) {
  return "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"" + kRim +
         "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
}

std::string Stroke(const std::string& d, const char* colour, double width) {
  return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + N(width) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

// One boy from the feet up (origin at his feet, y down), hands at the given
// points; hair spikes make each one his own.
std::string Boy(double arm1x, double arm1y, double arm2x, double arm2y, int hair, const char* fill) {
  std::string b;
  // Arms behind the body, as thick round strokes from the shoulders.
  b += Stroke("M-30,-160 Q" + P((-30 + arm1x) / 2 - 10, (-160 + arm1y) / 2 + 6) + " " + P(arm1x, arm1y), kRim, 27);
  b += Stroke("M30,-160 Q" + P((30 + arm2x) / 2 + 10, (-160 + arm2y) / 2 + 6) + " " + P(arm2x, arm2y), kRim, 27);
  b += Stroke("M-30,-160 Q" + P((-30 + arm1x) / 2 - 10, (-160 + arm1y) / 2 + 6) + " " + P(arm1x, arm1y), fill, 21);
  b += Stroke("M30,-160 Q" + P((30 + arm2x) / 2 + 10, (-160 + arm2y) / 2 + 6) + " " + P(arm2x, arm2y), fill, 21);
  b += Filled("M-25,-98 L-29,-4 Q-29,2 -22,2 L-9,2 L-4,-80 L4,-80 L9,2 L22,2 Q29,2 29,-4 L25,-98 Z", fill);  // legs
  b += Filled("M-40,-165 Q-40,-178 -26,-178 L26,-178 Q40,-178 40,-165 L30,-92 L-30,-92 Z", fill);           // body
  b += Filled("M-8,-186 L8,-186 L8,-174 L-8,-174 Z", fill);                                                  // neck
  b += "<circle cx=\"0\" cy=\"-212\" r=\"31\" fill=\"" + std::string(fill) + "\" stroke=\"" + kRim +
       "\" stroke-width=\"3\"/>";
  const char* hairs[] = {
      "M-32,-214 L-36,-242 L-20,-234 L-14,-256 L0,-240 L10,-258 L18,-238 L36,-246 L32,-214 Z",  // spikes
      "M-33,-208 Q-38,-250 0,-250 Q38,-250 33,-208 Q20,-232 -6,-226 Q-24,-222 -33,-208 Z",       // swept fringe
      "M-32,-206 Q-44,-236 -22,-248 Q0,-262 24,-248 Q44,-236 32,-206 L26,-226 L14,-218 L2,-230 L-12,-218 L-24,-228 Z",
      "M-30,-222 Q-30,-252 0,-254 Q30,-252 30,-222 L44,-228 L34,-210 Z"};                        // quiff
  b += Filled(hairs[hair % 4], fill);
  return b;
}

std::string Place(double x, double y, double s, const std::string& body) {
  return "<g transform=\"translate(" + P(x, y) + ") scale(" + N(s) + ")\">" + body + "</g>";
}

std::string Band() {
  std::string b;
  // The drummer, up on his riser at the back, his kit in front of him.
  std::string drummer = Boy(-58, -120, 58, -120, 1, kBack);
  drummer += Stroke("M-58,-120 L-84,-150", kBack, 6) + Stroke("M58,-120 L86,-146", kBack, 6);  // sticks
  drummer += Filled("M-96,-118 L-44,-118 L-48,-104 L-92,-104 Z", kBack);                        // snare
  drummer += Stroke("M-120,-176 L-64,-168", kBack, 7) + Stroke("M-92,-172 L-92,-60", kBack, 5);  // cymbal
  drummer += "<circle cx=\"0\" cy=\"-62\" r=\"60\" fill=\"" + std::string(kBack) + "\" stroke=\"" + kRim +
             "\" stroke-width=\"3\"/>";
  drummer += "<circle cx=\"0\" cy=\"-62\" r=\"30\" fill=\"none\" stroke=\"" + std::string(kRim) +
             "\" stroke-width=\"4\"/>";
  b += Filled("M320,232 L520,232 L530,262 L310,262 Z", kBack);  // riser
  b += Place(420, 236, 0.8, drummer);
  // The guitarist on the left: guitar across his body.
  std::string guitar = Boy(-26, -112, 34, -128, 0, kShadow);
  guitar += Filled("M-52,-92 Q-70,-126 -40,-136 Q-22,-142 -12,-122 Q6,-132 16,-112 Q26,-80 -6,-72 Q-40,-64 -52,-92 Z",
                   kShadow);
  guitar += Stroke("M-6,-112 L72,-168", kShadow, 10) + Filled("M66,-176 L84,-186 L90,-168 L76,-160 Z", kShadow);
  b += Place(128, 300, 1, guitar);
  // The singer in the middle front: mic in one hand, the other up high.
  std::string singer = Boy(-18, -196, 44, -262, 2, kShadow);
  singer += Filled("M-26,-206 L-14,-206 L-16,-186 L-24,-186 Z", kShadow);  // mic
  singer += Stroke("M-62,0 L-46,-150", kShadow, 6) + Stroke("M-84,0 L-40,0", kShadow, 6);  // stand
  b += Place(270, 300, 1.02, singer);
  // The bass player on the right, neck pointing up and out.
  std::string bass = Boy(26, -112, -34, -132, 3, kShadow);
  bass += Filled("M52,-92 Q70,-128 40,-138 Q22,-144 12,-124 Q-4,-132 -14,-112 Q-24,-80 8,-72 Q40,-64 52,-92 Z",
                 kShadow);
  bass += Stroke("M6,-112 L-84,-182", kShadow, 10) + Filled("M-78,-190 L-96,-200 L-102,-182 L-88,-174 Z", kShadow);
  b += Place(594, 300, 1, bass);
  // Notes rising from the music.
  const char* notes[] = {"#ffd34a", "#ff7fb8", "#5bb8ff"};
  const double nx[] = {40, 690, 520}, ny[] = {90, 80, 64};
  for (int i = 0; i < 3; ++i) {
    b += "<g transform=\"translate(" + P(nx[i], ny[i]) + ")\">" + Ellipse(0, 0, 11, 8, notes[i], 3.5) +
         "<path d=\"M9,-2 V-40 Q22,-34 26,-22\" fill=\"none\" stroke=\"" + kInk +
         "\" stroke-width=\"4\" stroke-linecap=\"round\"/></g>";
  }
  return b;
}

// The left curtain, drawn from the top; the right one is its mirror.
std::string Curtain() {
  std::string c = Shape("M-10,-10 L330,-10 Q300,150 232,300 Q176,420 214,520 Q120,600 -10,620 Z", "#ff5a73", 5);
  c += Line("M70,-5 Q86,260 46,600", 5, "#c2324f") + Line("M150,-5 Q176,230 120,560", 5, "#c2324f") +
       Line("M240,-5 Q236,150 186,330", 5, "#c2324f");
  c += Fill("M20,-5 Q30,260 10,600 L-10,610 L-10,-5 Z", "#ff8a9b", 0.7);  // the lit edge
  c += Ellipse(210, 520, 34, 20, "#ffd34a", 4);                        // tie-back
  c += Shape("M-10,620 Q120,600 214,520 L236,716 L-10,716 Z", "#e0445f", 5);  // the folds below the tie
  return c;
}

std::string Valance() {
  std::string d;
  for (int i = 0; i < 5; ++i) {
    const double x = i * 128;
    d += "M" + P(x, -6) + " L" + P(x + 128, -6) + " L" + P(x + 128, 46) + " Q" + P(x + 64, 100) + " " +
         P(x, 46) + " Z ";
  }
  std::string b = Shape(d, "#ff7fb8", 5);
  for (int i = 0; i < 5; ++i) b += Circle(i * 128 + 64, 66, 9, "#ffd34a", 3);
  return b;
}

std::string Spotlight() {
  return "<defs><radialGradient id=\"spot\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
         "<stop offset=\"0\" stop-color=\"#fff6c2\" stop-opacity=\"0.95\"/>"
         "<stop offset=\"0.55\" stop-color=\"#ffd7f0\" stop-opacity=\"0.55\"/>"
         "<stop offset=\"1\" stop-color=\"#ffd7f0\" stop-opacity=\"0\"/></radialGradient></defs>"
         "<ellipse cx=\"128\" cy=\"80\" rx=\"128\" ry=\"80\" fill=\"url(#spot)\"/>";
}

}  // namespace

void CollectTransitionArt(std::vector<ArtSprite>& out) {
  out.push_back(Make("transition_band", 720, 300, Band()));
  out.push_back(Make("transition_curtain", 340, 720, Curtain()));
  out.push_back(Make("transition_valance", 640, 110, Valance()));
  out.push_back(Make("transition_spot", 256, 160, Spotlight()));
}

}  // namespace bs::art
