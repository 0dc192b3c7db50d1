#include "engine/download.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/trace.h"

namespace petal {

namespace {

std::unique_ptr<Downloader> gShared;
// Live downloaders, for pollAll(). Frame thread only.
std::vector<Downloader*> gDownloaders;

bool isLive(const Downloader* d) {
  return std::find(gDownloaders.begin(), gDownloaders.end(), d) != gDownloaders.end();
}

std::string errnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// What a batch's units share.
struct Batch {
  std::string id;
  Downloader::Success onSuccess;
  Downloader::Failure onError;
};

class DownloadJob final : public TransferJob {
 public:
  DownloadJob(std::shared_ptr<const Batch> batch, DownloadUnit unit, Owner owner)
      : TransferJob(unit.url, std::move(owner)), batch_(std::move(batch)), unit_(std::move(unit)) {}

  ~DownloadJob() override { discardTemp(); }

  // Creates the temporary file next to the storage path; false if it cannot.
  bool open() {
    if (unit_.path.empty()) {
      openError_ = "no storage path";
      return false;
    }
    std::string name = unit_.path + ".part-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
      openError_ = errnoText("cannot create", name);
      return false;
    }
    // mkstemp makes it private to the user; the finished file is an ordinary one.
    ::fchmod(fd, 0644);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      openError_ = errnoText("cannot open", name);
      ::close(fd);
      ::unlink(name.c_str());
      return false;
    }
    tempPath_ = std::move(name);
    return true;
  }
  const std::string& openError() const { return openError_; }

  bool take(const char* data, std::size_t size) override {
    if (!file_) return false;
    if (std::fwrite(data, 1, size, file_) != size) {
      writeError_ = errnoText("cannot write", tempPath_);
      return false;
    }
    return true;
  }

  void finish(const TransferOutcome& out) override {
    DownloadError code = DownloadError::File;
    std::string message;
    if (!openError_.empty()) {
      message = openError_;
    } else if (!isWebUrl(unit_.url)) {
      code = DownloadError::BadAddress;
      message = out.error;
    } else if (!writeError_.empty()) {
      message = writeError_;
    } else if (out.tooLarge) {
      code = DownloadError::TooLarge;
      message = out.error;
    } else if (!out.completed) {
      code = DownloadError::Network;
      message = out.error;
    } else if (out.status < 200 || out.status > 299) {
      code = DownloadError::HttpStatus;
      message = "HTTP " + std::to_string(out.status);
    } else if (!commit(message)) {
      code = DownloadError::File;
    } else {
      Trace::event("download-done", {{"url", unit_.url}, {"id", unit_.id}, {"ok", true}});
      if (batch_->onSuccess) batch_->onSuccess(batch_->id, unit_);
      return;
    }
    discardTemp();
    // Whatever is at the storage path now is not what this download was for.
    ::unlink(unit_.path.c_str());
    Trace::event("download-done", {{"url", unit_.url}, {"id", unit_.id}, {"ok", false}, {"error", message}});
    if (batch_->onError) batch_->onError(batch_->id, unit_, code, message);
  }

  void drop() override {
    discardTemp();
    logLine("download dropped " + unit_.url);
  }

 private:
  // Moves the complete temporary file into place.
  bool commit(std::string& message) {
    FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) {
      message = errnoText("cannot write", tempPath_);
      return false;
    }
    if (std::rename(tempPath_.c_str(), unit_.path.c_str()) != 0) {
      message = errnoText("cannot rename into", unit_.path);
      return false;
    }
    tempPath_.clear();
    return true;
  }

  void discardTemp() {
    if (file_) {
      std::fclose(file_);
      file_ = nullptr;
    }
    if (!tempPath_.empty()) {
      ::unlink(tempPath_.c_str());
      tempPath_.clear();
    }
  }

  std::shared_ptr<const Batch> batch_;
  DownloadUnit unit_;
  FILE* file_ = nullptr;
  std::string tempPath_;
  std::string openError_;
  std::string writeError_;
};

}  // namespace

Downloader::Downloader() : transfers_(kMaxFileBytes) {
  transfers_.setConnectTimeout(kDefaultConnectTimeout);
  transfers_.setStallTimeout(kDefaultStallTimeout);
  gDownloaders.push_back(this);
}

Downloader::~Downloader() {
  gDownloaders.erase(std::remove(gDownloaders.begin(), gDownloaders.end(), this), gDownloaders.end());
}

Downloader& Downloader::shared() {
  if (!gShared) gShared = std::make_unique<Downloader>();
  return *gShared;
}

void Downloader::destroyShared() {
  std::unique_ptr<Downloader> old = std::move(gShared);
  old.reset();
}

void Downloader::pollAll() {
  const std::vector<Downloader*> all = gDownloaders;
  for (Downloader* d : all) {
    if (isLive(d)) d->poll();
  }
}

void Downloader::start(std::string batchId, std::vector<DownloadUnit> units, Owner owner, Success onSuccess,
                       Failure onError) {
  auto batch = std::make_shared<const Batch>(Batch{std::move(batchId), std::move(onSuccess), std::move(onError)});
  for (DownloadUnit& unit : units) {
    Trace::event("download", {{"url", unit.url}, {"path", unit.path}, {"id", unit.id}});
    auto job = std::make_unique<DownloadJob>(batch, std::move(unit), owner);
    // A bad address fails without touching the disk or the network.
    if (isWebUrl(job->url()) && !job->open()) {
      std::string why = job->openError();
      transfers_.addFailed(std::move(job), std::move(why));
    } else {
      transfers_.add(std::move(job));
    }
  }
}

void Downloader::setConnectTimeout(double seconds) { transfers_.setConnectTimeout(seconds); }
void Downloader::setStallTimeout(double seconds) { transfers_.setStallTimeout(seconds); }

void Downloader::poll() { transfers_.poll(); }

}  // namespace petal
