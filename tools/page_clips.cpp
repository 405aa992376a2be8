#include "tools/page_clips.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "media/clip_kind.h"
#include "package/builtin_record.h"
#include "package/package_load.h"
#include "package/quiz_content.h"
#include "resources/quiz_resources.h"

namespace {

struct ClipKindName {
  const char* extension;  // as the player names the clip's file
  const char* kind;       // as the page and its warnings name it
  const char* mime;       // "" when browsers do not play it
};

// The player's names for its clips, and what a browser makes of each: WAV
// (in the encodings WavEncodingPlaysInBrowsers names) and MP3 play in every
// browser the page aims at; a WAV in another encoding, AVI, WMV and MPEG
// play in none of them (or in some, by chance of the codecs inside), so
// they go without their bytes.
constexpr ClipKindName kClipKinds[] = {
    {"WAV", "WAV", "audio/wav"}, {"MP3", "MP3", "audio/mpeg"}, {"AVI", "AVI", ""},
    {"WMV", "WMV", ""},          {"MPG", "MPEG", ""},
};

const ClipKindName& KindOf(const std::vector<std::uint8_t>& bytes) {
  static const ClipKindName kUnknown{"XXX", "inconnu", ""};
  static const ClipKindName kCompressedWav{"WAV", kCompressedWavKind, ""};
  const char* extension = SniffClipExtension(bytes.data(), bytes.size());
  for (const ClipKindName& k : kClipKinds) {
    if (std::strcmp(k.extension, extension) != 0) continue;
    if (std::strcmp(k.extension, "WAV") == 0 && !WavEncodingPlaysInBrowsers(bytes)) return kCompressedWav;
    return k;
  }
  return kUnknown;
}

std::uint32_t ReadLe(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// WAVE format tags.
constexpr std::uint32_t kWavePcm = 0x0001, kWaveFloat = 0x0003, kWaveALaw = 0x0006, kWaveMuLaw = 0x0007,
                        kWaveMp3 = 0x0055, kWaveExtensible = 0xFFFE;

bool IsClipResource(const PeResource& r, int question_count) {
  return r.type == PeName(kPictureResourceType) && !r.name.named &&
         r.name.id > kQuestionResourceBaseId && r.name.id <= kQuestionResourceBaseId + question_count;
}

// The layout and question count of the quiz, read as the player reads its
// package; false when the player could not play it.
bool ReadQuizHead(const std::vector<std::uint8_t>& package, int* layout, int* count) {
  if (package.empty()) return false;
  // The content is large (the codes of 96 questions): on the heap.
  auto content = std::make_unique<QuizContent>();
  InitQuizContent(content.get());
  const QuizBlocks blocks{kBuiltinRecord, kBuiltinRecordSize, package.data(), package.size(), nullptr, 0};
  const LoadOutcome outcome = LoadQuiz(content.get(), blocks, nullptr);
  *layout = static_cast<int>(content->layout);
  *count = content->question_count;
  FreeQuestions(content.get());
  return outcome == kLoadOk || outcome == kLoadCodesFailed;
}

}  // namespace

const char kCompressedWavKind[] = "WAV compress\xC3\xA9";

bool WavEncodingPlaysInBrowsers(const std::vector<std::uint8_t>& bytes) {
  // "RIFF" size "WAVE", then chunks of an id, a size and the size's bytes
  // (and one more when it is odd).
  const std::size_t size = bytes.size();
  std::size_t at = 12;
  while (at <= size && size - at >= 8) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t length = ReadLe(chunk + 4, 4);
    const std::size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      const std::size_t have = std::min<std::size_t>(length, size - body);
      if (have < 2) return true;
      std::uint32_t tag = ReadLe(bytes.data() + body, 2);
      // The extensible format names its encoding in the first two bytes of
      // its sub-format, 24 bytes in.
      if (tag == kWaveExtensible) {
        if (have < 26) return true;
        tag = ReadLe(bytes.data() + body + 24, 2);
      }
      return tag == kWavePcm || tag == kWaveFloat || tag == kWaveALaw || tag == kWaveMuLaw || tag == kWaveMp3;
    }
    const std::size_t step = 8 + static_cast<std::size_t>(length) + (length & 1u);
    if (step > size - at) break;
    at += step;
  }
  return true;
}

int PackageLayout(const std::vector<std::uint8_t>& package) {
  int layout = -1, count = 0;
  return ReadQuizHead(package, &layout, &count) ? layout : -1;
}

bool IsClipLayout(int layout) { return layout == kLayoutAudio || layout == kLayoutVideo; }

std::vector<PageClip> FindPageClips(const std::vector<std::uint8_t>& package,
                                    const std::vector<PeResource>& resources) {
  std::vector<PageClip> clips;
  int layout = -1, count = 0;
  if (!ReadQuizHead(package, &layout, &count) || !IsClipLayout(layout)) return clips;

  std::vector<const PeResource*> by_question(static_cast<std::size_t>(count) + 1, nullptr);
  for (const PeResource& r : resources) {
    if (!IsClipResource(r, count)) continue;
    const PeResource*& slot = by_question[static_cast<std::size_t>(r.name.id - kQuestionResourceBaseId)];
    if (slot == nullptr) slot = &r;
  }
  for (int q = 1; q <= count; ++q) {
    const PeResource* r = by_question[static_cast<std::size_t>(q)];
    if (r == nullptr) continue;
    const ClipKindName& kind = KindOf(r->bytes);
    clips.push_back(PageClip{q, kind.kind, kind.mime, r});
  }
  return clips;
}
