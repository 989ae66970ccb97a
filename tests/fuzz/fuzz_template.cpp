// Templates: any JSON document is built into objects or refused, with every
// registered component type reading its properties. A number given as a
// component's "type" picks the registered type of that index, so mutations
// reach every type, not only those the seeds name. The copy is built under an
// inactive object: readers and bindings run, the game's hooks do not.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_world.h"
#include "core/host_scenes.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "tests/fuzz/fuzz_support.h"

namespace bs {
void RegisterGameFolders();
}

namespace {

std::vector<std::string> g_types;

void NameTypes(nlohmann::json& node, int depth) {
  if (depth > 64 || !node.is_object()) return;
  if (auto c = node.find("components"); c != node.end() && c->is_array())
    for (auto& comp : *c)
      if (comp.is_object())
        if (auto t = comp.find("type"); t != comp.end() && t->is_number_unsigned())
          *t = g_types[t->get<std::uint64_t>() % g_types.size()];
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
    for (auto& child : *ch) NameTypes(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  bs::RegisterCoreComponents();
  bs::RegisterGameFolders();
  g_types = bs::ComponentRegistry::Get().Names();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  NameTypes(doc, 0);
  auto tmpl = bs::Template::Parse("fuzz.json", doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!tmpl) return 0;
  bs::World world;
  world.setDrawing(false);
  bs::SetGameWorld(&world);
  bs::GameObject* holder = world.CreateObject("holder");
  holder->SetActive(false);
  bs::Instantiate(world, tmpl, &holder->transform());
  world.Clear();
  bs::SetGameWorld(nullptr);
  return 0;
}
