/*
 * Simulates an ad network: loads that answer after a delay, and full-screen pages shown one at a
 * time. An advert's Load goes through ScheduleLoad, which waits settings.loadDelay and then
 * decides the outcome; Show builds an AdvertPage and hands it to Present, which queues it. The
 * overlay's Update feeds Tick, which marks the front page watched; ClosePage removes it, fires its
 * events and brings up the next. Created adverts are tracked weakly, so their owners keep them
 * alive, except the one rewarded video the network owns itself.
 */
#include "platform/adsim/sim_network.h"

#include "core/game_world.h"
#include "engine/core/log.h"
#include "platform/adsim/advert_overlay.h"
#include "platform/platform_settings.h"

namespace bs::adsim {
namespace {

constexpr const char* kWithdrawn = "Advert withdrawn: no fill";
// The network caches placements again by itself after a failed load.
constexpr double kPlacementRetrySeconds = 2.0;

void Note(const std::string& what) { Log("simulated ad network: " + what); }

}  // namespace

SimAdvert::SimAdvert(SimNetwork& net, AdKind kind, std::string unitId)
    : net_(net), kind_(kind), unitId_(std::move(unitId)) {}

// ---- banner ----

void SimBanner::Load(const AdRequest& request) {
  // A loaded banner may load again, as loaded_ is not tested here; only a load under way or a
  // destroyed banner turns the call away. The callback can capture a bare this because
  // ScheduleLoad drops the answer once life_ is gone.
  if (destroyed_ || loading_) return;
  loading_ = true;
  net_.ScheduleLoad(kind_, unitId_, request, life_, [this](bool ok, const std::string& msg) {
    // A listener may let go of the last reference to this banner; keep holds it until the callback
    // returns.
    auto keep = shared_from_this();
    loading_ = false;
    if (destroyed_) return;
    loaded_ = ok;
    if (ok) {
      shown_ = true;  // a freshly loaded banner shows itself
      onLoaded();
    } else {
      onFailedToLoad(msg);
    }
  });
}

void SimBanner::Show() { if (!destroyed_) shown_ = true; }
void SimBanner::Hide() { if (!destroyed_) shown_ = false; }
// Final: Load, Show, Hide and Withdraw do nothing once this is set, and the answer to a load under
// way is dropped without an event.
void SimBanner::Destroy() { destroyed_ = true; }

void SimBanner::Withdraw() {
  if (destroyed_ || !loaded_) return;
  auto keep = shared_from_this();
  loaded_ = false;
  onFailedToLoad(kWithdrawn);
}

// ---- interstitial ----

void SimInterstitial::Load(const AdRequest& request) {
  // One advert at a time: a loaded one must be shown or withdrawn, and a showing one closed,
  // before the next load is taken. Refused calls raise no event.
  if (destroyed_ || loading_ || loaded_ || showing_) return;
  loading_ = true;
  net_.ScheduleLoad(kind_, unitId_, request, life_, [this](bool ok, const std::string& msg) {
    auto keep = shared_from_this();
    loading_ = false;
    if (destroyed_) return;
    loaded_ = ok;
    if (ok)
      onLoaded();
    else
      onFailedToLoad(msg);
  });
}

void SimInterstitial::Show() {
  if (!IsLoaded()) {
    Note("interstitial shown before it loaded; ignored");
    return;
  }
  loaded_ = false;
  showing_ = true;
  // The page's callbacks hold the advert strongly, so it lives until the page is closed even if
  // its owner drops it while the page waits or plays.
  auto self = std::static_pointer_cast<SimInterstitial>(shared_from_this());
  auto page = std::make_unique<AdvertPage>();
  page->style = AdvertPage::Style::Interstitial;
  page->seconds = net_.settings.interstitialSeconds;
  page->onShown = [self] { self->onOpening(); };
  page->onClosed = [self](bool) {
    // Lowered before onClosed, so a listener can load the next advert from inside the event.
    // destroyed_ is set only afterwards, so the closing event still goes out first.
    self->showing_ = false;
    self->onClosed();
    if (self->destroyLater_) self->destroyed_ = true;
  };
  net_.Present(std::move(page));
}

void SimInterstitial::Withdraw() {
  if (destroyed_ || !loaded_) return;
  auto keep = shared_from_this();
  loaded_ = false;
  onFailedToLoad(kWithdrawn);
}

// ---- rewarded video ----

void SimRewardedVideo::Load(const AdRequest& request, const std::string& unitId) {
  // Unlike the interstitial, showing_ does not block a load, so the next video can be fetched
  // while one plays; Show still refuses it until that one has closed.
  if (loading_ || loaded_) return;
  unitId_ = unitId;
  loading_ = true;
  net_.ScheduleLoad(kind_, unitId_, request, life_, [this](bool ok, const std::string& msg) {
    auto keep = shared_from_this();
    loading_ = false;
    loaded_ = ok;
    if (ok)
      onLoaded();
    else
      onFailedToLoad(msg);
  });
}

void SimRewardedVideo::Show() {
  if (!loaded_ || showing_) {
    Note("rewarded video shown before it loaded; ignored");
    return;
  }
  loaded_ = false;
  showing_ = true;
  auto self = std::static_pointer_cast<SimRewardedVideo>(shared_from_this());
  auto page = std::make_unique<AdvertPage>();
  page->style = AdvertPage::Style::Rewarded;
  page->seconds = net_.settings.rewardedSeconds;
  page->onShown = [self] {
    self->onOpening();
    self->onStarted();
  };
  // Comes before onClosed, and an early close skips it. The reward is read from the settings at
  // this moment, not when the video was shown.
  page->onWatched = [self] {
    self->onRewarded(Reward{self->net_.settings.rewardType, self->net_.settings.rewardAmount});
  };
  page->onClosed = [self](bool) {
    self->showing_ = false;
    self->onClosed();
  };
  net_.Present(std::move(page));
}

void SimRewardedVideo::Withdraw() {
  if (!loaded_) return;
  auto keep = shared_from_this();
  loaded_ = false;
  onFailedToLoad(kWithdrawn);
}

// ---- rewarded interstitial ----

void SimRewardedInterstitial::Show(std::function<void(const Reward&)> earned) {
  auto self = std::static_pointer_cast<SimRewardedInterstitial>(shared_from_this());
  // Good for one showing: the first call sets used_, and a later one is reported through
  // onFailedToPresent instead of queuing a page.
  if (used_ || destroyed_) {
    onFailedToPresent("The advert was already shown");
    return;
  }
  used_ = true;
  auto page = std::make_unique<AdvertPage>();
  page->style = AdvertPage::Style::Rewarded;
  page->seconds = net_.settings.rewardedSeconds;
  page->onShown = [self] {
    self->onPresented();
    self->onPaid(1000);
  };
  page->onWatched = [self, earned = std::move(earned)] {
    if (earned) earned(Reward{self->net_.settings.rewardType, self->net_.settings.rewardAmount});
  };
  page->onClosed = [self](bool) { self->onDismissed(); };
  net_.Present(std::move(page));
}

// ---- placements ----

void SimPlacements::Initialise(const std::string& appId) {
  if (initialised_ || initialising_) return;
  if (appId.empty()) {
    Note("placement adverts need an app id; not initialised");
    return;
  }
  appId_ = appId;
  initialising_ = true;
  std::weak_ptr<bool> alive = net_.life_;
  net_.world().Delay(net_.settings.loadDelay, [this, alive] {
    if (!alive.lock()) return;
    initialising_ = false;
    initialised_ = true;
    onInitialised();
  }, nullptr, true);
}

void SimPlacements::Load(const std::string& placement) {
  if (!initialised_) {
    Note("placement loaded before initialisation; ignored");
    return;
  }
  // Indexing adds a false entry for a new placement, which is how SetFill later knows the ids to
  // load again. A placement that is playable or already loading is left alone, so a timed retry
  // and a direct call do not double up.
  if (playable_[placement] || loading_[placement]) return;
  loading_[placement] = true;
  net_.ScheduleLoad(AdKind::Placement, placement, {}, net_.life_, [this, placement](bool ok, const std::string&) {
    loading_[placement] = false;
    if (ok) {
      playable_[placement] = true;
      onPlayableChanged(placement, true);
      return;
    }
    // A failure raises no event; the load is tried again after 2 seconds, and so on until one
    // succeeds or the network is gone.
    std::weak_ptr<bool> alive = net_.life_;
    net_.world().Delay(kPlacementRetrySeconds, [this, alive, placement] {
      if (alive.lock()) Load(placement);
    }, nullptr, true);
  });
}

bool SimPlacements::IsPlayable(const std::string& placement) const {
  auto it = playable_.find(placement);
  return it != playable_.end() && it->second;
}

void SimPlacements::Play(const std::string& placement, const std::map<std::string, std::string>& options) {
  if (!initialised_ || !IsPlayable(placement)) {
    Note("placement " + placement + " played while not playable; ignored");
    return;
  }
  playable_[placement] = false;
  auto page = std::make_unique<AdvertPage>();
  // alertText decides the whole form: with it the page runs rewardedSeconds and asks before an
  // early close; without it the page runs interstitialSeconds, closes at once, and the other alert
  // options are ignored.
  const bool asks = options.count("alertText") > 0;
  page->style = asks ? AdvertPage::Style::Rewarded : AdvertPage::Style::Interstitial;
  page->seconds = asks ? net_.settings.rewardedSeconds : net_.settings.interstitialSeconds;
  if (asks) {
    auto get = [&](const char* k, const char* dflt) {
      auto it = options.find(k);
      return it == options.end() ? std::string(dflt) : it->second;
    };
    page->closeEarlyAlert = std::array<std::string, 4>{get("alertTitle", ""), get("alertText", ""),
                                                       get("closeText", "Close"), get("continueText", "Continue")};
  }
  page->onShown = [this, placement] { onStarted(placement); };
  page->onClosed = [this, placement](bool watched) { onFinished(placement, false, watched); };
  net_.Present(std::move(page));
}

void SimPlacements::Pause() { paused_ = true; }
void SimPlacements::Resume() { paused_ = false; }

void SimPlacements::WithdrawAll() {
  for (auto& [id, on] : playable_) {
    if (!on) continue;
    on = false;
    onPlayableChanged(id, false);
  }
}

// ---- network ----

SimNetwork::SimNetwork(World& world) : settings(bs::Settings().adverts), world_(world), placements_(*this) {
  rewarded_ = std::make_shared<SimRewardedVideo>(*this);
  Track(rewarded_);
}

SimNetwork::~SimNetwork() { *life_ = false; }

void SimNetwork::Track(const std::shared_ptr<SimAdvert>& ad) {
  std::erase_if(adverts_, [](const std::weak_ptr<SimAdvert>& w) { return w.expired(); });
  adverts_.push_back(ad);
}

void SimNetwork::SetFill(AdKind kind, bool on) {
  const bool was = fill(kind);
  settings.fill[static_cast<std::size_t>(kind)] = on;
  if (was == on) return;
  if (!on) {
    auto live = adverts_;  // withdrawing may make new adverts
    for (auto& w : live)
      if (auto ad = w.lock(); ad && ad->kind() == kind) ad->Withdraw();
    if (kind == AdKind::Placement) placements_.WithdrawAll();
  } else if (kind == AdKind::Placement) {
    // The network caches the placements it withdrew again.
    std::vector<std::string> again;
    for (auto& [id, on2] : placements_.playable_)
      if (!on2) again.push_back(id);
    for (auto& id : again) placements_.Load(id);
  }
}

void SimNetwork::Initialise(const std::string& appId) {
  if (appId.empty()) Note("initialised without an app id; loads will fail");
  initialised_ = !appId.empty();
}

std::shared_ptr<SimBanner> SimNetwork::CreateBanner(const std::string& unitId, BannerEdge edge) {
  auto b = std::make_shared<SimBanner>(*this, unitId, edge);
  Track(b);
  std::erase_if(banners_, [](const std::weak_ptr<SimBanner>& w) { return w.expired(); });
  banners_.push_back(b);
  EnsureOverlay();
  return b;
}

std::shared_ptr<SimInterstitial> SimNetwork::CreateInterstitial(const std::string& unitId) {
  auto i = std::make_shared<SimInterstitial>(*this, unitId);
  Track(i);
  return i;
}

void SimNetwork::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadedCallback done) {
  auto ad = std::make_shared<SimRewardedInterstitial>(*this, unitId);
  // The callback holds the advert, so its life token cannot run out before the answer. It is
  // tracked only once loaded; on failure the caller gets null and the message.
  ScheduleLoad(AdKind::RewardedInterstitial, unitId, request, ad->life_,
               [this, ad, done = std::move(done)](bool ok, const std::string& msg) {
                 if (ok) Track(ad);
                 if (done) done(ok ? ad : nullptr, msg);
               });
}

