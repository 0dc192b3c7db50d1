// Image menus: items with a normal and a selected picture and a tap callback,
// held by a menu node that hears touches at its place in the drawing order.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/sprite.h"

namespace petal {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;
  static MenuItem* create(std::string_view normal, std::string_view selected, Callback onTap);
  MenuItem();
  // Swaps the pictures shown (sprites created by the caller; the item takes them).
  void setNormalImage(Sprite* s);
  void setSelectedImage(Sprite* s);
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void setSelected(bool on);
  bool selected() const { return selected_; }
  void activate();
  void setCallback(Callback cb) { onTap_ = std::move(cb); }
  Sprite* normalImage() const { return normal_; }
  Sprite* selectedImage() const { return selectedImg_; }

 private:
  void refresh();
  Sprite* normal_ = nullptr;
  Sprite* selectedImg_ = nullptr;
  bool enabled_ = true;
  bool selected_ = false;
  Callback onTap_;
};

class Menu : public Node {
 public:
  static Menu* create(std::vector<MenuItem*> items = {});
  Menu();
  ~Menu() override;
  void addItem(MenuItem* item, int z = 0);
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void onEnter() override;
  void onExit() override;

 private:
  MenuItem* itemAt(Vec2 world) const;
  bool shownOnScreen() const;
  ListenerId listener_ = 0;
  MenuItem* active_ = nullptr;
  bool enabled_ = true;
};

}  // namespace petal
