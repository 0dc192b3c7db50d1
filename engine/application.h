// The application object the engine calls at launch and on background/foreground,
// the view it draws through, and the registry of screens a host may start by name.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace petal {

class Scene;

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

enum class FitPolicy { ExactFit };

// The drawing view: the design resolution and how it fits the device screen.
class View {
 public:
  static View* createFullScreen(std::string name);
  static void setSurfaceAttributes(const SurfaceAttributes& a) { surface() = a; }
  static SurfaceAttributes& surface() {
    static SurfaceAttributes s;
    return s;
  }
  const std::string& name() const { return name_; }
  void setDesignResolution(Size design, FitPolicy policy) {
    design_ = design;
    policy_ = policy;
  }
  Size designResolution() const { return design_; }
  FitPolicy policy() const { return policy_; }
  // Device pixels per design unit (exact fit scales x and y on their own).
  float scaleX() const;
  float scaleY() const;
  // The device screen in pixels.
  Size frameSize() const;

 private:
  std::string name_;
  Size design_{640, 960};
  FitPolicy policy_ = FitPolicy::ExactFit;
};

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* instance();
  // Once, when the engine is ready; false stops the run.
  virtual bool launchFinished() = 0;
  virtual void enteredBackground() = 0;
  virtual void enteringForeground() = 0;
  // Asked before the drawing surface is made.
  virtual void requestSurfaceAttributes() {}

  // The engine's view, null until one is made and attached.
  static View* view();
  static void setView(View* v);
  // Asset search folders and the frame interval are set by the application through the
  // engine's Files and Director.
};

// Screens that can be started by name (the host's --start).
class SceneRegistry {
 public:
  using Factory = std::function<Scene*()>;
  static void add(const std::string& name, Factory f) { table()[name] = std::move(f); }
  static Scene* create(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second();
  }
  static bool has(const std::string& name) { return table().count(name) != 0; }
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : table()) out.push_back(name);
    return out;
  }

 private:
  static std::map<std::string, Factory>& table() {
    static std::map<std::string, Factory> t;
    return t;
  }
};

}  // namespace petal
