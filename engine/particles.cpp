/*
 * Turns a property-list description into an emitter node that spawns, moves and paints textured
 * squares. Text goes through parseDefinition into a definition; setDefinition clamps it again,
 * derives the birth rate and picks the picture. Each update first emits the births its clock owes,
 * then ages and moves the living particles, and draw only reads them. A particle draws its random
 * start and end values at birth and is interpolated between them by age. It also keeps the node's
 * position of that moment, so a moving emitter leaves older particles behind.
 */
#include "engine/particles.h"

#include <SDL2/SDL.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace petal {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr int kMaxParticles = 2000;
constexpr float kMaxLifespan = 3600.0f;
constexpr float kMaxDuration = 1e6f;
constexpr float kMaxSize = 4096.0f;
constexpr float kLimit = 1e5f;
// Emission rate divides by the lifespan; a zero lifespan must not divide by zero.
constexpr float kMinRateLife = 1e-3f;
// Used as a share of the birth interval when emitting and as seconds when testing the duration.
constexpr float kTimeEps = 1e-5f;
constexpr std::string_view kWhere = "particles";

// A definition field and the range it is clamped to.
struct NumberKey {
  const char* name;
  // Gives a reference, so the same table serves to store parsed values and to clamp finished
  // definitions.
  float& (*field)(ParticleDefinition&);
  float lo, hi;
};

// A lambda without captures converts to a plain function pointer and can reach nested fields such
// as gravity.x.
#define PETAL_FIELD(expr) [](ParticleDefinition& d) -> float& { return d.expr; }
// Holds the fields that need no more than a clamp; applyKey handles the others by name. Names
// found in neither place are ignored.
const NumberKey kNumberKeys[] = {
    {"particleLifespan", PETAL_FIELD(lifespan), 0, kMaxLifespan},
    {"particleLifespanVariance", PETAL_FIELD(lifespanVariance), 0, kMaxLifespan},
    {"speed", PETAL_FIELD(speed), -kLimit, kLimit},
    {"speedVariance", PETAL_FIELD(speedVariance), -kLimit, kLimit},
    {"angle", PETAL_FIELD(angle), -kLimit, kLimit},
    {"angleVariance", PETAL_FIELD(angleVariance), -kLimit, kLimit},
    {"gravityx", PETAL_FIELD(gravity.x), -kLimit, kLimit},
    {"gravityy", PETAL_FIELD(gravity.y), -kLimit, kLimit},
    {"sourcePositionVariancex", PETAL_FIELD(positionVariance.x), -kLimit, kLimit},
    {"sourcePositionVariancey", PETAL_FIELD(positionVariance.y), -kLimit, kLimit},
    {"startParticleSize", PETAL_FIELD(startSize), 0, kMaxSize},
    {"startParticleSizeVariance", PETAL_FIELD(startSizeVariance), -kMaxSize, kMaxSize},
    {"finishParticleSizeVariance", PETAL_FIELD(finishSizeVariance), -kMaxSize, kMaxSize},
    {"startColorRed", PETAL_FIELD(startColor.r), 0, 1},
    {"startColorGreen", PETAL_FIELD(startColor.g), 0, 1},
    {"startColorBlue", PETAL_FIELD(startColor.b), 0, 1},
    {"startColorAlpha", PETAL_FIELD(startColor.a), 0, 1},
    {"startColorVarianceRed", PETAL_FIELD(startColorVariance.r), -1, 1},
    {"startColorVarianceGreen", PETAL_FIELD(startColorVariance.g), -1, 1},
    {"startColorVarianceBlue", PETAL_FIELD(startColorVariance.b), -1, 1},
    {"startColorVarianceAlpha", PETAL_FIELD(startColorVariance.a), -1, 1},
    {"finishColorRed", PETAL_FIELD(finishColor.r), 0, 1},
    {"finishColorGreen", PETAL_FIELD(finishColor.g), 0, 1},
    {"finishColorBlue", PETAL_FIELD(finishColor.b), 0, 1},
    {"finishColorAlpha", PETAL_FIELD(finishColor.a), 0, 1},
    {"finishColorVarianceRed", PETAL_FIELD(finishColorVariance.r), -1, 1},
    {"finishColorVarianceGreen", PETAL_FIELD(finishColorVariance.g), -1, 1},
    {"finishColorVarianceBlue", PETAL_FIELD(finishColorVariance.b), -1, 1},
    {"finishColorVarianceAlpha", PETAL_FIELD(finishColorVariance.a), -1, 1},
    {"rotationStart", PETAL_FIELD(rotationStart), -kLimit, kLimit},
    {"rotationStartVariance", PETAL_FIELD(rotationStartVariance), -kLimit, kLimit},
    {"rotationEnd", PETAL_FIELD(rotationEnd), -kLimit, kLimit},
    {"rotationEndVariance", PETAL_FIELD(rotationEndVariance), -kLimit, kLimit},
    {"maxRadius", PETAL_FIELD(maxRadius), -kLimit, kLimit},
    {"maxRadiusVariance", PETAL_FIELD(maxRadiusVariance), -kLimit, kLimit},
    {"minRadius", PETAL_FIELD(minRadius), -kLimit, kLimit},
    {"rotatePerSecond", PETAL_FIELD(rotatePerSecond), -kLimit, kLimit},
    {"rotatePerSecondVariance", PETAL_FIELD(rotatePerSecondVariance), -kLimit, kLimit},
};
#undef PETAL_FIELD