// The newest visible banner wins: with A then B both visible B is drawn, and hiding B brings A
// back.
std::shared_ptr<SimBanner> SimNetwork::VisibleBanner() const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (auto b = it->lock(); b && b->visible()) return b;
  return nullptr;
}

void SimNetwork::ScheduleLoad(AdKind kind, const std::string& unitId, const AdRequest& request,
                              std::weak_ptr<bool> life, std::function<void(bool, const std::string&)> done) {
  loads_.push_back(LoadRecord{kind, unitId, request});
  std::weak_ptr<bool> alive = life_;
  world_.Delay(settings.loadDelay, [this, kind, unitId, alive, life, done = std::move(done)] {
    if (!alive.lock() || !life.lock()) return;
    // Decided when the answer is due, so a fill switched meanwhile counts.
    const auto k = static_cast<std::size_t>(kind);
    // The first test that applies gives the answer. Placements skip the initialised_ test, as
    // SimPlacements checks its own. With failLoads at 2 and fill on, two loads fail with "Internal
    // error" and the third succeeds; loads refused for initialisation or an empty id do not use up
    // the count.
    if (kind != AdKind::Placement && !initialised_) return done(false, "Network not initialised");
    if (unitId.empty()) return done(false, "Invalid ad unit id");
    if (settings.failLoads[k] > 0) {
      --settings.failLoads[k];
      return done(false, "Internal error");
    }
    if (!settings.fill[k]) return done(false, "No fill");
    done(true, {});
  }, nullptr, true);
}

