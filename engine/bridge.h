// Host bridge transport: texts to and from the host application, and the
// registry of callbacks by group and message name.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/owner.h"

namespace petal {

class Node;

class Bridge {
 public:
  using Receiver = std::function<void(const std::string& text)>;
  // The host side: who receives what the game sends (the desktop host).
  static void setHostReceiver(Receiver r);
  // Hands a text to the host (traced as host-out). Without a host receiver it is dropped.
  static void sendToHost(const std::string& text);
  // The game side: installed by the game, called on the delivering thread.
  static void setGameReceiver(Receiver r);
  // A text from the host, on any thread (traced as host-in).
  static void deliverFromHost(const std::string& text);
};

// Parameters of a host message, converted to engine values (text by name).
using MessageParams = std::map<std::string, std::string>;

// Ordered entries (group, message name, target node, callback). Safe from any thread:
// screens change it on the frame thread while the host's thread looks entries up.
class CallbackRegistry {
 public:
  using Callback = std::function<void(Node* target, const MessageParams& params)>;
  struct Entry {
    std::string group;
    std::string name;
    Node* target = nullptr;  // valid only while `life` is alive, on the frame thread
    Owner life;
    Callback callback;
  };
  static CallbackRegistry& get();
  void append(std::string group, std::string name, Node* target, Callback cb);
  void removeGroup(const std::string& group);
  // The first entry registered under this message name, copied out.
  bool findFirst(const std::string& name, Entry& out) const;
  size_t size() const;
  void clear();

 private:
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
};

}  // namespace petal
