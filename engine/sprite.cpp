/*
 * Loads pictures through the texture cache and draws them as quads. Setting a texture selects the
 * whole picture and resizes the node to it; a sub-rectangle set afterwards narrows both.
 * ProgressBar reuses that loading and draws only a left-hand part.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace petal {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite* Sprite::create(std::string_view picture) {
  Sprite* s = make<Sprite>();
  s->setPicture(picture);
  return s;
}

Sprite* Sprite::createWithRect(std::string_view picture, const Rect& rect) {
  Sprite* s = create(picture);
  if (s->tex_) s->setTextureRect(rect);
  return s;
}

Sprite* Sprite::createFromFile(const std::string& path) {
  auto tex = TextureCache::get().loadFile(path);
  if (!tex) return nullptr;
  Sprite* s = make<Sprite>();
  s->pictureName_ = path;
  s->setTexture(std::move(tex));
  return s;
}

bool Sprite::setPicture(std::string_view picture) {
  // The name is recorded before loading, so after a failure it names the missing picture while the
  // previous texture stays on show.
  pictureName_ = std::string(picture);
  auto tex = TextureCache::get().load(picture, "sprite");
  if (!tex) return false;
  setTexture(std::move(tex));
  return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> tex) {
  tex_ = std::move(tex);
  if (tex_) {
    // Any earlier sub-rectangle is lost here, so setTextureRect must follow setTexture.
    rect_ = {{0, 0}, {static_cast<float>(tex_->width()), static_cast<float>(tex_->height())}};
    setContentSize(rect_.size);
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) {
  if (!tex_) return;
  if (flipX_) {
    // Mirrors x within the node's own box: at width 40, x = 10 lands on 30, so the sprite does not
    // shift.
    Affine m = world * Affine{-1, 0, 0, 1, contentSize().w, 0};
    canvas.drawPicture(*tex_, rect_, contentSize(), m, opacity, tint);
    return;
  }
  canvas.drawPicture(*tex_, rect_, contentSize(), world, opacity, tint);
}

ProgressBar* ProgressBar::create(std::string_view picture) {
  ProgressBar* p = make<ProgressBar>();
  p->setPicture(picture);
  return p;
}

void ProgressBar::setPercent(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

void ProgressBar::draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) {
  if (!tex_ || percent_ <= 0) return;
  float f = percent_ / 100.0f;
  // Source and quad shrink by the same fraction, so the picture is cut off, not squeezed: 25
  // percent of a 200-wide picture shown at full size draws its first 50 pixels 50 wide.
  Rect src = rect_;
  src.size.w = rect_.size.w * f;
  Size quad{contentSize().w * f, contentSize().h};
  canvas.drawPicture(*tex_, src, quad, world, opacity, tint);
}

}  // namespace petal