// The result points into the caller's text and must not outlive it. Null, as from an element
// without text, gives an empty view.
std::string_view trimmed(const char* s) {
  if (!s) return {};
  std::string_view v(s);
  size_t b = v.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = v.find_last_not_of(" \t\r\n");
  return v.substr(b, e - b + 1);
}

// A decimal number filling all of `text`, as std::from_chars reads it. Some standard
// libraries (the browser build's) have no from_chars for doubles: there strtod reads
// it, on text that from_chars would accept.
bool decimalOf(std::string_view text, double& v, bool& outOfRange) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // An out-of-range number leaves v unchanged, so the caller has to supply a value itself.
  outOfRange = ec == std::errc::result_out_of_range;
  return outOfRange || (ec == std::errc() && end == text.data() + text.size());
#else
  // from_chars takes no leading '+', no spaces and no hexadecimal; strtod would.
  std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  // The text must not be empty, which numberOf checks before calling.
  if (digits.empty() || digits.front() == '+' || digits.front() == ' ') return false;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  // strtod needs a terminating zero, which a view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  outOfRange = errno == ERANGE;
  return true;
#endif
}

// The value element as a finite number; false for text that is not one, or other kinds.
bool numberOf(const tinyxml2::XMLElement* value, double& out) {
  // The element's name is its type: true and false carry no text, and a number inside a string
  // element is accepted too.
  std::string_view kind = value->Name();
  if (kind == "true") return out = 1, true;
  if (kind == "false") return out = 0, true;
  if (kind != "real" && kind != "integer" && kind != "string") return false;
  std::string_view text = trimmed(value->GetText());
  // from_chars refuses a leading plus, so one is dropped here: "+5" reads as 5, while "++5" still
  // fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double v = 0;
  bool outOfRange = false;
  if (!decimalOf(text, v, outOfRange)) return false;
  // Out-of-range texts ("1e999") count as too big, and are clamped like other big numbers.
  if (outOfRange) v = text.front() == '-' ? -1e300 : 1e300;
  // from_chars also accepts "inf" and "nan"; they are refused here, so clamping never meets a NaN.
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

float clamped(double v, float lo, float hi) {
  // Clamps as double before narrowing, because a value such as 1e300 does not fit in a float.
  return static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

// A value that cannot be read leaves the field as it was, and when a key is repeated the last
// readable value wins.
void applyKey(ParticleDefinition& d, std::string_view key, const tinyxml2::XMLElement* value) {
  if (key == "textureFileName") {
    if (std::string_view(value->Name()) == "string") d.textureFile = std::string(trimmed(value->GetText()));
    return;
  }
  double v = 0;
  if (!numberOf(value, v)) return;
  if (key == "maxParticles") {
    // The fraction is cut off, so 10.9 gives 10 particles.
    d.maxParticles = static_cast<int>(clamped(v, 0, static_cast<float>(kMaxParticles)));
  } else if (key == "duration") {
    // Every negative duration becomes -1, which means endless: update ends emission only for
    // durations of 0 and up.
    d.duration = v < 0 ? -1.0f : clamped(v, 0, kMaxDuration);
  } else if (key == "emitterType") {
    d.emitter = v == 1 ? EmitterType::Radial : EmitterType::Gravity;
  } else if (key == "finishParticleSize") {
    // Every negative finish size becomes -1, which tells emitOne to keep the birth size.
    d.finishSize = v < 0 ? -1.0f : clamped(v, 0, kMaxSize);
  } else if (key == "blendAdditive") {
    d.additive = v != 0;
  } else {
    for (const NumberKey& k : kNumberKeys) {
      if (key == k.name) {
        k.field(d) = clamped(v, k.lo, k.hi);
        return;
      }
    }
  }
}

// The clamps of the parser, for definitions built in code: non-finite numbers become defaults.
ParticleDefinition sanitized(const ParticleDefinition& in) {
  ParticleDefinition d = in;
  ParticleDefinition defaults;
  for (const NumberKey& k : kNumberKeys) {
    float& v = k.field(d);
    // The finite test has to come first, as clamp would let a NaN through. An infinity becomes the
    // default here, not the limit.
    v = std::isfinite(v) ? std::clamp(v, k.lo, k.hi) : k.field(defaults);
  }
  d.maxParticles = std::clamp(d.maxParticles, 0, kMaxParticles);
  if (!std::isfinite(d.duration)) d.duration = defaults.duration;
  d.duration = d.duration < 0 ? -1.0f : std::min(d.duration, kMaxDuration);
  if (!std::isfinite(d.finishSize)) d.finishSize = defaults.finishSize;
  d.finishSize = d.finishSize < 0 ? -1.0f : std::min(d.finishSize, kMaxSize);
  // An enum cast from a number may hold some other value, which emitOne and update would treat as
  // radial; it is folded to gravity here.
  if (d.emitter != EmitterType::Radial) d.emitter = EmitterType::Gravity;
  return d;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

ParticleColor lerp(const ParticleColor& a, const ParticleColor& b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t byteOf(float unitValue) { return static_cast<uint8_t>(unit(unitValue) * 255.0f + 0.5f); }

// A soft white dot, for definitions without a usable picture.
std::shared_ptr<Texture> builtinDot() {
  // Built on first use and then shared. If the surface cannot be made, the null result is kept
  // too, and draw then paints nothing.
  static std::shared_ptr<Texture> dot = [] {
    constexpr int kSide = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return std::shared_ptr<Texture>();
    for (int y = 0; y < kSide; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kSide; ++x) {
        // Maps pixel centres to -1..1, so x = 0 gives -0.9375 and x = 8 gives 0.0625. Alpha falls
        // with the distance from the middle; in the corners the distance exceeds 1 and alpha is
        // clamped to 0.
        float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
        float a = unit(1.0f - std::sqrt(dx * dx + dy * dy));
        // Only alpha varies; the colour stays white, so that the particle's own colour decides the
        // look.
        row[x] = (static_cast<uint32_t>(byteOf(a)) << 24) | 0x00FFFFFFu;
      }
    }
    return std::make_shared<Texture>(s, std::string("(particle dot)"));
  }();
  return dot;
}

uint64_t nextSeed() {
  // One seed per system in creation order: repeatable runs, and the process-wide rand() untouched.
  static uint64_t counter = 0;
  return 0x9E3779B97F4A7C15ull * ++counter;
}

}  // namespace

// ---- definition ----------------------------------------------------------------

bool ParticleSystem::parseDefinition(std::string_view xmlText, ParticleDefinition& out) {
  // Reset before parsing, so a failure leaves plain defaults and not a half-read definition.
  out = ParticleDefinition{};
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  // The dictionary may be the root itself or a direct child of it, as in a property list.
  const tinyxml2::XMLElement* dict =
      std::string_view(root->Name()) == "dict" ? root : root->FirstChildElement("dict");
  if (!dict) return false;
  ParticleDefinition d;
  // Keys and values are flat siblings. After a pair, e moves onto the value and the loop steps
  // past it. In key A, key B, real 5, A has no value and is skipped, and B gets 5.
  for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (std::string_view(e->Name()) != "key") continue;
    const tinyxml2::XMLElement* value = e->NextSiblingElement();
    if (!value) break;
    if (std::string_view(value->Name()) == "key") continue;  // a key without a value
    applyKey(d, trimmed(e->GetText()), value);
    e = value;
  }
  out = std::move(d);
  return true;
}

// ---- system --------------------------------------------------------------------

ParticleSystem::ParticleSystem() : rng_(nextSeed()) { scheduleUpdate(); }

ParticleSystem::~ParticleSystem() = default;

// Never gives null: when the file is missing or unreadable, the system comes back without a loaded
// definition.
ParticleSystem* ParticleSystem::create(std::string_view plist) {
  ParticleSystem* sys = make<ParticleSystem>();
  std::string path = Files::find(plist, kWhere);
  if (path.empty()) return sys;
  std::string text;
  ParticleDefinition def;
  if (!Files::readAll(path, text) || !parseDefinition(text, def)) {
    reportMissing(MissingKind::Asset, plist, kWhere);
    return sys;
  }
  size_t slash = plist.find_last_of('/');
  // The folder keeps its slash, since setDefinition simply puts it before the picture's name:
  // "fx/star.plist" passes "fx/".
  sys->setDefinition(def, slash == std::string_view::npos ? std::string_view() : plist.substr(0, slash + 1));
  return sys;
}

ParticleSystem* ParticleSystem::createWith(const ParticleDefinition& def) {
  ParticleSystem* sys = make<ParticleSystem>();
  sys->setDefinition(def, {});
  return sys;
}

// Drops the living particles. A system that is emitting starts over with the new rate; a stopped
// one stays stopped.
void ParticleSystem::setDefinition(const ParticleDefinition& def, std::string_view folder) {
  // Definitions built in code skip the parser, so clamp here as well.
  def_ = sanitized(def);
  // The rate that keeps the system just full: 100 particles living 2 s give 50 births per second.
  // With a lifespan of 0 the divisor is 0.001.
  rate_ = static_cast<float>(def_.maxParticles) / std::max(def_.lifespan, kMinRateLife);
  particles_.clear();
  particles_.reserve(static_cast<size_t>(def_.maxParticles));
  // Must follow the rate, from which start sets its clock.
  if (active_) start();
  texture_.reset();
  if (def_.maxParticles == 0) return;
  if (!def_.textureFile.empty()) {
    // Pictures are usually kept next to their definition file.
    std::string beside = std::string(folder) + def_.textureFile;
    // The picture beside the definition is loaded only if it resolves; otherwise the name is used
    // as written.
    if (!folder.empty() && !Files::resolve(beside).empty())
      texture_ = TextureCache::get().load(beside, kWhere);
    else
      texture_ = TextureCache::get().load(def_.textureFile, kWhere);
  }
  if (!texture_) texture_ = builtinDot();
}

void ParticleSystem::start() {
  active_ = true;
  elapsed_ = 0;
  // The first particle is owed at once, so a burst shows on the step it is started.
  emitClock_ = rate_ > 0 ? 1.0f / rate_ : 0.0f;
}

// Ends births only; living particles play out their lifespans.
void ParticleSystem::stop() { active_ = false; }

void ParticleSystem::restart() {
  particles_.clear();
  start();
}

float ParticleSystem::random01() {
  // splitmix64
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1; with more bits
  // it could round up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Rotation and scale without the move, because a particle already carries the node's position in
// its origin.
Affine ParticleSystem::linear() const {
  Affine m = localTransform();
  m.tx = m.ty = 0;
  return m;
}

// A particle without a lifespan counts as finished, which avoids dividing by zero.
float ParticleSystem::fraction(const Particle& p) { return p.life > 0 ? unit(p.age / p.life) : 1.0f; }

// The scatter around the source at birth plus the motion since then, before the node's rotation
// and scale.
Vec2 ParticleSystem::offsetOf(const Particle& p) const { return p.base + p.pos; }

Vec2 ParticleSystem::particlePosition(size_t i) const {
  if (i >= particles_.size()) return {};
  const Particle& p = particles_[i];
  // The result is in the parent's space. The node's current rotation and scale act on all living
  // particles, but its position counts only at their birth.
  return p.origin + linear().apply(offsetOf(p));
}

float ParticleSystem::particleSize(size_t i) const {
  if (i >= particles_.size()) return 0;
  const Particle& p = particles_[i];
  return lerp(p.size0, p.size1, fraction(p));
}

ParticleColor ParticleSystem::particleColor(size_t i) const {
  if (i >= particles_.size()) return {};
  const Particle& p = particles_[i];
  return lerp(p.color0, p.color1, fraction(p));
}

// The order of the random draws is part of the result: adding, removing or moving one changes how
// every later particle of a seeded run looks.
void ParticleSystem::emitOne() {
  const ParticleDefinition& d = def_;
  Particle p;
  p.life = std::max(0.0f, d.lifespan + d.lifespanVariance * randomSigned());
  // A stillborn particle adds nothing, but update still charges its clock for the try.
  if (p.life <= 0) return;
  p.origin = position();
  p.base = {d.positionVariance.x * randomSigned(), d.positionVariance.y * randomSigned()};
  float angle = (d.angle + d.angleVariance * randomSigned()) * kDegToRad;
  if (d.emitter == EmitterType::Gravity) {
    float speed = d.speed + d.speedVariance * randomSigned();
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
  } else {
    p.angle = angle;
    p.turn = (d.rotatePerSecond + d.rotatePerSecondVariance * randomSigned()) * kDegToRad;
    p.radius0 = d.maxRadius + d.maxRadiusVariance * randomSigned();
    // The end radius has no variance, so radial particles converge on one circle around their
    // base.
    p.radius1 = d.minRadius;
    p.pos = {std::cos(angle) * p.radius0, std::sin(angle) * p.radius0};
  }
  p.size0 = std::clamp(d.startSize + d.startSizeVariance * randomSigned(), 0.0f, kMaxSize);
  // With no finish size the particle keeps its own random birth size, and no random number is
  // drawn for the end.
  p.size1 = d.finishSize < 0 ? p.size0 : std::clamp(d.finishSize + d.finishSizeVariance * randomSigned(), 0.0f, kMaxSize);
  auto color = [this](const ParticleColor& c, const ParticleColor& v) {
    return ParticleColor{unit(c.r + v.r * randomSigned()), unit(c.g + v.g * randomSigned()),
                         unit(c.b + v.b * randomSigned()), unit(c.a + v.a * randomSigned())};
  };
  p.color0 = color(d.startColor, d.startColorVariance);
  p.color1 = color(d.finishColor, d.finishColorVariance);
  p.rot0 = d.rotationStart + d.rotationStartVariance * randomSigned();
  p.rot1 = d.rotationEnd + d.rotationEndVariance * randomSigned();
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  // A NaN or infinite step would stay in the clock and the positions for good.
  if (!std::isfinite(dt) || dt <= 0) return;
  const size_t cap = static_cast<size_t>(def_.maxParticles);
  if (active_ && rate_ > 0) {
    float interval = 1.0f / rate_;
    // Never owe more than one full system, so a long step cannot queue endless births; and a
    // full system does not bank births for later.
    if (particles_.size() < cap) emitClock_ = std::min(emitClock_ + dt, static_cast<float>(cap) * interval);
    // At most maxParticles tries per step, even when every try is stillborn.
    for (size_t tries = 0; tries < cap && particles_.size() < cap && emitClock_ >= interval * (1 - kTimeEps); ++tries) {
      emitOne();
      // Subtracts one interval and keeps the rest, so the average rate holds at any frame rate. At
      // 50 births per second the interval is 0.02 s: a fresh start plus a 0.033 s step owes 0.053
      // s, which gives two births and leaves 0.013 s.
      emitClock_ -= interval;
    }
    // A full system keeps at most one birth owed, so freed places are not refilled in a burst.
    if (particles_.size() >= cap) emitClock_ = std::min(emitClock_, interval);
    // Counted after the births, so even a duration of 0 emits on its first step.
    elapsed_ += dt;
    // The tolerance keeps frame-step sums (15 x 1/30 s) from missing the duration by a rounding.
    if (def_.duration >= 0 && elapsed_ >= def_.duration - kTimeEps) active_ = false;
  }
  // Particles born in this step are aged and moved by the full step as well.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap and i stays put, so the moved one is still handled in this
      // step. Indexes and drawing order therefore change when a particle dies.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (def_.emitter == EmitterType::Gravity) {
      // Velocity changes first and the move uses the new value: from rest, gravity -100 and a step
      // of 0.1 s give velocity -10 and a move of -1.
      p.vel = p.vel + def_.gravity * dt;
      p.pos = p.pos + p.vel * dt;
    } else {
      p.angle += p.turn * dt;
      float r = lerp(p.radius0, p.radius1, fraction(p));
      // Computed afresh from angle and radius, so rounding errors do not pile up in the position.
      p.pos = {std::cos(p.angle) * r, std::sin(p.angle) * r};
    }
    ++i;
  }
}

