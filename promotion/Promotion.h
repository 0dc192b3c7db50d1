// The cross-promotion data of a run: the exit feed and the portrait feed from
// the maker's promotion server, and the up to three pictures they name. Raw
// feeds, local picture paths and "complete" flags go into the settings store,
// where the popups and the interstitial read them.
//
// One object per process, made on first use and never destroyed. It uses the
// engine's shared HTTP client and downloader, and its requests and downloads are
// owned for ever, so no screen change drops them (only the splash screen's
// destruction of the shared HTTP client does).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/download.h"
#include "promotion/PromotionFeeds.h"

class Promotion {
 public:
  // The process-wide object, made on first use.
  static Promotion* instance();

  // Asks for the feeds still needed: the exit feed while its picture is not
  // ready, the portrait feed unless the ad picture is ready and loading is on.
  // A feed whose request is still in flight is not asked for again.
  void callForLinks();

  // Feed answers: status 0 means no answer at all.
  void onHttpRequestCompleted(int status, const std::string& body);   // exit feed
  void onHttpRequestCompleted2(int status, const std::string& body);  // portrait feed

  // One picture each, at most once per run.
  void downLoadImageExit();
  void downLoadImagePro();
  void downLoadImageThumb();
  // One batch: a unit per address, stored as the writable folder + the file name.
  void downloadImageFromUrl(const std::vector<std::string>& addresses, const std::vector<std::string>& fileNames,
                            const std::string& identifier);

  // Downloader callbacks (progress does nothing). `identifier` is the batch's:
  // a failed picture clears only what belongs to it.
  void successCallback(const std::string& address, const std::string& path, const std::string& identifier);
  void errorCallback(const std::string& identifier, const std::string& error);
  void progressCallback();

  // What the object has seen so far (tests and tools).
  int finishedDownloads() const { return finishedDownloads_; }
  const ExitSlots& exitSlots() const { return exitSlots_; }
  const PortraitFields& portraitFields() const { return portraitFields_; }
  std::size_t downloadsPending() const { return petal::Downloader::shared().pending(); }

  // Tests only: forgets the object and drops the shared HTTP client and
  // downloader with everything pending on them, so the next instance() starts
  // as at process start.
  static void resetForTesting();

 private:
  Promotion();

  // Alive while a request of that feed is in flight: its answer callback holds it,
  // so it also ends when the request is dropped undelivered.
  std::weak_ptr<const void> exitFeedInFlight_;
  std::weak_ptr<const void> portraitFeedInFlight_;
  int finishedDownloads_ = 0;
  bool exitPictureStarted_ = false;
  bool adPictureStarted_ = false;
  bool thumbPictureStarted_ = false;
  ExitSlots exitSlots_;
  PortraitFields portraitFields_;
  std::string thumbPictureAddress_;
  std::string adPictureAddress_;
  int useCase_ = kFeedUseCaseDefault;
  int load_ = kFeedLoadDefault;
  int show_ = kFeedShowDefault;
};
