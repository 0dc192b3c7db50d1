// Intrusive reference counting. Objects start with one reference; handing them
// to the frame's release pool (autorelease) gives that reference up at the end
// of the frame, so an object nobody retained by then is destroyed.
#pragma once
#include <cassert>
#include <utility>
#include <vector>

namespace petal {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refs_; }
  void release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
  }
  // Gives up the creator's reference at the end of the current frame.
  Ref* autorelease();
  int refCount() const { return refs_; }

 private:
  int refs_ = 1;
};

// Releases every object handed to it when drained (end of frame).
class ReleasePool {
 public:
  static ReleasePool& get();
  void add(Ref* r) { pending_.push_back(r); }
  void drain();

 private:
  std::vector<Ref*> pending_;
};

// Owning smart pointer for Ref objects.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit by design
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  RefPtr& operator=(RefPtr o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~RefPtr() {
    if (p_) p_->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swapWith(*this); }
  void swapWith(RefPtr& o) { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

// Creates an object, hands it to the release pool and returns it (the usual factory shape).
template <class T, class... Args>
T* make(Args&&... args) {
  T* t = new T(std::forward<Args>(args)...);
  t->autorelease();
  return t;
}

}  // namespace petal
