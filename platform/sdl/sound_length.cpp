// WAV: the "fmt " and "data" chunks of the RIFF file. Ogg Vorbis: the sample rate of the
// identification header on the first page, and the granule position (samples so far) of
// the last page.
#include "platform/sdl/sound_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace eng::sdl {
namespace {

// Works out how long a sound plays from a few header bytes. ReadSoundLength picks the parser by
// the first four bytes; Wav divides the data size by the byte rate, Ogg the last usable granule
// position by the sample rate. Both read numbers through Little, low byte first, after checking
// that the bytes are there.
std::uint64_t Little(const std::string& b, size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

SoundLength Wav(std::ifstream& in) {
  std::string b(4096, '\0');
  in.seekg(0);
  in.read(b.data(), static_cast<std::streamsize>(b.size()));
  b.resize(static_cast<size_t>(in.gcount()));
  const SoundLength broken{SoundLength::Kind::Broken, 0};
  if (b.size() < 12 || b.compare(8, 4, "WAVE") != 0) return broken;
  std::uint64_t byteRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint64_t size = Little(b, at + 4, 4);
    if (id == "fmt " && at + 8 + 16 <= b.size()) byteRate = Little(b, at + 8 + 8, 4);
    if (id == "data") {
      // The format chunk has to come before the data chunk, as the size alone gives no time. For
      // example, 352800 bytes at 176400 a second last 2 seconds.
      if (byteRate == 0) return broken;
      return {SoundLength::Kind::Known, static_cast<double>(size) / static_cast<double>(byteRate)};
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return broken;
}

SoundLength Ogg(std::ifstream& in, std::uintmax_t fileSize) {
  const SoundLength broken{SoundLength::Kind::Broken, 0};
  std::string head(256, '\0');
  in.seekg(0);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.size() < 28) return broken;
  // The page header is 27 bytes and a segment table whose length is in byte 26: with one segment
  // the packet starts at 28 and its rate at 40.
  const size_t packet = 27 + static_cast<unsigned char>(head[26]);
  if (packet + 16 > head.size() || head[packet] != 1 || head.compare(packet + 1, 6, "vorbis") != 0) {
    return broken;
  }
  const std::uint64_t rate = Little(head, packet + 12, 4);
  if (rate == 0) return broken;
  const std::uintmax_t tailSize = std::min<std::uintmax_t>(fileSize, 65536);
  std::string tail(static_cast<size_t>(tailSize), '\0');
  // A file shorter than 256 bytes leaves the stream failed after the first read, and the seek
  // would then do nothing.
  in.clear();
  in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<size_t>(in.gcount()));
  // Searches backwards from the end. A match at 0 ends it, since at - 1 would wrap round and start
  // over.
  for (size_t at = tail.rfind("OggS"); at != std::string::npos && at + 14 <= tail.size();
       at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
    if (tail[at + 4] != 0) continue;  // not a page header after all
    const std::uint64_t granule = Little(tail, at + 6, 8);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    return {SoundLength::Kind::Known, static_cast<double>(granule) / static_cast<double>(rate)};
  }
  return broken;
}

}  // namespace

SoundLength ReadSoundLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, 4)) return {SoundLength::Kind::Broken, 0};
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return {SoundLength::Kind::Broken, 0};
  if (std::memcmp(magic, "RIFF", 4) == 0) return Wav(in);
  if (std::memcmp(magic, "OggS", 4) == 0) return Ogg(in, size);
  return {};
}

}  // namespace eng::sdl
