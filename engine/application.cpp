/*
 * Keeps the current application and the one view behind static accessors; scale is the director's
 * window size in pixels over the design size, computed afresh on each call.
 */
#include "engine/application.h"

#include <memory>

#include "engine/director.h"

namespace petal {

namespace {
Application* gApp = nullptr;
std::unique_ptr<View> gView;
}  // namespace

View* View::createFullScreen(std::string name) {
  auto* v = new View();
  v->name_ = std::move(name);
  return v;
}

Size View::frameSize() const { return Director::get().windowPixels(); }
float View::scaleX() const { return frameSize().w / design_.w; }
float View::scaleY() const { return frameSize().h / design_.h; }

Application::Application() { gApp = this; }
Application::~Application() {
  // Destroying an older application must not clear a newer one's pointer.
  if (gApp == this) gApp = nullptr;
}
Application* Application::instance() { return gApp; }
View* Application::view() { return gView.get(); }
void Application::setView(View* v) { gView.reset(v); }

}  // namespace petal
