// The factory shape every screen shares: allocate, build the bases, run the
// screen's initialisation, hand the object to reference counting; a failed
// initialisation destroys it and gives nothing.
#pragma once
#include <utility>

#include "engine/scene.h"

template <class T, class... Args>
T* createScreen(Args&&... args) {
  T* screen = new T();
  if (!screen->init(std::forward<Args>(args)...)) {
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

// A plain scene holding a new screen of type T (an empty scene if the screen failed).
template <class T>
petal::Scene* plainSceneWith() {
  petal::Scene* scene = petal::Scene::create();
  if (T* layer = createScreen<T>()) scene->addChild(layer);
  return scene;
}
