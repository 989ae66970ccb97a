// A selling screen as the game builds one: a UI root with CommonUI and the
// shared counter bar under the canvas, the real page templates, the advert
// façade, and pickers whose lock event runs the lock procedure.
#pragma once
#include <memory>

#include "engine/core/registry.h"
#include "tests/menus/pages_fixture.h"
#include "tests/wardrobe/picker_fixture.h"
#include "wardrobe/common/common_ui.h"
#include "wardrobe/locks/item_locks.h"

namespace bs::test {

class ScreenFixture : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterCommonUiComponents();
    RegisterLockComponents();
    pw = std::make_unique<PickerWorld>(&h);
    pw->resources = ResourcesManager::Instance();  // one manager serves sprites and templates
    ASSERT_NE(pw->resources, nullptr);
  }
  void TearDown() override {
    pw.reset();
    locks.clear();
    PagesFixture::TearDown();
  }

  /// A fresh UI root with the counter bar, as a screen's "UI" template has it.
  CommonUI* MakeScreen() {
    nlohmann::json bar = nlohmann::json::parse(ReadContentTemplate("counterbar"));
    nlohmann::json root = {{"name", "UI"},
                           {"components",
                            {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}},
                             {{"type", "CommonUI"}}}},
                           {"children", {bar}}};
    screenTemplate = std::make_shared<Template>("UI", root);
    GameObject* go = Instantiate(h.world(), screenTemplate, &pw->canvasGo->transform());
    return go ? go->GetComponent<CommonUI>() : nullptr;
  }

  /// A "top" picker of 8 cells: gold locks cell 3, hearts cell 5, adverts cell 7.
  ScrollView* MakeTopPicker(bool thirdGroup = true) {
    std::vector<LockBean> groups(thirdGroup ? 3 : 2);
    const int cells[] = {3, 5, 7};
    for (std::size_t i = 0; i < groups.size(); ++i) {
      groups[i].lockType = LockType::CustomerNumber;
      groups[i].lockNumbers = {cells[i]};
    }
    return pw->MakeRow(8, groups, "top");
  }

  /// The wardrobe's procedure on `screen`, wired to `picker` (the one on show).
  ItemLocks& Sell(CommonUI& screen, ScrollView& picker) {
    Ref<ScrollView> shown(&picker);
    // Kept until the fixture ends: an earlier visit's listeners may still name theirs.
    locks.push_back(std::make_unique<ItemLocks>(screen, kWardrobeStems, "makeupDressAD", ItemLocks::WardrobePrice,
                                                [shown] { return shown.get(); }));
    ItemLocks* l = locks.back().get();
    picker.OnTriggerLock.Add([l](ScrollView* p, int n, int k) { l->TriggerLock(p, n, k); });
    // The screen's routine and listeners die with the screen object.
    facade->OnRewardRewarded.Add([l](const std::string& name) { l->ADReward(name); }, screen.AliveToken());
    return *l;
  }

  std::unique_ptr<PickerWorld> pw;
  std::vector<std::unique_ptr<ItemLocks>> locks;
  TemplateRef screenTemplate;
};

}  // namespace bs::test