void ParticleSystem::draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) {
  if (!texture_ || particles_.empty()) return;
  // Particles live in the parent's space: undo this node's own transform.
  Affine local = localTransform();
  Affine parentWorld;
  // A node scaled to zero has no inverse, so the parent's transform is then computed directly;
  // without a parent it stays the identity.
  if (std::fabs(local.a * local.d - local.b * local.c) > 1e-12f)
    parentWorld = world * local.inverse();
  else if (parent())
    parentWorld = parent()->worldTransform();
  Affine lin = linear();
  Rect src{{0, 0}, {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}};
  for (const Particle& p : particles_) {
    float t = fraction(p);
    ParticleColor c = lerp(p.color0, p.color1, t);
    // The particle's alpha times the node's opacity: 0.5 with opacity 128 gives 64.
    uint8_t alpha = byteOf(c.a * static_cast<float>(opacity) / 255.0f);
    float size = lerp(p.size0, p.size1, t);
    if (alpha == 0 || size <= 0) continue;
    float rot = lerp(p.rot0, p.rot1, t) * kDegToRad;
    float cs = std::cos(rot), sn = std::sin(rot);
    Vec2 at = offsetOf(p);
    // Clockwise turn about the particle's centre, quad centred on it.
    Affine spin{cs, -sn, sn, cs, 0, 0};
    // The quad is drawn from its corner, so the turned corner is added to the wanted centre. Size
    // 10 at (30, 40) without a turn starts at (25, 35).
    Vec2 corner = spin.apply({-size / 2, -size / 2});
    spin.tx = at.x + corner.x;
    spin.ty = at.y + corner.y;
    // Read from right to left: turn and place the quad, apply the node's rotation and scale, shift
    // to the birth position, then go from parent to world.
    Affine m = parentWorld * Affine{1, 0, 0, 1, p.origin.x, p.origin.y} * lin * spin;
    // Multiplies the bytes and divides by 255, so a white tint leaves the colour unchanged, and
    // 100 with 128 gives 50.
    Color3 col{static_cast<uint8_t>(tint.r * byteOf(c.r) / 255), static_cast<uint8_t>(tint.g * byteOf(c.g) / 255),
               static_cast<uint8_t>(tint.b * byteOf(c.b) / 255)};
    canvas.drawPicture(*texture_, src, {size, size}, m, alpha, col);
  }
}

}  // namespace petal
