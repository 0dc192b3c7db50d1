// Particle systems read from ".plist" definition files (the XML property-list form).
//
// A definition file is <plist><dict> with <key>NAME</key> followed by one value element:
// <real>, <integer>, <string> (parsed as a number for numeric keys), <true/> or <false/>.
// Unknown keys and other value kinds (<array>, <dict>, <data>, <date>) are skipped; the last
// of repeated keys wins; a value that is not a finite number leaves the key at its default.
//
// Keys read (units; default in brackets; clamp applied):
//   maxParticles                     live particles at most [0]; 0..2000
//   duration                         seconds of emission, -1 = for ever [-1]; any negative = -1
//   emitterType                      0 gravity, 1 radial [0]
//   particleLifespan(+Variance)      seconds [0, 0]; 0..3600
//   speed, speedVariance             units/s along the emission angle (gravity) [0, 0]
//   angle, angleVariance             degrees, 0 = +x, 90 = up (y-up space) [0, 0]
//   gravityx, gravityy               units/s^2 (gravity) [0, 0]
//   sourcePositionVariancex/y        +- units around the emitter [0, 0]
//   startParticleSize(+Variance)     units, edge of the square quad [0, 0]
//   finishParticleSize(+Variance)    units, -1 = same as the start size [-1, 0]
//   startColorRed/Green/Blue/Alpha   0..1 [1, 1, 1, 1]; and startColorVariance*  [0]
//   finishColorRed/Green/Blue/Alpha  0..1 [1, 1, 1, 1]; and finishColorVariance* [0]
//   rotationStart/End(+Variance)     degrees clockwise [0]
//   textureFileName                  asset picture, tried next to the file first; a soft white
//                                    dot when absent or missing (a miss is traced) [""]
//   maxRadius(+Variance), minRadius  units, radius at birth and at death (radial) [0]
//   rotatePerSecond(+Variance)       degrees/s around the emission point, + = anticlockwise (radial) [0]
//   blendAdditive                    0/1, our own key (parsed; drawing blends normally) [0]
// Every other number is clamped to +-1e5 (sizes 0..4096), so a hostile file can neither
// allocate without bound nor push values to infinity.
//
// Emission: maxParticles / particleLifespan particles per second while active and below
// maxParticles, the first on the step emission starts. A finite duration ends emission once that much time has passed, so
// restart() of such a system shows one burst.
//
// Particles are "free": each is anchored where it was born in the system's parent space,
// so moving a running system leaves its live particles in place and new ones come from
// the new place. The system's rotation and scale still apply around each birth point.
// The system's content size is 0 (its bounding box is a point).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace petal {

class Texture;

struct ParticleColor {
  float r = 0, g = 0, b = 0, a = 0;  // 0..1
  constexpr bool operator==(const ParticleColor&) const = default;
};

enum class EmitterType { Gravity = 0, Radial = 1 };

// What a definition file says, after clamping (see the key list above).
struct ParticleDefinition {
  int maxParticles = 0;
  float duration = -1;  // seconds, -1 = for ever
  EmitterType emitter = EmitterType::Gravity;
  float lifespan = 0, lifespanVariance = 0;  // seconds
  float speed = 0, speedVariance = 0;        // units/s
  float angle = 0, angleVariance = 0;        // degrees, 90 = up
  Vec2 gravity;                              // units/s^2
  Vec2 positionVariance;                     // units
  float startSize = 0, startSizeVariance = 0;
  float finishSize = -1, finishSizeVariance = 0;  // -1 = same as start
  ParticleColor startColor{1, 1, 1, 1}, startColorVariance;
  ParticleColor finishColor{1, 1, 1, 1}, finishColorVariance;
  float rotationStart = 0, rotationStartVariance = 0;  // degrees clockwise
  float rotationEnd = 0, rotationEndVariance = 0;
  float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;  // units
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;     // degrees/s
  std::string textureFile;
  bool additive = false;
};

class ParticleSystem : public Node {
 public:
  // A system from an asset definition file (autoreleased), emitting as soon as it runs.
  // A missing or unparsable file is traced as a missing asset (where "particles") and gives a
  // system that emits nothing.
  static ParticleSystem* create(std::string_view plist);
  // A system from a definition already in memory (autoreleased); its texture is looked up as an asset.
  static ParticleSystem* createWith(const ParticleDefinition& def);
  // Parses definition text into `out` (reset to defaults first). False when the text is not
  // well-formed XML or holds no <dict>; `out` then keeps the defaults.
  static bool parseDefinition(std::string_view xmlText, ParticleDefinition& out);

  ParticleSystem();
  ~ParticleSystem() override;

  // Begins emitting (emission time counted from now); live particles stay.
  void start();
  // Stops emitting; live particles finish their lives.
  void stop();
  // Drops every live particle and emits again from the start (one burst for a finite duration).
  void restart();
  // True while emitting.
  bool isActive() const { return active_; }
  // Live particles.
  size_t particleCount() const { return particles_.size(); }
  // Where live particle i is now, in the parent's space (units).
  Vec2 particlePosition(size_t i) const;
  // Its current edge length (units) and colour (0..1).
  float particleSize(size_t i) const;
  ParticleColor particleColor(size_t i) const;
  const ParticleDefinition& definition() const { return def_; }
  // Particles per second while emitting.
  float emissionRate() const { return rate_; }

  // Ages the particles and emits new ones (seconds; non-finite or negative steps are ignored).
  void update(float dt) override;
  void draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) override;
  bool drawsContent() const override { return !particles_.empty(); }
  void setContentSize(Size) override {}  // stays a point

 private:
  struct Particle {
    Vec2 origin;  // birth point, parent space
    Vec2 base;    // offset of the motion's centre from the origin, system units
    Vec2 pos;     // current offset from `base`, system units
    Vec2 vel;     // gravity: units/s
    float angle = 0, turn = 0;                      // radial: radians, radians/s
    float radius0 = 0, radius1 = 0;                 // radial: at birth, at death
    float size0 = 0, size1 = 0;                     // edge at birth, at death
    ParticleColor color0, color1;                   // at birth, at death
    float rot0 = 0, rot1 = 0;                       // degrees clockwise at birth, at death
    float age = 0, life = 0;                        // seconds
  };

  void setDefinition(const ParticleDefinition& def, std::string_view folder);
  void emitOne();
  float random01();
  float randomSigned() { return random01() * 2.0f - 1.0f; }
  // Linear part of the system's own transform (rotation and scale), no translation.
  Affine linear() const;
  static float fraction(const Particle& p);
  Vec2 offsetOf(const Particle& p) const;

  ParticleDefinition def_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  float rate_ = 0;         // particles per second
  float emitClock_ = 0;    // emission time owed, seconds
  float elapsed_ = 0;      // emission time since start, seconds
  bool active_ = true;
  uint64_t rng_ = 0;
};

}  // namespace petal
