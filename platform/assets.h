// Game assets by the path the game asks for ("00_Data/string_json"), without extension:
// text assets are ".json" files, sprites ".svg" (or ".png"), sounds ".ogg" (or ".wav").
// Paths are confined to the asset root; a missing or unreadable asset logs an error and
// yields an empty value, never ending the game.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace eng {

class Assets {
 public:
  // The root in use: $TOVELIN_ASSET_DIR, else ../share/tovelin/assets beside the running
  // binary (an installed game), else the source tree's assets/ folder.
  static std::filesystem::path DefaultRoot(const EnvLookup& env = ProcessEnvironment());

  explicit Assets(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The file for a game path with the first of `extensions` that exists (".json", ...), or
  // nothing when the path is unsafe (absolute, "..", empty parts, backslashes, control
  // characters) or no such file exists. Quiet: callers decide whether a miss is an error.
  std::optional<std::filesystem::path> Find(
      std::string_view gamePath, std::initializer_list<std::string_view> extensions) const;

  // The text of "<gamePath>.json"; empty (and an error logged) when missing or unreadable.
  std::string LoadText(std::string_view gamePath) const;
  // Whether the text asset exists, without logging.
  bool HasText(std::string_view gamePath) const;

  // The picture file for a sprite path (".svg", else ".png"); nothing and an error logged
  // when there is none.
  std::optional<std::filesystem::path> SpriteFile(std::string_view gamePath) const;
  // The sound file for an audio path (".ogg", else ".wav"); nothing and an error logged.
  std::optional<std::filesystem::path> SoundFile(std::string_view gamePath) const;

  // Whether a game path may be used at all (see Find).
  static bool IsSafePath(std::string_view gamePath);

 private:
  std::filesystem::path root_;
};

}  // namespace eng
