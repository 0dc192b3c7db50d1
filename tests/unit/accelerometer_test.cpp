// The accelerometer's listeners.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/physics.h"

using petal::Acceleration;
using petal::Accelerometer;

TEST(Accelerometer, ListenersHearOnlyWhileEnabledAndWhileTheirNodeIsOnScreen) {
  petal::RefPtr<petal::Node> root(petal::Node::create());
  petal::Node* screen = petal::Node::create();
  root->addChild(screen);
  root->onEnter();
  int heard = 0;
  double lastX = 0;
  Accelerometer::addListener(screen, [&](const Acceleration& a) {
    ++heard;
    lastX = a.x;
  });
  // With the switch off a sample is dropped, not queued: the count is 0 now and only 1 after the
  // next delivery.
  Accelerometer::setEnabled(false);
  Accelerometer::deliver({0.5, 0, 0, 1});
  EXPECT_EQ(heard, 0);
  Accelerometer::setEnabled(true);
  Accelerometer::deliver({0.25, 0, -1, 2});
  EXPECT_EQ(heard, 1);
  EXPECT_DOUBLE_EQ(lastX, 0.25);
  // Once its node has left, the listener is gone for good.
  screen->removeFromParent();
  Accelerometer::deliver({1, 1, 1, 3});
  EXPECT_EQ(heard, 1);
  // A count of 0 shows that the entry itself is gone, rather than skipped at delivery.
  EXPECT_EQ(Accelerometer::listenerCount(), 0u);
  // The switch is static state, so it is turned off for the tests that follow.
  Accelerometer::setEnabled(false);
}
