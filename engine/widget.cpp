/*
 * Turns touches on a sprite into callback calls: entering the scene registers a listener whose
 * handlers report each phase, and leaving the scene or destruction removes it.
 */
#include "engine/widget.h"

namespace petal {

Widget* Widget::create(std::string_view picture) {
  Widget* w = make<Widget>();
  w->setPicture(picture);
  return w;
}

Widget::~Widget() {
  if (listener_) Dispatcher::get().remove(listener_);
}

bool Widget::shownOnScreen() const {
  for (const Node* n = this; n; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

void Widget::onEnter() {
  Sprite::onEnter();
  TouchHandlers h;
  auto report = [this](TouchPhase phase, const Touch& t) {
    if (!callback_) return;
    // The callback may drop the last other reference to this widget; this one keeps it alive until
    // the callback returns.
    RefPtr<Widget> keep(this);
    callback_(this, phase, t);
  };
  h.began = [this, report](const Touch& t) {
    if (!touchEnabled_ || !shownOnScreen()) return false;
    if (!worldBox().contains(t.location)) return false;
    report(TouchPhase::Began, t);
    return true;
  };
  // No box test here, so a drag that leaves the picture is still reported.
  h.moved = [report](const Touch& t) { report(TouchPhase::Moved, t); };
  h.ended = [report](const Touch& t) { report(TouchPhase::Ended, t); };
  h.cancelled = [report](const Touch& t) { report(TouchPhase::Cancelled, t); };
  listener_ = Dispatcher::get().addTouch(this, std::move(h), true);
}

void Widget::onExit() {
  if (listener_) Dispatcher::get().remove(listener_);
  listener_ = 0;
  Sprite::onExit();
}

}  // namespace petal
