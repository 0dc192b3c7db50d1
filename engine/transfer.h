// Transfers: the queue of GET requests driven by poll(), the common part of
// HttpClient and Downloader. Engine-internal; the game uses those two.
//
// Every transfer is GET of a web address (engine/url.h), over http or https
// only (redirects too, at most kMaxRedirects hops), its body capped at a byte
// limit. Jobs are delivered only inside poll(), so their callbacks run on the
// frame thread.
//
// The queue itself (transfer.cpp) is the same everywhere; the network under it
// is libcurl's multi handle on the desktop (transfer_curl.cpp) and the fetch API
// in the browser (web/transfer_fetch.cpp). Each network defines the hooks at the
// end of the class.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/owner.h"
#include "engine/url.h"

namespace petal {

// How a transfer ended.
struct TransferOutcome {
  bool completed = false;   // the whole answer arrived (any HTTP status)
  long status = 0;          // HTTP status of the last answer, 0 if there was none
  bool tooLarge = false;    // the body went over the byte limit
  long long bodyBytes = 0;  // body bytes handed to the job
  std::string error;        // why it did not complete, empty if it did
};

// One piece of work handed to Transfers; owned by it until it finishes or is dropped.
class TransferJob {
 public:
  TransferJob(std::string url, Owner owner) : url_(std::move(url)), owner_(std::move(owner)) {}
  virtual ~TransferJob() = default;
  const std::string& url() const { return url_; }
  const Owner& owner() const { return owner_; }

  // A piece of the body; false stops the transfer (a failure).
  virtual bool take(const char* data, std::size_t size) = 0;
  // The transfer is over and the owner is alive: deliver it.
  virtual void finish(const TransferOutcome& outcome) = 0;
  // The transfer ends undelivered (owner gone, or its Transfers destroyed).
  virtual void drop() = 0;

 private:
  std::string url_;
  Owner owner_;
};

// The network's own state for one transfer on it; defined by each network.
struct TransferConnection;
struct TransferConnectionDelete {
  void operator()(TransferConnection* c) const;
};

// One job as the queue holds it.
struct TransferEntry {
  std::unique_ptr<TransferJob> job;
  long long maxBodyBytes = 0;
  TransferOutcome out;
  std::unique_ptr<TransferConnection, TransferConnectionDelete> connection;  // while on the network
};

class Transfers {
 public:
  static constexpr long kMaxRedirects = 5;

  explicit Transfers(long long maxBodyBytes);
  // Drops every job still held.
  ~Transfers();
  Transfers(const Transfers&) = delete;
  Transfers& operator=(const Transfers&) = delete;

  // Seconds; a value <= 0 means libcurl's own default. They apply to every job
  // not yet handed to the network, so a job queued this frame gets the values
  // set later in the same frame.
  void setConnectTimeout(double seconds);
  // Fails a transfer that receives nothing for this long once connected.
  void setStallTimeout(double seconds);

  // Queues a job; it goes to the network at the next poll(). A job whose url is
  // not http(s) never touches the network and fails at the next poll().
  void add(std::unique_ptr<TransferJob> job);
  // Queues a job that has already failed (e.g. its file could not be opened);
  // it is delivered at the next poll() like any other.
  void addFailed(std::unique_ptr<TransferJob> job, std::string error);

  // Non-blocking: starts queued jobs, drops those whose owner is gone, moves
  // the network along and delivers what has finished. The jobs may destroy
  // this object from inside finish(); poll() then drops the rest and returns.
  void poll();
  // Drops every job without delivering it.
  void dropAll();
  // Jobs queued, running or finished but not yet delivered.
  std::size_t pending() const;

 private:
  using Entry = TransferEntry;
  void startQueued();
  void dropDeadOwners();

  // ---- the network's hooks ----
  // Creates the network's shared state (the constructor) and frees it (the destructor, after dropAll()).
  void openNetwork();
  void closeNetwork();
  // Hands `e` to the network; false, with e.out.error set, when it cannot start.
  bool startOnNetwork(Entry& e);
  // Takes a running `e` off the network before it is dropped.
  void stopOnNetwork(Entry& e);
  // Moves the network along and moves what has finished from running_ to `ready`, outcome filled in.
  void collectFinished(std::vector<std::unique_ptr<Entry>>& ready);

  [[maybe_unused]] void* network_ = nullptr;  // the network's shared state (libcurl's CURLM*), kept out of this header
  long long maxBodyBytes_;
  double connectTimeout_ = 0;
  double stallTimeout_ = 0;
  std::vector<std::unique_ptr<Entry>> queued_;
  std::vector<std::unique_ptr<Entry>> running_;
  std::vector<std::unique_ptr<Entry>> failed_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace petal
