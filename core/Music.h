// The sound facade every screen plays music and effects through, with the
// music on/off button. The two switches are copied from the store when the
// facade is built; a later change by another screen is seen by facades built after it.
#pragma once
#include <string>

#include "engine/geometry.h"

namespace petal {
class Menu;
class MenuItem;
class Node;
}  // namespace petal

class Music {
 public:
  Music();
  ~Music();

  void playbackGroundMusic(const std::string& file);
  void stopbackGroundMusic();
  void setbackGroundMusicVolume(float volume);
  bool isBackGroundMusicPlaying();
  // Plays an effect (pitch 1, pan 0, gain 1) and returns its id; 0 with effects off.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopEffect(unsigned id);
  void stopAllEffect();
  // Runs [wait delay, play file once] on `layer`.
  void playEffectWithDelay(const std::string& file, float delay, petal::Node* layer);
  // The music switch: mutes by volume only, so the track keeps running silently.
  void toggleSound();
  void menuSoundCallback(petal::MenuItem* sender);
  void addSoundButton(petal::Vec2 position, petal::Node* layer);
  void addSoundButton(float x, float y, petal::Node* layer);

  bool musicOn() const { return musicOn_; }
  bool effectsOn() const { return effectsOn_; }
  petal::MenuItem* soundButton() const { return soundButton_; }

 private:
  bool musicOn_ = true;
  bool effectsOn_ = true;
  petal::MenuItem* soundButton_ = nullptr;  // owned by the sound menu
  petal::Menu* soundMenu_ = nullptr;        // owned by the layer it was added to
};