void SimNetwork::Present(std::unique_ptr<AdvertPage> page) {
  EnsureOverlay();
  pages_.push_back(std::move(page));
  // Only the front page plays. A size above 1 means another is still up, and ClosePage will show
  // this one in its turn.
  if (pages_.size() == 1) ShowFront();
  RefreshOverlay();
}

void SimNetwork::ShowFront() {
  // The shown flag keeps onShown to one call per page: a page presented from inside onClosed may
  // already have been shown by Present when ClosePage calls here.
  if (pages_.empty() || pages_.front()->shown) return;
  pages_.front()->shown = true;
  if (pages_.front()->onShown) pages_.front()->onShown();
}

void SimNetwork::Tick(double realSeconds) {
  if (pages_.empty() || pagesPaused()) return;
  AdvertPage& p = *pages_.front();
  // The clock stands still while the close-early question is open, and stops for good once the
  // page is watched, so onWatched fires once.
  if (p.confirming || p.watched) return;
  p.elapsed += realSeconds;
  // The 1e-9 covers rounding: ten ticks of 0.1 add up to slightly less than 1.0 and still end a
  // 1-second page.
  if (p.elapsed + 1e-9 >= p.seconds) {
    p.watched = true;
    if (p.onWatched) p.onWatched();
  }
}

