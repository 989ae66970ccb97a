/*
 * Moves a point along waypoints at even speed. Begin must run before Apply: it reads the start
 * position, builds the point list and measures the path into a table of cumulative lengths. Apply
 * turns progress into a distance, Locate looks that up as a segment and a local parameter, and
 * Point and Tangent evaluate the path there. The results go out through the set and orient
 * callbacks.
 */
#include "engine/tween/path_track.h"

#include <algorithm>
#include <cmath>

namespace bs::tween_detail {

namespace {

// Samples per curved segment for the arc-length table: enough for even speed
// on the short paths screens use.
constexpr int kSamplesPerSegment = 24;

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the bend.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) * 0.5f;
}

// Derivative of CatmullRom by u; at u = 0 it is (p2 - p0) / 2.
Vec3 CatmullRomTangent(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  float u2 = u * u;
  return ((p2 - p0) + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * (2 * u) +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * (3 * u2)) * 0.5f;
}

class PathTrack final : public Track {
 public:
  PathTrack(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
            PathOptions options, std::function<void(float)> orient)
      : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)),
        options_(options), orient_(std::move(orient)) {}

  void Begin(bool relative, bool /*from*/) override {
    Vec3 start = get_();
    points_.clear();
    points_.push_back(start);
    // Relative waypoints are offsets from the start, not from each other: start 10 with offsets 5
    // and 8 gives 15 and 18.
    for (Vec3 w : waypoints_) points_.push_back(relative ? start + w : w);
    BuildTable();
  }

  void Apply(long long loopOffset, double k) override {
    k = std::clamp(k, 0.0, 1.0);
    // Each loop offset adds the whole start-to-end vector: on a path from x = 0 to x = 10, offset
    // 2 adds 20.
    Vec3 shift = (points_.back() - points_.front()) * static_cast<float>(loopOffset);
    int seg = 0;
    float u = 0;
    Locate(k, seg, u);
    Vec3 p;
    // The ends use the stored points directly, so rounding in the table or curve cannot shift
    // them.
    if (loopOffset == 0 && k == 1) p = points_.back();
    else if (loopOffset == 0 && k == 0) p = points_.front();
    else p = Point(seg, u) + shift;
    set_(p);
    if (options_.orientToPath && orient_) {
      Vec3 d = Tangent(seg, u);
      // The heading lies in the XY plane. A tangent with no x or y part has no heading, so the
      // last orientation stays.
      if (d.x != 0 || d.y != 0) orient_(std::atan2(d.y, d.x) / kDegToRad);
    }
  }

 private:
  int Segments() const { return static_cast<int>(points_.size()) - 1; }
  // Clamping repeats the end points, which gives the first and last curve segments their missing
  // neighbours.
  Vec3 P(int i) const { return points_[std::clamp(i, 0, static_cast<int>(points_.size()) - 1)]; }

  Vec3 Point(int seg, float u) const {
    if (Segments() <= 0) return points_.front();
    if (options_.shape == PathShape::Linear) return Lerp(P(seg), P(seg + 1), u);
    return CatmullRom(P(seg - 1), P(seg), P(seg + 1), P(seg + 2), u);
  }
  Vec3 Tangent(int seg, float u) const {
    if (Segments() <= 0) return {};
    if (options_.shape == PathShape::Linear) return P(seg + 1) - P(seg);
    return CatmullRomTangent(P(seg - 1), P(seg), P(seg + 1), P(seg + 2), u);
  }

  // Cumulative length at evenly spaced parameters, so progress maps to
  // distance travelled rather than to segment index.
  void BuildTable() {
    table_.clear();
    // One sample measures a straight segment exactly; a curve is approximated by chords.
    const int per = options_.shape == PathShape::Linear ? 1 : kSamplesPerSegment;
    double len = 0;
    Vec3 prev = points_.front();
    table_.push_back({0, 0, 0});
    for (int s = 0; s < Segments(); ++s) {
      for (int i = 1; i <= per; ++i) {
        float u = static_cast<float>(i) / per;
        Vec3 p = Point(s, u);
        len += (p - prev).Length();
        prev = p;
        table_.push_back({len, s, u});
      }
    }
    total_ = len;
  }

  // Finds the first sample at or beyond the distance and interpolates back to the one before. With
  // straight segments of 30 and 10, k = 0.875 means distance 35: segment 1, halfway from 30 to 40,
  // so u = 0.5.
  void Locate(double k, int& seg, float& u) const {
    seg = 0;
    u = 0;
    if (table_.size() < 2) return;
    // When all points coincide there is no length to divide up, so progress is used directly.
    if (total_ <= 0) { u = static_cast<float>(k); return; }
    double d = k * total_;
    // Searching from the second entry guarantees that it - 1 exists.
    auto it = std::lower_bound(table_.begin() + 1, table_.end(), d,
                               [](const Sample& s, double v) { return s.length < v; });
    if (it == table_.end()) it = table_.end() - 1;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    double span = b.length - a.length;
    double f = span > 0 ? (d - a.length) / span : 0;
    seg = b.segment;
    // The previous sample may close the preceding segment at u = 1, which is the same point as u =
    // 0 here.
    float ua = (a.segment == b.segment) ? a.u : 0.f;
    u = static_cast<float>(ua + (b.u - ua) * f);
  }

  struct Sample {
    double length;
    int segment;
    float u;
  };
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> waypoints_;
  PathOptions options_;
  std::function<void(float)> orient_;
  std::vector<Vec3> points_;
  std::vector<Sample> table_;
  double total_ = 0;
};

}  // namespace

// The get and set callbacks are called without a check and must not be empty; orient may be.
std::unique_ptr<Track> MakePathTrack(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                     std::vector<Vec3> waypoints, PathOptions options,
                                     std::function<void(float)> orient) {
  return std::make_unique<PathTrack>(std::move(get), std::move(set), std::move(waypoints), options,
                                     std::move(orient));
}

}  // namespace bs::tween_detail
