#include "engine/ref.h"

namespace petal {

Ref* Ref::autorelease() {
  ReleasePool::get().add(this);
  return this;
}

ReleasePool& ReleasePool::get() {
  static ReleasePool* pool = new ReleasePool();  // never destroyed, see below
  return *pool;
}

void ReleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others: loop until empty.
  while (!pending_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(pending_);
    for (Ref* r : batch) r->release();
  }
}


}  // namespace petal
