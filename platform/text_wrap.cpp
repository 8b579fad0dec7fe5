// Line filling and evening out. Each line ends at the last break opportunity that still fits;
// Chinese and Japanese lines then keep to breaks at punctuation where that needs no more
// lines; evening out looks for the narrowest width that keeps the same number of lines, so a
// short last line takes words from the lines above instead of standing alone.
#include "platform/text_wrap.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/line_breaks.h"

namespace eng {
namespace {

// A last line narrower than this share of the widest is evened out.
constexpr float kShortLastLine = 1.0f / 3.0f;
// Halvings of the width range when evening out: well under a pixel for any box of the game.
constexpr int kEvenOutSteps = 8;

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct FilledLines {
  std::vector<std::string_view> lines;
  int cuts = 0;  // lines that end inside a word
};

// Whether a line ending before `at` ends at a phrase: after a space or CJK punctuation.
bool EndsAPhrase(std::string_view paragraph, std::size_t at) {
  static constexpr std::string_view kPunctuation[] = {"、", "。", "，", "！", "？", "：", "；",
                                                      "」", "』", "）", "…"};
  const std::string_view before = paragraph.substr(0, at);
  if (before.ends_with(' ')) return true;
  for (std::string_view mark : kPunctuation) {
    if (before.ends_with(mark)) return true;
  }
  return false;
}

class ParagraphWrapper {
 public:
  ParagraphWrapper(std::string_view paragraph, FontFace face, const LineWidth& width)
      : paragraph_(paragraph), breaks_(LineBreaksOf(paragraph, face)), width_(width) {}

  FilledLines Fill(float maxWidth) {
    FilledLines out;
    const std::size_t size = paragraph_.size();
    std::size_t start = 0, next = 0;
    while (start < size) {
      while (next < breaks_.size() && breaks_[next].at <= start) ++next;
      std::size_t best = 0;
      for (std::size_t k = next;; ++k) {
        const std::size_t end = k < breaks_.size() ? breaks_[k].at : size;
        if (!Fits(start, end, maxWidth)) break;
        best = end;
        if (k >= breaks_.size() || breaks_[k].mandatory) break;
      }
      if (best == 0) {
        best = CutWord(start, next < breaks_.size() ? breaks_[next].at : size, maxWidth);
        ++out.cuts;
      }
      out.lines.push_back(TrimEnd(paragraph_.substr(start, best - start)));
      start = best;
    }
    if (out.lines.empty()) out.lines.emplace_back();
    return out;
  }

  // Chinese and Japanese may break between any two characters, but read best when their
  // lines end at punctuation: kept to those breaks where the same lines hold the text.
  FilledLines KeepToPhrases(FilledLines filled, float maxWidth) {
    std::vector<LineBreak> phrases;
    for (const LineBreak& b : breaks_) {
      if (b.mandatory || EndsAPhrase(paragraph_, b.at)) phrases.push_back(b);
    }
    if (filled.lines.size() < 2 || phrases.size() == breaks_.size()) return filled;
    std::swap(breaks_, phrases);
    FilledLines phrased = Fill(maxWidth);
    if (phrased.lines.size() == filled.lines.size() && phrased.cuts <= filled.cuts) {
      return phrased;
    }
    std::swap(breaks_, phrases);
    return filled;
  }

  FilledLines EvenOut(FilledLines filled) {
    const std::size_t count = filled.lines.size();
    if (count < 2) return filled;
    float widest = 0;
    for (std::string_view line : filled.lines) widest = std::max(widest, Width(line));
    if (Width(filled.lines.back()) >= widest * kShortLastLine) return filled;
    // n lines of at most w hold the text only when n * w reaches its length.
    float low = widest * static_cast<float>(count - 1) / static_cast<float>(count) - 1;
    float high = widest;
    FilledLines best = std::move(filled);
    for (int step = 0; step < kEvenOutSteps; ++step) {
      const float middle = (low + high) / 2;
      FilledLines tried = Fill(middle);
      if (tried.lines.size() == count && tried.cuts <= best.cuts) {
        high = middle;
        best = std::move(tried);
      } else {
        low = middle;
      }
    }
    return best;
  }

 private:
  bool Fits(std::size_t start, std::size_t end, float maxWidth) {
    return Width(TrimEnd(paragraph_.substr(start, end - start))) <= maxWidth + 0.01f;
  }

  // Where a piece too wide for any line is cut: after as many clusters as fit, at least one.
  std::size_t CutWord(std::size_t start, std::size_t pieceEnd, float maxWidth) {
    std::size_t cut = NextCluster(paragraph_, start);
    while (cut < pieceEnd) {
      const std::size_t longer = NextCluster(paragraph_, cut);
      if (longer >= pieceEnd || !Fits(start, longer, maxWidth)) break;
      cut = longer;
    }
    return cut;
  }

  // Widths are asked again and again while evening out: measured once per piece.
  float Width(std::string_view line) {
    const std::pair<const char*, std::size_t> key{line.data(), line.size()};
    auto found = widths_.find(key);
    if (found != widths_.end()) return found->second;
    const float w = line.empty() ? 0 : width_(line);
    widths_.emplace(key, w);
    return w;
  }

  std::string_view paragraph_;
  std::vector<LineBreak> breaks_;
  const LineWidth& width_;
  std::map<std::pair<const char*, std::size_t>, float> widths_;
};

}  // namespace

WrappedText WrapText(std::string_view text, FontFace face, float maxWidth, const LineWidth& width,
                     WrapStyle style) {
  WrappedText out;
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
    ParagraphWrapper wrapper(paragraph, face, width);
    FilledLines filled = wrapper.Fill(maxWidth);
    if (style == WrapStyle::Balanced) {
      filled = wrapper.EvenOut(wrapper.KeepToPhrases(std::move(filled), maxWidth));
    }
    for (std::size_t k = 0; k < filled.lines.size(); ++k) {
      if (k > 0) out.lines += '\n';
      out.lines += filled.lines[k];
    }
    out.cutsWords = out.cutsWords || filled.cuts > 0;
    if (newline == std::string_view::npos) return out;
    out.lines += '\n';
    start = newline + 1;
  }
}

}  // namespace eng
