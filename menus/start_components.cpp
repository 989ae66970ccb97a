/*
 * Registers the start screen, rating prompt, intro animation and more-page components with their
 * handlers, and hands the loading scene its intro builder.
 */
#include "menus/start_components.h"

#include "core/host_scenes.h"
#include "core/localised_label.h"
#include "engine/core/events.h"
#include "engine/core/registry.h"
#include "menus/more_controller.h"
#include "menus/ui_evaluate_con.h"
#include "menus/ui_start.h"
#include "menus/ui_start_animation.h"

namespace bs {

void RegisterStartComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<UI_Start>();
  reg.Register<UI_EvaluteCon>();
  reg.Register<UI_startAnimation>();
  RegisterLocalisedLabel();
  reg.Register<moreController>();
  // Records UIContainer as the base of UI_Start in the handler registry, as a separate step from
  // registering the component itself.
  HandlerRegistry::Get().SetBase(UI_Start::kTypeName, UIContainer::kTypeName);

  // The handler names repeat the members' exact spelling, such as OnParentArgee here and
  // OnParentAgree below, so a rename has to be made in the class and here together.
  BS_HANDLER(UI_Start, PlayBtnClick);
  BS_HANDLER(UI_Start, ParentBtnClick);
  BS_HANDLER(UI_Start, EvaluteBtnClick);
  BS_HANDLER(UI_Start, MoreBtnClick);
  BS_HANDLER(UI_Start, OnParentArgee);
  BS_HANDLER(UI_Start, OnParentNotArgee);
  BS_HANDLER(UI_Start, ChangeSign);
  BS_HANDLER(moreController, MoreBtnClick);
  BS_HANDLER(moreController, backMore);
  BS_HANDLER(moreController, OnParentAgree);
  BS_HANDLER(moreController, OnParentNotAgree);
  BS_HANDLER(UI_EvaluteCon, YesBtnClcik);
  BS_HANDLER(UI_EvaluteCon, QuitBtnClcik);
  BS_HANDLER(UI_EvaluteCon, OnParentAgree);
  BS_HANDLER(UI_EvaluteCon, OnParentNotAgree);

  // Passes the function itself; the intro is not built during this call.
  SetLoadingSceneIntro(BuildStartIntro);
}

}  // namespace bs
