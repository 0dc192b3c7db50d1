// A node that shows a picture, or a sub-rectangle of one.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/actions.h"
#include "engine/node.h"

namespace petal {

class Texture;

class Sprite : public Node {
 public:
  // A sprite of an asset picture. A missing picture is traced and gives an empty sprite
  // (nothing drawn, size 0), so the screen carries on in its default state.
  static Sprite* create(std::string_view picture);
  // A sprite of the pixel rectangle `rect` (from the picture's top left).
  static Sprite* createWithRect(std::string_view picture, const Rect& rect);
  // A sprite of a picture file given by full path (downloaded pictures); null when it does not decode.
  static Sprite* createFromFile(const std::string& path);
  Sprite();

  // Shows another picture (whole); the content size follows it. False when it is missing.
  bool setPicture(std::string_view picture);
  void setTexture(std::shared_ptr<Texture> tex);
  // Shows only this pixel rectangle of the picture; the content size follows it.
  void setTextureRect(const Rect& rect);
  const Rect& textureRect() const { return rect_; }
  const std::shared_ptr<Texture>& texture() const { return tex_; }
  const std::string& pictureName() const { return pictureName_; }
  void setFlipX(bool f) { flipX_ = f; }

  void draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) override;
  bool drawsContent() const override { return tex_ != nullptr; }

 protected:
  std::shared_ptr<Texture> tex_;
  Rect rect_;
  std::string pictureName_;
  bool flipX_ = false;
};

// A horizontal progress bar: shows its picture from the left edge up to `percent`.
class ProgressBar : public Sprite, public ProgressTarget {
 public:
  static ProgressBar* create(std::string_view picture);
  float percent() const override { return percent_; }
  void setPercent(float p) override;
  void draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) override;

 private:
  float percent_ = 0;
};

}  // namespace petal
