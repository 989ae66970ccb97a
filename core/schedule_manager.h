// Delayed and repeating calls that any screen can cancel all at once.
// The manager lives on the surviving object "[Schedule]", made on first use.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/object.h"

namespace bs {

/// A schedulable call; its identity (the pointer) names it for UnSchedule.
using ScheduleAction = std::shared_ptr<const std::function<void()>>;
/// Wraps a function as an action.
inline ScheduleAction MakeAction(std::function<void()> fn) {
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

class ScheduleManager : public Component {
  BS_COMPONENT(ScheduleManager)
 public:
  /// The manager, creating "[Schedule]" when there is none.
  static ScheduleManager* inst();

  /// Calls `action` after delayTime seconds; with `loop`, again every loopTime seconds.
  static void Schedule(ScheduleAction action, float delayTime, bool loop = false, float loopTime = 1);
  /// Cancels every pending call, whoever scheduled it.
  static void UnScheduleAll();
  /// Stops a repeating call from repeating (a pending first call still happens).
  static void UnSchedule(const ScheduleAction& action);

  /// Keep-repeating flag of each repeating call.
  std::map<const void*, bool> schedules;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace bs
