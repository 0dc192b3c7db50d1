#include "engine/transfer.h"

namespace petal {

Transfers::Transfers(long long maxBodyBytes) : maxBodyBytes_(maxBodyBytes) { openNetwork(); }

Transfers::~Transfers() {
  dropAll();
  closeNetwork();
}

void Transfers::setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
void Transfers::setStallTimeout(double seconds) { stallTimeout_ = seconds; }

void Transfers::add(std::unique_ptr<TransferJob> job) {
  if (std::string refusal = webUrlRefusal(job->url()); !refusal.empty()) {
    addFailed(std::move(job), "refused: " + refusal);
    return;
  }
  auto e = std::make_unique<Entry>();
  e->job = std::move(job);
  e->maxBodyBytes = maxBodyBytes_;
  queued_.push_back(std::move(e));
}

void Transfers::addFailed(std::unique_ptr<TransferJob> job, std::string error) {
  auto e = std::make_unique<Entry>();
  e->job = std::move(job);
  e->out.error = std::move(error);
  failed_.push_back(std::move(e));
}

std::size_t Transfers::pending() const { return queued_.size() + running_.size() + failed_.size(); }

void Transfers::startQueued() {
  std::vector<std::unique_ptr<Entry>> batch;
  batch.swap(queued_);
  for (auto& e : batch) {
    if (!e->job->owner().alive()) {
      e->job->drop();
      continue;
    }
    if (startOnNetwork(*e)) {
      running_.push_back(std::move(e));
    } else {
      e->connection.reset();
      failed_.push_back(std::move(e));
    }
  }
}

void Transfers::dropDeadOwners() {
  // Stop the network work of a gone owner now instead of when its answer comes.
  auto it = running_.begin();
  while (it != running_.end()) {
    if ((*it)->job->owner().alive()) {
      ++it;
      continue;
    }
    std::unique_ptr<Entry> e = std::move(*it);
    it = running_.erase(it);
    stopOnNetwork(*e);
    e->job->drop();
  }
}

void Transfers::poll() {
  std::weak_ptr<int> alive = life_;
  std::vector<std::unique_ptr<Entry>> ready;
  // Earlier failures first: they were queued before anything now on the network finished.
  ready.swap(failed_);
  startQueued();
  dropDeadOwners();
  collectFinished(ready);

  for (auto& e : ready) {
    // A job's code may have destroyed this object (or the owner of a later job);
    // from then on only the local list is touched.
    if (alive.expired() || !e->job->owner().alive()) {
      e->job->drop();
      continue;
    }
    e->job->finish(e->out);
  }
}

void Transfers::dropAll() {
  std::vector<std::unique_ptr<Entry>> all;
  for (auto& e : failed_) all.push_back(std::move(e));
  for (auto& e : running_) {
    stopOnNetwork(*e);
    all.push_back(std::move(e));
  }
  for (auto& e : queued_) all.push_back(std::move(e));
  failed_.clear();
  running_.clear();
  queued_.clear();
  for (auto& e : all) e->job->drop();
}

}  // namespace petal
