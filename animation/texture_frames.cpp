/*
 * Builds atlases from JSON and finds frames and atlases by name. FromJson tolerates bad input: it
 * logs the problem and still returns an atlas, possibly with no frames, so a non-null result does
 * not prove that the data was complete. Failed lookups return null.
 */
#include "animation/texture_frames.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace bs {

// Combines the centring difference with the stored offset. A rect of 80 x 60 in a frameSize of
// {10, 5, 100, 100} gives x = -10 - 10 = -20 and y = 5 + 20 = 25.
Vec3 TextureFrame::frameOffset() const {
  return {(rect.width - frameSize.width) / 2 - frameSize.x,
          frameSize.y + (frameSize.height - rect.height) / 2, 0};
}

TextureFrameRef TextureFrames::GetTextureFrame(std::string_view name) const {
  for (const auto& f : frames)
    if (f && f->name == name) return f;
  return nullptr;
}

namespace {
// Writes out only after all four numbers check out, so a failed read leaves the caller's value
// untouched.
bool ReadRect(const nlohmann::json& j, const char* key, Rect& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 4) return false;
  for (const auto& v : *it)
    if (!v.is_number()) return false;
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  return true;
}
}  // namespace

std::shared_ptr<TextureFrames> TextureFrames::FromJson(const nlohmann::json& j, TextureRef texture,
                                                       Material material,
                                                       const std::string& sourceName) {
  auto atlas = std::make_shared<TextureFrames>();
  atlas->materials.push_back(material);
  Vec2 size = texture ? Vec2{float(texture->width()), float(texture->height())} : Vec2{};
  // A valid atlasSize overrides the texture's own size, so rects can be measured in pixels of a
  // differently scaled picture.
  if (auto it = j.find("atlasSize"); it != j.end() && it->is_array() && it->size() == 2 &&
                                     (*it)[0].is_number() && (*it)[1].is_number())
    size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  auto frames = j.find("frames");
  if (frames == j.end() || !frames->is_array()) {
    LogWarning(sourceName + ": atlas has no \"frames\" list");
    return atlas;
  }
  for (const auto& fj : *frames) {
    auto f = std::make_shared<TextureFrame>();
    auto name = fj.find("name");
    if (name == fj.end() || !name->is_string() || !ReadRect(fj, "rect", f->rect)) {
      LogWarning(sourceName + ": skipping an atlas frame without a name and rect: " + fj.dump());
      continue;
    }
    f->name = name->get<std::string>();
    // Without a frameSize the frame counts as untrimmed, which makes frameOffset zero.
    if (!ReadRect(fj, "frameSize", f->frameSize)) f->frameSize = {0, 0, f->rect.width, f->rect.height};
    if (auto r = fj.find("rotated"); r != fj.end() && r->is_boolean()) f->isRotated = r->get<bool>();
    f->texture = texture;
    f->material = material;
    f->uiMaterial = material;
    f->atlasTextureSize = size;
    atlas->frames.push_back(std::move(f));
  }
  return atlas;
}

void TextureFramesLibrary::Register(const std::string& name, TextureFramesRef atlas) {
  if (name.empty() || !atlas) return;
  atlases_[name] = std::move(atlas);
}

TextureFramesRef TextureFramesLibrary::Find(std::string_view name) const {
  auto it = atlases_.find(name);
  return it == atlases_.end() ? nullptr : it->second;
}

}  // namespace bs
