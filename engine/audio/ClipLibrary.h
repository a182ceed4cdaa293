#pragma once
// The clip library: clip names -> generators. Content names a clip by its
// library name ("clip": "put"; a leading "synth:" is accepted too). Clips are
// generated on first use and cached for the life of the process; the data is a
// pure function of the name, so the cache is never stale. Every built-in clip
// is mastered for its category as it is generated (see synth/Master.h), and
// every clip is kept packed as 16-bit samples (AudioClip::Pack).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct ClipInfo {
  std::string name;
  std::string description;  // what it is, for the sound test list
  std::string category;     // loudness group it was mastered for (empty: not mastered)
  bool loop = false;        // made to repeat seamlessly
};

using ClipGenerator = std::function<AudioClip()>;

class ClipLibrary {
 public:
  // The clip, generating it on first use; null for an unknown name.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  static bool Has(std::string_view name);
  // Every clip, in library order (the sound test panel plays each).
  static std::vector<ClipInfo> List();
  static std::vector<std::string> Names();
  // Adds or replaces a clip (tools and tests). Removed again by the process reset.
  static void Register(std::string name, std::string description, ClipGenerator generator);
  // Generates every clip now (loading screens, benchmarks).
  static void GenerateAll();
  // Forgets generated clips (they are made again on next use).
  static void ClearCache();
  // "synth:put" -> "put".
  static std::string_view CanonicalName(std::string_view name);
};

}  // namespace engine
