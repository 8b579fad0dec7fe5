// 16-bit PCM WAV writer (see wav_file.h). Samples are rounded, never wrapped: anything
// beyond full scale is held at full scale.
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace synth {
namespace {

// Assembles the complete file in memory, then writes it in one go. The Put helpers append header
// fields in file order, low byte first whatever the machine's own byte order, and ToPcm converts
// the samples that follow.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, without the terminator.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

int16_t ToPcm(float x) {
  // Scaling by 32767 keeps +1.0 within int16_t, whose maximum is 32767.
  const float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lround(scaled));
}

}  // namespace

bool WriteWav(const std::string& path, const Clip& clip) {
  const bool stereo = !clip.right.empty();
  const uint16_t channels = stereo ? 2 : 1;
  // The shorter channel sets the length, so the sample loop stays inside both.
  const size_t frames = stereo ? std::min(clip.left.size(), clip.right.size()) : clip.left.size();
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);

  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, kRate);
  Put32(out, kRate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (size_t i = 0; i < frames; ++i) {
    Put16(out, static_cast<uint16_t>(ToPcm(clip.left[i])));
    if (stereo) Put16(out, static_cast<uint16_t>(ToPcm(clip.right[i])));
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // Closing flushes buffered data and can fail too, so its result counts as well.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace synth