void SimNetwork::ClosePage(bool finish) {
  if (pages_.empty()) return;
  // Taken off the queue before the callbacks run, so one that presents another advert finds the
  // queue without this page. The order is onWatched if due, onClosed, then the next page's
  // onShown.
  std::unique_ptr<AdvertPage> page = std::move(pages_.front());
  pages_.pop_front();
  if (finish && !page->watched) {
    page->watched = true;
    page->elapsed = page->seconds;
    if (page->onWatched) page->onWatched();
  }
  if (page->onClosed) page->onClosed(page->watched);
  ShowFront();
  RefreshOverlay();
}

bool SimNetwork::FinishShowingAdvert() {
  if (pages_.empty()) return false;
  ClosePage(true);
  return true;
}

bool SimNetwork::CloseShowingAdvert() {
  if (pages_.empty()) return false;
  ClosePage(false);
  return true;
}

void SimNetwork::PressClose() {
  if (pages_.empty()) return;
  AdvertPage& p = *pages_.front();
  // Asks only for an unwatched page that has the alert texts. Pressing again while the question is
  // open closes the page.
  if (!p.watched && p.closeEarlyAlert && !p.confirming) {
    p.confirming = true;
    RefreshOverlay();
    return;
  }
  ClosePage(false);
}

void SimNetwork::AnswerCloseEarly(bool close) {
  if (pages_.empty() || !pages_.front()->confirming) return;
  // When the player continues, clearing the flag is enough: Tick goes on from the elapsed time
  // where it stopped.
  pages_.front()->confirming = false;
  if (close) ClosePage(false);
  RefreshOverlay();
}

void SimNetwork::EnsureOverlay() { AdvertOverlay::Ensure(world_); }
void SimNetwork::RefreshOverlay() { AdvertOverlay::Ensure(world_)->Refresh(); }

SimNetwork* GameNetwork() {
  World* w = GameWorld();
  return w ? &w->Service<SimNetwork>() : nullptr;
}

}  // namespace bs::adsim
