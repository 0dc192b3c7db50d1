/*
 * Puts music and effects behind two switches, read from the store on construction and held as
 * copies. Playing checks the copies, while toggleSound changes the music copy, the store and the
 * audio volume together, then repaints the button. The button reaches toggleSound through
 * menuSoundCallback, which accepts only the button added last.
 */
#include "core/Music.h"

#include "core/GameKeys.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/menu.h"

Music::Music() {
  musicOn_ = keys::get(keys::soundState);
  effectsOn_ = keys::get(keys::effectState);
  // Volume belongs to the shared audio engine, so building a facade replaces any level set through
  // setbackGroundMusicVolume.
  petal::Audio::get().setMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

Music::~Music() = default;

void Music::playbackGroundMusic(const std::string& file) {
  // With music off the request is dropped, not remembered for later.
  if (musicOn_) petal::Audio::get().playMusic(file, true);
}

void Music::stopbackGroundMusic() {
  if (musicOn_) petal::Audio::get().stopMusic();
}

void Music::setbackGroundMusicVolume(float volume) { petal::Audio::get().setMusicVolume(volume); }

bool Music::isBackGroundMusicPlaying() { return petal::Audio::get().isMusicPlaying(); }

unsigned Music::playEffect(const std::string& file, bool loop) {
  if (!effectsOn_) return 0;
  return petal::Audio::get().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopEffect(unsigned id) { petal::Audio::get().stopEffect(id); }

void Music::stopAllEffect() { petal::Audio::get().stopAllEffects(); }

void Music::playEffectWithDelay(const std::string& file, float delay, petal::Node* layer) {
  if (!layer) return;
  // The file name is copied because the caller's string may be gone when the delay ends. The
  // facade itself is captured by pointer and must still exist then; the effects switch is tested
  // at that moment.
  layer->runAction(petal::act::sequence({petal::act::wait(delay), petal::act::call([this, file] { playEffect(file, false); })}));
}

void Music::toggleSound() {
  // Music does not derive from Animations, so it reads the touch lock straight from the store.
  if (!keys::get(keys::touchState)) return;
  const char* picture;
  if (musicOn_) {
    keys::set(keys::soundState, false);
    musicOn_ = false;
    petal::Audio::get().setMusicVolume(0.0f);
    picture = "soundOff.png";
  } else {
    keys::set(keys::soundState, true);
    musicOn_ = true;
    petal::Audio::get().setMusicVolume(1.0f);
    picture = "soundOn.png";
  }
  if (soundButton_) {
    soundButton_->setNormalImage(petal::Sprite::create(picture));
    soundButton_->setSelectedImage(petal::Sprite::create(picture));
  }
}

void Music::menuSoundCallback(petal::MenuItem* sender) {
  if (sender && sender == soundButton_) toggleSound();
}

void Music::addSoundButton(petal::Vec2 position, petal::Node* layer) {
  const char* picture = musicOn_ ? "soundOn.png" : "soundOff.png";
  soundButton_ = petal::MenuItem::create(picture, picture, [this](petal::MenuItem* item) { menuSoundCallback(item); });
  soundButton_->setPosition(position);
  soundButton_->setName("soundButton");
  soundMenu_ = petal::Menu::create({soundButton_});
  // A menu at the origin lets the button's position count in the layer's own coordinates.
  soundMenu_->setPosition(0, 0);
  soundMenu_->setName("soundMenu");
  if (layer) layer->addChild(soundMenu_, 2);
}

void Music::addSoundButton(float x, float y, petal::Node* layer) { addSoundButton(petal::Vec2{x, y}, layer); }
