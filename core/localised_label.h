// LocalisedLabel: a label that shows the text of a key of the language table
// in that language's font. It sits beside a Text and keeps it current: when
// created, when enabled, and whenever the language changes.
//
// Template fields: "key" (a key of the language table) and "language"
// (optional: always show this language, as the language list does, where
// each language names itself).
#pragma once
#include <string>

#include "engine/core/object.h"

namespace bs {

class Text;

class LocalisedLabel final : public Component {
  BS_COMPONENT(LocalisedLabel)
 public:
  /// Key of the language table.
  std::string key;
  /// A fixed language; empty follows the current one.
  std::string language;

  /// Shows `newKey` from now on.
  void SetKey(const std::string& newKey);
  /// Writes the text and font into the Text beside it (logged once when there is none).
  void Refresh();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  bool warned_ = false;
};

/// Refreshes every label under `root`, inactive ones included.
void RefreshLabels(GameObject& root);

/// Registers LocalisedLabel with the component registry.
void RegisterLocalisedLabel();

}  // namespace bs
