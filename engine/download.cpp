/*
 * Each unit becomes a Job in transfers_, which writes the body to a temporary file and ends in
 * finish(). There the outcome either goes straight to report() or, if the batch has a check, waits
 * in checking_ until a later step of poll() finds it decided. report() is the single place that
 * moves a file into place or removes it, traces the verdict and runs the callback. A callback may
 * destroy its downloader, so the polling code watches life_ and the gDownloaders list before it
 * touches one again.
 */
#include "engine/download.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/files.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace petal {

namespace {

std::unique_ptr<Downloader> gShared;
// Live downloaders, for pollAll(). Frame thread only.
std::vector<Downloader*> gDownloaders;

// Compares addresses without following the pointer, so it may be asked about a downloader that has
// already been destroyed.
bool isLive(const Downloader* d) {
  return std::find(gDownloaders.begin(), gDownloaders.end(), d) != gDownloaders.end();
}

// What a batch's units share.
struct Batch {
  std::string id;
  Downloader::Success onSuccess;
  Downloader::Failure onError;
  Downloader::Check check;
};

// The verdict on one unit: traced, then its callback. A failed unit leaves no file.
void report(const Batch& batch, const DownloadUnit& unit, FileWriter* file, DownloadError code, std::string message,
            bool ok) {
  // The rename comes before the trace and the callback, so onSuccess finds the file at unit.path.
  // If the rename fails, the unit falls through to the failure path as a File error.
  if (ok && file && !file->commit()) {
    ok = false;
    code = DownloadError::File;
    message = file->error();
  }
  if (ok) {
    Trace::event("download-done", {{"url", unit.url}, {"id", unit.id}, {"ok", true}});
    if (batch.onSuccess) batch.onSuccess(batch.id, unit);
    return;
  }
  // A unit with a bad address gets here without a writer, yet the file at its storage path is
  // still removed below.
  if (file) file->discard();
  // Whatever is at the storage path now is not what this download was for.
  ::unlink(unit.path.c_str());
  Trace::event("download-done", {{"url", unit.url}, {"id", unit.id}, {"ok", false}, {"error", message}});
  if (batch.onError) batch.onError(batch.id, unit, code, message);
}

}  // namespace

// A complete file waiting for its batch's check.
struct Downloader::Checking {
  std::shared_ptr<const Batch> batch;
  DownloadUnit unit;
  Owner owner;
  std::unique_ptr<FileWriter> file;
  std::future<std::string> refusal;

  // A zero wait only asks whether the result is there, so an undecided check does not hold up the
  // frame.
  bool decided() const { return refusal.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Ends it undelivered; the check is waited for, since it still reads the file.
  void drop() {
    // The wait must come before the writer is released. Waiting on a future whose result was
    // already taken is undefined, hence the valid() test.
    if (refusal.valid()) refusal.wait();
    file.reset();
    logLine("download dropped " + unit.url);
  }
};

class Downloader::Job final : public TransferJob {
 public:
  // The base class is initialised first, so it reads unit.url before unit is moved into unit_.
  Job(Downloader* downloader, std::shared_ptr<const Batch> batch, DownloadUnit unit, Owner owner)
      : TransferJob(unit.url, std::move(owner)),
        downloader_(downloader),
        batch_(std::move(batch)),
        unit_(std::move(unit)) {}

  // Creates the temporary file next to the storage path; false if it cannot.
  bool open() {
    file_ = std::make_unique<FileWriter>(unit_.path);
    return !file_->failed();
  }
  std::string openError() const { return file_ ? file_->error() : std::string(); }

  bool take(const char* data, std::size_t size) override { return file_ && file_->write(data, size); }

  // The order of the tests picks the error reported. The address comes first because such a unit
  // has no writer and would otherwise count as a File error; a failed write comes before the
  // transfer's own outcome, so a disk error is not reported as Network. Branches that set only a
  // message keep the initial File code. For example, a completed answer with status 404 gives
  // HttpStatus and "HTTP 404", while 204 goes on to close().
  void finish(const TransferOutcome& out) override {
    DownloadError code = DownloadError::File;
    std::string message;
    if (!isWebUrl(unit_.url)) {
      code = DownloadError::BadAddress;
      message = out.error;
    } else if (!file_ || file_->failed()) {
      message = file_ ? file_->error() : "no storage path";
    } else if (out.tooLarge) {
      code = DownloadError::TooLarge;
      message = out.error;
    } else if (!out.completed) {
      code = DownloadError::Network;
      message = out.error;
    } else if (out.status < 200 || out.status > 299) {
      code = DownloadError::HttpStatus;
      message = "HTTP " + std::to_string(out.status);
    } else if (!file_->close()) {
      message = file_->error();
    } else if (batch_->check) {
      auto c = std::make_unique<Checking>();
      if (workerThreadsAvailable()) {
        // The task holds its own share of the batch and a copy of the path, so it needs neither
        // this job nor the downloader. The explicit async policy matters: a deferred task would
        // never show as ready in decided().
        c->refusal = std::async(std::launch::async, [batch = batch_, temp = file_->tempPath()] {
          return batch->check(temp);
        });
      } else {
        // Without worker threads the check runs here, and its answer is wrapped in a ready future
        // so that deliverChecked() treats both cases alike.
        std::promise<std::string> now;
        now.set_value(batch_->check(file_->tempPath()));
        c->refusal = now.get_future();
      }
      c->batch = batch_;
      c->unit = unit_;
      c->owner = owner();
      // The writer moves on with the check, so the temporary file no longer depends on this job.
      c->file = std::move(file_);
      downloader_->checking_.push_back(std::move(c));
      return;
    } else {
      report(*batch_, unit_, file_.get(), code, message, true);
      return;
    }
    report(*batch_, unit_, file_.get(), code, message, false);
  }

