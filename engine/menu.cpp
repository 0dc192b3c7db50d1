/*
 * Touch buttons built on nodes: an item shows one of two sprites, and the menu holding it turns a
 * touch into a highlight and at most one callback. The menu is registered for touches from onEnter
 * to onExit. A touch that begins on an item makes it active, moves pass the highlight to whatever
 * item is now under the finger, and the release activates the item still under it. The touch
 * handlers share that active item as a bare pointer.
 */
#include "engine/menu.h"

namespace petal {

MenuItem::MenuItem() { setAnchor({0.5f, 0.5f}); }

MenuItem* MenuItem::create(std::string_view normal, std::string_view selected, Callback onTap) {
  MenuItem* m = make<MenuItem>();
  m->setNormalImage(Sprite::create(normal));
  m->setSelectedImage(Sprite::create(selected));
  m->onTap_ = std::move(onTap);
  return m;
}

void MenuItem::setNormalImage(Sprite* s) {
  if (normal_) removeChild(normal_);
  normal_ = s;
  if (!s) return;
  s->setAnchor({0, 0});
  s->setPosition(0, 0);
  addChild(s);
  // The normal picture alone sets the size, and so the tap area; the selected picture does not
  // change it.
  setContentSize(s->contentSize());
  refresh();
}

void MenuItem::setSelectedImage(Sprite* s) {
  if (selectedImg_) removeChild(selectedImg_);
  selectedImg_ = s;
  if (!s) return;
  s->setAnchor({0, 0});
  s->setPosition(0, 0);
  addChild(s);
  refresh();
}

void MenuItem::setSelected(bool on) {
  selected_ = on;
  refresh();
}

void MenuItem::refresh() {
  // Without a selected picture the normal one stays visible while pressed.
  bool showSelected = selected_ && selectedImg_;
  if (normal_) normal_->setVisible(!showSelected);
  if (selectedImg_) selectedImg_->setVisible(showSelected);
}

void MenuItem::activate() {
  if (enabled_ && onTap_) onTap_(this);
}

Menu* Menu::create(std::vector<MenuItem*> items) {
  Menu* m = make<Menu>();
  for (MenuItem* i : items) m->addItem(i);
  return m;
}

Menu::Menu() { setContentSize({640, 960}); }

Menu::~Menu() {
  if (listener_) Dispatcher::get().remove(listener_);
}

void Menu::addItem(MenuItem* item, int z) { addChild(item, z); }

bool Menu::shownOnScreen() const {
  // A hidden ancestor hides the menu without touching its own flag, so the whole chain is checked.
  for (const Node* n = this; n; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
  Vec2 p = toLocal(world);
  const auto& kids = children();
  // Children are sorted back to front, so the reverse walk meets the topmost item first.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->visible() && item->enabled() && item->boundingBox().contains(p)) return item;
  }
  return nullptr;
}

void Menu::onEnter() {
  Node::onEnter();
  TouchHandlers h;
  h.began = [this](const Touch& t) {
    if (!enabled_ || !shownOnScreen()) return false;
    active_ = itemAt(t.location);
    if (!active_) return false;
    active_->setSelected(true);
    return true;
  };
  h.moved = [this](const Touch& t) {
    MenuItem* now = itemAt(t.location);
    if (now == active_) return;
    if (active_) active_->setSelected(false);
    active_ = now;
    if (active_) active_->setSelected(true);
  };
  h.ended = [this](const Touch& t) {
    MenuItem* item = active_;
    active_ = nullptr;
    if (!item) return;
    item->setSelected(false);
    // Released away from the item it went down on (no move in between to notice): no tap.
    if (itemAt(t.location) != item) return;
    RefPtr<Menu> keep(this);  // the callback may replace the whole scene
    item->activate();
  };
  h.cancelled = [this](const Touch&) {
    if (active_) active_->setSelected(false);
    active_ = nullptr;
  };
  listener_ = Dispatcher::get().addTouch(this, std::move(h), true);
}

void Menu::onExit() {
  if (listener_) Dispatcher::get().remove(listener_);
  // Zero means not registered, which keeps the destructor from removing the listener again.
  listener_ = 0;
  active_ = nullptr;
  Node::onExit();
}

}  // namespace petal
