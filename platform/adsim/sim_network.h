// The simulated ad network: the desktop's stand-in for the phones' advert
// SDKs. It loads banners, interstitials, rewarded videos, rewarded
// interstitials and placement adverts after a short delay, reports the events
// the adapters listen to, and shows adverts as our own house adverts: a strip
// at the top or bottom edge for banners and a full-screen page with a
// countdown and a close button for the rest (adsim/advert_overlay.h).
//
// Everything runs on the main loop: answers are delayed calls of the world in
// real seconds, so events reach the adapters on the main thread. Fill,
// delays and failures are settings (sim_settings.h), changed at run time by
// tests and play scripts. A full-screen advert pays (its "rewarded" or
// "earned" event) only once it has played to the end; one asked for while
// another is on screen waits for it.
// Needs: a World (one network per world, World::Service<SimNetwork>()).
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "platform/adsim/sim_settings.h"

namespace bs::adsim {

class SimNetwork;

/// What an app sends with each load.
struct AdRequest {
  bool childDirected = false;
  std::map<std::string, std::string> extras;
  std::vector<std::string> testDevices;
};

/// What a rewarded advert pays.
struct Reward {
  std::string type;
  double amount = 0;
};

enum class BannerEdge { Top, Bottom };

/// One load of one advert, as the network saw it (tests read these).
struct LoadRecord {
  AdKind kind;
  std::string unitId;
  AdRequest request;
};

/// Shared life of every simulated advert: its unit, its network and whether
/// the app destroyed it (a destroyed advert raises nothing more).
class SimAdvert : public std::enable_shared_from_this<SimAdvert> {
 public:
  SimAdvert(SimNetwork& net, AdKind kind, std::string unitId);
  virtual ~SimAdvert() = default;
  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  bool destroyed() const { return destroyed_; }

 protected:
  friend class SimNetwork;
  /// The network withdrew it (fill turned off); loaded ones report a failed load.
  virtual void Withdraw() {}
  SimNetwork& net_;
  AdKind kind_;
  std::string unitId_;
  bool destroyed_ = false;
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

class SimBanner final : public SimAdvert {
 public:
  SimBanner(SimNetwork& net, std::string unitId, BannerEdge edge) : SimAdvert(net, AdKind::Banner, std::move(unitId)), edge_(edge) {}
  Event<> onLoaded;
  Event<const std::string&> onFailedToLoad;
  Event<> onOpening;
  Event<> onClosed;
  Event<> onLeavingApplication;

  /// Loads (or reloads) it; once loaded it is visible until hidden.
  void Load(const AdRequest& request);
  void Show();
  void Hide();
  /// Removes it from the screen for good.
  void Destroy();
  bool loaded() const { return loaded_; }
  /// Loaded, shown and not destroyed.
  bool visible() const { return loaded_ && shown_ && !destroyed_; }
  BannerEdge edge() const { return edge_; }

 protected:
  void Withdraw() override;

 private:
  BannerEdge edge_;
  bool loaded_ = false;
  bool loading_ = false;
  bool shown_ = true;
};

class SimInterstitial final : public SimAdvert {
 public:
  SimInterstitial(SimNetwork& net, std::string unitId) : SimAdvert(net, AdKind::Interstitial, std::move(unitId)) {}
  Event<> onLoaded;
  Event<const std::string&> onFailedToLoad;
  Event<> onOpening;
  Event<> onClosed;
  Event<> onLeavingApplication;

  void Load(const AdRequest& request);
  /// Loaded and not yet shown.
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  /// Puts it on screen (ignored, with a log line, when not loaded).
  void Show();
  /// Drops it; one on screen stays there until it is closed.
  void Destroy() { destroyed_ = !showing_; destroyLater_ = showing_; }

 protected:
  void Withdraw() override;

 private:
  bool loaded_ = false, loading_ = false, showing_ = false, destroyLater_ = false;
};

/// The one rewarded-video object of the network; loads once at a time.
class SimRewardedVideo final : public SimAdvert {
 public:
  explicit SimRewardedVideo(SimNetwork& net) : SimAdvert(net, AdKind::Rewarded, {}) {}
  Event<> onLoaded;
  Event<const std::string&> onFailedToLoad;
  Event<> onOpening;
  Event<> onStarted;
  Event<const Reward&> onRewarded;
  Event<> onClosed;
  Event<> onLeavingApplication;

  /// Loads a video of that unit (ignored while one is loading or loaded).
  void Load(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const { return loaded_; }
  void Show();

 protected:
  void Withdraw() override;

 private:
  bool loaded_ = false, loading_ = false, showing_ = false;
};

class SimRewardedInterstitial final : public SimAdvert {
 public:
  SimRewardedInterstitial(SimNetwork& net, std::string unitId)
      : SimAdvert(net, AdKind::RewardedInterstitial, std::move(unitId)) {}
  Event<const std::string&> onFailedToPresent;
  Event<> onPresented;
  Event<> onDismissed;
  /// Value of the impression, in millionths of a currency unit.
  Event<long long> onPaid;

  /// Shows it once; `earned` is called when it has played to the end.
  void Show(std::function<void(const Reward&)> earned);