  void drop() override {
    file_.reset();
    logLine("download dropped " + unit_.url);
  }

 private:
  Downloader* downloader_;
  std::shared_ptr<const Batch> batch_;
  DownloadUnit unit_;
  std::unique_ptr<FileWriter> file_;
};

Downloader::Downloader() : transfers_(kMaxFileBytes) {
  transfers_.setConnectTimeout(kDefaultConnectTimeout);
  transfers_.setStallTimeout(kDefaultStallTimeout);
  gDownloaders.push_back(this);
}

// Leaving the list first makes a pollAll() in progress skip this object. Dropping the checks may
// block until those still running have ended.
Downloader::~Downloader() {
  gDownloaders.erase(std::remove(gDownloaders.begin(), gDownloaders.end(), this), gDownloaders.end());
  transfers_.dropAll();
  for (auto& c : checking_) c->drop();
}

Downloader& Downloader::shared() {
  if (!gShared) gShared = std::make_unique<Downloader>();
  return *gShared;
}

void Downloader::destroyShared() {
  // gShared is already empty while the old downloader is torn down; a later shared() creates a new
  // one.
  std::unique_ptr<Downloader> old = std::move(gShared);
  old.reset();
}

void Downloader::pollAll() {
  // Works on a copy because callbacks may create or destroy downloaders. One created during the
  // loop is first polled by the next pollAll().
  const std::vector<Downloader*> all = gDownloaders;
  for (Downloader* d : all) {
    if (isLive(d)) d->poll();
  }
}

void Downloader::start(std::string batchId, std::vector<DownloadUnit> units, Owner owner, Success onSuccess,
                       Failure onError, Check check) {
  auto batch = std::make_shared<const Batch>(
      Batch{std::move(batchId), std::move(onSuccess), std::move(onError), std::move(check)});
  for (DownloadUnit& unit : units) {
    Trace::event("download", {{"url", unit.url}, {"path", unit.path}, {"id", unit.id}});
    auto job = std::make_unique<Job>(this, batch, std::move(unit), owner);
    // A bad address fails without touching the disk or the network.
    if (isWebUrl(job->url()) && !job->open()) {
      std::string why = job->openError();
      // The failure is queued rather than reported here, so onError does not run inside start().
      transfers_.addFailed(std::move(job), std::move(why));
    } else {
      transfers_.add(std::move(job));
    }
  }
}

void Downloader::setConnectTimeout(double seconds) { transfers_.setConnectTimeout(seconds); }
void Downloader::setStallTimeout(double seconds) { transfers_.setStallTimeout(seconds); }

void Downloader::poll() {
  // life_ holds the only strong reference, so this expires exactly when the downloader is
  // destroyed.
  std::weak_ptr<int> alive = life_;
  transfers_.poll();
  // A callback may have destroyed this downloader.
  if (!alive.expired()) deliverChecked();
}

void Downloader::deliverChecked() {
  std::weak_ptr<int> alive = life_;
  // Decided entries leave checking_ before any callback runs, since a callback may destroy the
  // downloader and checking_ with it. If the first of three callbacks does so, the other two
  // entries are still held here and are dropped without a callback.
  std::vector<std::unique_ptr<Checking>> ready;
  for (auto it = checking_.begin(); it != checking_.end();) {
    // An entry whose owner has gone is taken even if undecided; its drop() then waits for the
    // check to end.
    if ((*it)->decided() || !(*it)->owner.alive()) {
      ready.push_back(std::move(*it));
      it = checking_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& c : ready) {
    // The owner is tested again because an earlier callback in this loop may have ended it.
    if (alive.expired() || !c->owner.alive()) {
      c->drop();
      continue;
    }
    std::string refusal = c->refusal.get();
    const bool ok = refusal.empty();
    report(*c->batch, c->unit, c->file.get(), DownloadError::Refused, std::move(refusal), ok);
  }
}

}  // namespace petal
