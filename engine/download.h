// File downloader: batches of files fetched over http(s) into local paths,
// reported on the frame thread.
//
// Each unit is written to a temporary file next to its storage path (a
// FileWriter, engine/files.h) and renamed into place only when the whole body
// arrived with a 2xx status and the batch's check, if it has one, accepted it.
// A unit that fails in any way (refused, timed out, cut short, Content-Length
// mismatch, over kMaxFileBytes, not a web address, non-2xx, disk error, refused
// by the check) leaves no temporary file and no file at its storage path; an
// older file there is removed, so a stale copy is never taken for this download.
// Callbacks of a gone owner or of a destroyed downloader never run; their units
// remove their temporary files.
//
// Trace: `download` {url, path, id} when a unit starts, `download-done`
// {url, id, ok} (plus `error` on a failure) with the final verdict, right before
// its callback runs; a unit dropped undelivered writes the log line
// "download dropped <url>" instead.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/owner.h"
#include "engine/transfer.h"

namespace petal {

struct DownloadUnit {
  std::string url;   // source address
  std::string path;  // storage path of the finished file
  std::string id;    // the caller's name for this unit
};

enum class DownloadError {
  BadAddress,  // not an http or https address; nothing was sent
  Network,     // no complete answer: refused, timed out, cut, redirected off http(s)
  HttpStatus,  // answered with a status outside 2xx
  TooLarge,    // body over kMaxFileBytes
  File,        // the temporary file could not be written or renamed into place
  Refused,     // the whole file arrived and the batch's check refused it
};

class Downloader {
 public:
  using Success = std::function<void(const std::string& batchId, const DownloadUnit& unit)>;
  using Failure = std::function<void(const std::string& batchId, const DownloadUnit& unit, DownloadError code,
                                     const std::string& message)>;
  // Decides on a unit's complete file (given by its temporary path) before it is
  // moved into place: "" accepts it, anything else is why it is refused. Runs on
  // a worker thread, so a slow check never holds up a frame; it must touch
  // nothing but the file.
  using Check = std::function<std::string(const std::string& file)>;

  // Largest file accepted, in bytes (8 MiB).
  static constexpr long long kMaxFileBytes = 8LL << 20;
  // Defaults, in seconds.
  static constexpr double kDefaultConnectTimeout = 30.0;
  static constexpr double kDefaultStallTimeout = 30.0;

  Downloader();
  // Drops every unit still pending, removing its temporary file; no callback runs.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // The process-wide downloader, created on first use.
  static Downloader& shared();
  // Destroys the process-wide downloader (safe from inside one of its callbacks).
  static void destroyShared();
  // Polls every live downloader; the frame loop calls this once per frame.
  static void pollAll();

  // Starts every unit of the batch at once; each reports once, through onSuccess
  // or onError, inside a later poll() while `owner` is alive. With a `check`,
  // each complete file is reported only once the check has decided on it.
  void start(std::string batchId, std::vector<DownloadUnit> units, Owner owner, Success onSuccess,
             Failure onError, Check check = {});
  // Seconds allowed to connect. Applies to every unit not yet on the network,
  // including those started earlier in the same frame.
  void setConnectTimeout(double seconds);
  // Seconds a connected unit may receive nothing before it fails.
  void setStallTimeout(double seconds);

  // Non-blocking; runs the callbacks of finished units. Frame thread only.
  void poll();
  // Units started and neither reported nor dropped yet.
  std::size_t pending() const { return transfers_.pending() + checking_.size(); }

 private:
  class Job;
  struct Checking;
  void deliverChecked();

  Transfers transfers_;
  // Complete files whose check runs on a worker thread.
  std::vector<std::unique_ptr<Checking>> checking_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace petal
