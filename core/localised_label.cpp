/*
 * Fills the Text beside a label from the language manager. OnCreate() subscribes to language
 * changes and does a first Refresh(); later events, SetKey() and OnEnable() lead to the same
 * Refresh(), which looks up text and font anew.
 */
#include "core/localised_label.h"

#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace bs {

void LocalisedLabel::SetKey(const std::string& newKey) {
  key = newKey;
  Refresh();
}

void LocalisedLabel::Refresh() {
  Text* t = gameObject().GetComponent<Text>();
  if (!t) {
    // The flag is kept per label, so each logs this once however often Refresh() runs.
    if (!warned_) LogWarning("LocalisedLabel at " + transform().Path() + ": no Text beside it");
    warned_ = true;
    return;
  }
  LanguageManager& lm = LanguageManager::instance();
  if (language.empty()) {
    t->text = lm.GetTargetStr(key);
    t->font = lm.GetFont();
  } else {
    t->text = lm.TextIn(language, key);
    t->font = LanguageManager::FontFileOf(language);
  }
}

void LocalisedLabel::OnCreate() {
  // The lambda holds a raw this and the manager is not tied to the label's lifetime, hence the
  // AliveToken() beside it.
  LanguageManager::instance().onLanguageChanged.Add([this] { Refresh(); }, AliveToken());
  Refresh();
}

// A label switched off during a change catches up when it shows again.
void LocalisedLabel::OnEnable() { Refresh(); }

void RefreshLabels(GameObject& root) {
  for (LocalisedLabel* l : root.GetComponentsInChildren<LocalisedLabel>(true)) l->Refresh();
}

void RegisterLocalisedLabel() {
  ComponentRegistry::Get().Register<LocalisedLabel>(Fields<LocalisedLabel>()
                                                       .Name("key", NameKind::TextKey, &LocalisedLabel::key)
                                                       .Text("language", &LocalisedLabel::language));
}

}  // namespace bs
