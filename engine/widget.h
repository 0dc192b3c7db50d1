// A touchable picture that reports every touch event on it to a callback.
#pragma once
#include <functional>

#include "engine/input.h"
#include "engine/sprite.h"

namespace petal {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Widget : public Sprite {
 public:
  using Callback = std::function<void(Widget*, TouchPhase, const Touch&)>;
  static Widget* create(std::string_view picture);
  ~Widget() override;
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool touchEnabled() const { return touchEnabled_; }
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  void onEnter() override;
  void onExit() override;

 private:
  bool shownOnScreen() const;
  Callback callback_;
  bool touchEnabled_ = true;
  ListenerId listener_ = 0;
};

}  // namespace petal
