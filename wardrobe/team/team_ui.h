// UI side of the team screen: seven slots, one per wardrobe record, each a
// dressed boy with his name or an "add" button; the chosen boy can be sent
// to makeup or dress-up, or deleted after a question.
//
// A slot's buttons find their slot by the name of the slot object ("0" … "6")
// above the pressed button.
#pragma once
#include "wardrobe/common/common_ui.h"

namespace bs {

class TeamGame;

class TeamUI final : public CommonUI {
  BS_COMPONENT(TeamUI)
 public:
  static constexpr int kSlots = 7;

  Ref<GameObject> AllmodelTrans;
  Ref<TeamGame> gameC;
  Ref<GameObject> deleteTrans;

  void AddPeopleBtnClick();
  void ModelBtnClick();
  void DeleteBtnClick();
  void GroupBtnClick();
  void DressBtnClick();
  void MakeupBtnClick();
  void QuitBtnClick() override;
  void DeletePageYesBtnClick();
  void DeletePageQuitBtnClick();

  /// The same with the slot given (what the slot buttons resolve to).
  void AddPeopleInSlot(int slot);
  void ShowSlot(int slot);

  /// Slot object i of the list, or null.
  GameObject* Slot(int i) const;

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  int PressedSlot() const;
  void ShowOnStage(int slot);
  void Leave(const char* scene);
};

void RegisterTeamComponents();

}  // namespace bs
