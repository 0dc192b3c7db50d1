// Lifetime tokens: a node hands an Owner to any service that holds work on its
// behalf (an HTTP answer, a download, a capture, a host callback). The owner
// expires when the node leaves the running scene or is destroyed, and the
// service then drops the work instead of calling into a dead screen.
#pragma once
#include <memory>

namespace petal {

class Owner {
 public:
  Owner() = default;
  explicit Owner(std::weak_ptr<const void> life) : life_(std::move(life)) {}
  // True while the node that issued it is alive and has not left the running scene.
  bool alive() const { return !life_.expired(); }
  // An owner that never expires (process-wide objects such as the promotion feed).
  static Owner forever();

 private:
  std::weak_ptr<const void> life_;
};

// Issues owners; a node keeps one and ends it on exit. Frame thread only.
class Lifeline {
 public:
  Owner owner() {
    if (!life_) life_ = std::make_shared<int>(0);
    return Owner(life_);
  }
  void end() { life_.reset(); }

 private:
  std::shared_ptr<const void> life_;
};

inline Owner Owner::forever() {
  static const std::shared_ptr<const void> life = std::make_shared<int>(0);
  return Owner(life);
}

}  // namespace petal