 private:
  friend class SimNetwork;
  bool used_ = false;
};
using LoadedCallback = std::function<void(std::shared_ptr<SimRewardedInterstitial>, const std::string& error)>;

/// Placement adverts: initialise with an app id, load placements by id, play.
class SimPlacements {
 public:
  explicit SimPlacements(SimNetwork& net) : net_(net) {}
  Event<> onInitialised;
  Event<const std::string&> onStarted;
  /// placement, call to action clicked, view completed
  Event<const std::string&, bool, bool> onFinished;
  Event<const std::string&, bool> onPlayableChanged;

  void Initialise(const std::string& appId);
  bool initialised() const { return initialised_; }
  /// Loads a placement (only after initialisation).
  void Load(const std::string& placement);
  bool IsPlayable(const std::string& placement) const;
  /// Plays a playable placement. Options "alertTitle", "alertText",
  /// "closeText", "continueText" ask before an early close.
  void Play(const std::string& placement, const std::map<std::string, std::string>& options = {});
  void Pause();
  void Resume();
  bool paused() const { return paused_; }

 private:
  friend class SimNetwork;
  void WithdrawAll();
  SimNetwork& net_;
  std::string appId_;
  bool initialising_ = false, initialised_ = false, paused_ = false;
  std::map<std::string, bool> playable_;
  std::map<std::string, bool> loading_;
};

/// A full-screen advert as it is shown.
struct AdvertPage {
  enum class Style { Interstitial, Rewarded };
  Style style = Style::Interstitial;
  double seconds = 5;
  /// Ask before an early close (placement adverts with the options above).
  std::optional<std::array<std::string, 4>> closeEarlyAlert;
  std::function<void()> onShown;        // the page is on screen
  std::function<void()> onWatched;      // played to the end
  std::function<void(bool watched)> onClosed;
  // state
  bool shown = false;
  double elapsed = 0;
  bool watched = false;
  bool confirming = false;
};

class SimNetwork final : public Service {
 public:
  explicit SimNetwork(World& world);
  ~SimNetwork() override;

  World& world() { return world_; }
  SimSettings settings;

  // ---- switches for tests and play scripts ----
  /// Fill of one kind; turning it off withdraws the loaded adverts of that
  /// kind (they report a failed load, so their apps ask again later).
  void SetFill(AdKind kind, bool on);
  bool fill(AdKind kind) const { return settings.fill[static_cast<std::size_t>(kind)]; }

  // ---- the SDK side the adapters use ----
  /// Starts the network for an app id (an empty one is logged; loads then fail).
  void Initialise(const std::string& appId);
  bool initialised() const { return initialised_; }
  /// Phones pause the app while an advert is in front; recorded only.
  void SetPauseAppWhileShowing(bool on) { pauseAppWhileShowing_ = on; }
  bool pauseAppWhileShowing() const { return pauseAppWhileShowing_; }
  std::shared_ptr<SimBanner> CreateBanner(const std::string& unitId, BannerEdge edge);
  std::shared_ptr<SimInterstitial> CreateInterstitial(const std::string& unitId);
  /// The shared rewarded video.
  std::shared_ptr<SimRewardedVideo> RewardedVideo() { return rewarded_; }
  /// Loads a rewarded interstitial; `done` gets the advert or an error text.
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadedCallback done);
  SimPlacements& Placements() { return placements_; }

  // ---- what is on screen ----
  /// The banner drawn now (newest visible one), or null.
  std::shared_ptr<SimBanner> VisibleBanner() const;
  /// The full-screen advert on screen, or null.
  const AdvertPage* ShowingPage() const { return pages_.empty() ? nullptr : pages_.front().get(); }
  bool AdvertOnScreen() const { return !pages_.empty(); }
  /// Plays the advert on screen to its end and closes it; false when none.
  bool FinishShowingAdvert();
  /// Closes the advert on screen early (it pays only if already watched);
  /// false when none.
  bool CloseShowingAdvert();
  /// What the close button does: asks first when the page wants that.
  void PressClose();
  /// Answers the close-early question.
  void AnswerCloseEarly(bool close);

  /// Every load request seen, oldest first.
  const std::vector<LoadRecord>& loads() const { return loads_; }

  // ---- used by the adverts and the overlay ----
  /// Answers a load after the delay: done(true, "") or done(false, message).
  /// Dropped when `life` is gone by then.
  void ScheduleLoad(AdKind kind, const std::string& unitId, const AdRequest& request,
                    std::weak_ptr<bool> life, std::function<void(bool, const std::string&)> done);
  /// Queues a full-screen page.
  void Present(std::unique_ptr<AdvertPage> page);
  /// Advances the page on screen by real seconds (the overlay calls it).
  void Tick(double realSeconds);
  /// Whether the countdown stands still (placement adverts paused).
  bool pagesPaused() const { return placements_.paused(); }

 private:
  friend class SimPlacements;
  void Track(const std::shared_ptr<SimAdvert>& ad);
  void EnsureOverlay();
  void RefreshOverlay();
  void ClosePage(bool finish);
  void ShowFront();

  World& world_;
  bool initialised_ = false;
  bool pauseAppWhileShowing_ = false;
  std::shared_ptr<SimRewardedVideo> rewarded_;
  SimPlacements placements_;
  std::vector<std::weak_ptr<SimAdvert>> adverts_;
  std::vector<std::weak_ptr<SimBanner>> banners_;
  std::deque<std::unique_ptr<AdvertPage>> pages_;
  std::vector<LoadRecord> loads_;
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

/// The network of the game's world (null without one).
SimNetwork* GameNetwork();

}  // namespace bs::adsim
