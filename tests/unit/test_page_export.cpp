// The clips of a quiz's web page: which question resources go in as clips,
// with their bytes and MIME type for the kinds browsers play and their kind
// alone for the others, and which clips the page can only say play in the
// Windows player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"
#include "test_image.h"
#include "tools/pack_player.h"
#include "tools/package_write.h"
#include "tools/page_clips.h"
#include "tools/page_export.h"
#include "tools/quiz_source.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// A clip a quiz carries: "IMG" 400 + q, stored as it is.
PeResource Clip(int question, const std::vector<std::uint8_t>& bytes) {
  PeResource r;
  r.type = PeName("IMG");
  r.name = PeId(static_cast<std::uint16_t>(400 + question));
  r.language = 0x409;
  r.bytes = bytes;
  return r;
}

const std::vector<std::uint8_t> kWav = Bytes(test_files::DataBytes("clip.wav"));
const std::vector<std::uint8_t> kMp3 = Bytes(test_files::DataBytes("clip.mp3"));  // MPEG-2 Layer III, no tag
const std::vector<std::uint8_t> kAvi = Bytes(std::string("RIFF\x04\0\0\0AVI ", 12));
const std::vector<std::uint8_t> kWmv = Bytes(std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8));
const std::vector<std::uint8_t> kMpeg = Bytes(std::string("\0\0\x01\xBA\x44\0\x04\0\x04\x01", 10));
// An MPEG-1 Layer III frame: the player names no such clip.
const std::vector<std::uint8_t> kUnnamed = Bytes(std::string("\xFF\xFB\x90\x64\0\0\0\0\0", 9));

// A quiz of `questions` questions in `layout`, packed and scrambled as
// velbo-pack packs it, with `resources` beside it.
PageQuiz Quiz(std::uint32_t layout, int questions, std::vector<PeResource> resources) {
  QuizSource source;
  source.layout = layout;
  for (int q = 1; q <= questions; ++q) {
    QuizSourceQuestion question;
    question.answer_1 = "Reponse " + std::to_string(q);
    source.questions.push_back(question);
  }
  PageQuiz quiz;
  EXPECT_EQ(PackBlock(BuildPackageText(source), true, &quiz.package), 0);
  EXPECT_EQ(PackBlock(BuildCodesText(source), true, &quiz.codes), 0);
  quiz.pictures = std::move(resources);
  return quiz;
}

// The "clips" array of a page's data, as written.
std::string ClipsData(const std::string& html) {
  const std::size_t at = html.find(",\"clips\":[");
  const std::size_t end = html.find("]}</script>");
  if (at == std::string::npos || end == std::string::npos || end < at) return "(no clips array)";
  return html.substr(at + 10, end - at - 10);
}

std::string Page(const PageQuiz& quiz) {
  std::string html, error;
  EXPECT_TRUE(MakeWebPage(quiz, "Quiz", &html, &error)) << error;
  return html;
}

std::vector<std::pair<int, std::string>> Notes(const PageQuiz& quiz) {
  std::vector<std::pair<int, std::string>> notes;
  for (const PageClipNote& n : ClipsOnlyInPlayer(quiz)) notes.emplace_back(n.question, n.kind);
  return notes;
}

// Every kind the player names, one a question, and a question with none.
std::vector<PeResource> EveryKind() {
  return {Clip(1, kWav), Clip(2, kMp3), Clip(3, kAvi), Clip(4, kWmv), Clip(5, kMpeg), Clip(6, kUnnamed)};
}

TEST(PageClips, EachKindGoesInWithItsTypeOrAsItsKindAlone) {
  for (std::uint32_t layout : {2u, 3u}) {
    SCOPED_TRACE(layout);
    const PageQuiz quiz = Quiz(layout, 7, EveryKind());
    const std::string clips = ClipsData(Page(quiz));
    // WAV and MP3 carry their bytes (base64: "RIFF" is "UklGR", FF F3 is "//N").
    EXPECT_EQ(clips.find("{\"q\":1,\"kind\":\"WAV\",\"type\":\"audio/wav\",\"data\":\"UklGR"), 0u) << clips;
    EXPECT_NE(clips.find("{\"q\":2,\"kind\":\"MP3\",\"type\":\"audio/mpeg\",\"data\":\"//N"), std::string::npos);
    const std::size_t wav_data = clips.find("\"data\":\"") + 8;
    EXPECT_EQ(clips.find('"', wav_data) - wav_data, (kWav.size() + 2) / 3 * 4);
    // The others their kind alone, in question order; question 7 has none.
    EXPECT_NE(clips.find("},{\"q\":3,\"kind\":\"AVI\"},{\"q\":4,\"kind\":\"WMV\"},{\"q\":5,\"kind\":\"MPEG\"},"
                         "{\"q\":6,\"kind\":\"inconnu\"}"),
              std::string::npos)
        << clips;
    EXPECT_EQ(clips.find("\"q\":7"), std::string::npos);

    const std::vector<std::pair<int, std::string>> expected = {{3, "AVI"}, {4, "WMV"}, {5, "MPEG"}, {6, "inconnu"}};
    EXPECT_EQ(Notes(quiz), expected);
  }
}

// A WAV file of `chunks` (each an id and its body, padded to an even size).
std::vector<std::uint8_t> Wav(const std::vector<std::pair<std::string, std::string>>& chunks) {
  std::string body = "WAVE";
  for (const auto& [id, bytes] : chunks) {
    const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
    body += id + std::string{char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24)} + bytes;
    if (n % 2) body += '\0';
  }
  const std::uint32_t n = static_cast<std::uint32_t>(body.size());
  return Bytes("RIFF" + std::string{char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24)} + body);
}

// A "fmt " body of format tag `tag`, mono 8 kHz 16-bit; for the extensible
// format, `sub` names the encoding.
std::string Format(std::uint16_t tag, std::uint16_t sub = 0) {
  std::string f = {char(tag & 0xFF), char(tag >> 8), 1, 0, '\x40', '\x1F', 0, 0, '\x80', '\x3E', 0, 0, 2, 0, 16, 0};
  if (tag == 0xFFFE) {
    f += std::string{22, 0, 16, 0, 4, 0, 0, 0, char(sub & 0xFF), char(sub >> 8)};
    f += std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  }
  return f;
}

// Browsers play WAV in PCM, floating point, mu-law, A-law and MP3, and in
// no other encoding (ADPCM, GSM): those play in the Windows player only, and
// go as their kind alone. A WAV that names no encoding, or cuts
// its own chunks short, is left to the browser, which says so if it cannot.
TEST(PageClips, AWavInAnEncodingBrowsersDoNotPlayIsACompressedWav) {
  const std::string data(64, '\x80');
  const std::string list("INFOISFT\x05\0\0\0sox", 15);  // odd: a byte of padding follows
  std::vector<std::uint8_t> cut = Wav({{"fmt ", Format(0x11)}});
  cut.resize(cut.size() - 12);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> wav;
    bool plays;
  } cases[] = {
      {"PCM", Wav({{"fmt ", Format(1)}, {"data", data}}), true},
      {"floating point", Wav({{"fmt ", Format(3)}, {"data", data}}), true},
      {"A-law", Wav({{"fmt ", Format(6)}, {"data", data}}), true},
      {"mu-law", Wav({{"fmt ", Format(7)}, {"data", data}}), true},
      {"extensible PCM", Wav({{"fmt ", Format(0xFFFE, 1)}, {"data", data}}), true},
      {"extensible float", Wav({{"fmt ", Format(0xFFFE, 3)}, {"data", data}}), true},
      {"PCM after an odd LIST chunk", Wav({{"LIST", list}, {"fmt ", Format(1)}, {"data", data}}), true},
      {"MS ADPCM", Wav({{"fmt ", Format(2)}, {"data", data}}), false},
      {"IMA ADPCM", Wav({{"fmt ", Format(0x11)}, {"data", data}}), false},
      {"GSM after an odd LIST chunk", Wav({{"LIST", list}, {"fmt ", Format(0x31)}, {"data", data}}), false},
      {"MP3 inside", Wav({{"fmt ", Format(0x55)}, {"data", data}}), true},
      {"extensible ADPCM", Wav({{"fmt ", Format(0xFFFE, 2)}, {"data", data}}), false},
      {"extensible cut short", Wav({{"fmt ", Format(0xFFFE, 2).substr(0, 20)}}), true},
      {"no fmt chunk", Wav({{"data", data}}), true},
      {"fmt chunk of one byte", Wav({{"fmt ", "\x11"}}), true},
      {"no data chunk", Wav({{"fmt ", Format(0x11)}}), false},
      {"fmt chunk cut short by the end of the file", cut, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WavEncodingPlaysInBrowsers(c.wav), c.plays);
    const PageQuiz quiz = Quiz(2, 1, {Clip(1, c.wav)});
    const std::string kind = c.plays ? "WAV" : kCompressedWavKind;
    EXPECT_EQ(ClipsData(Page(quiz)).rfind("{\"q\":1,\"kind\":\"" + kind + (c.plays ? "\",\"type\":\"audio/wav\"" : "\"}"), 0),
              0u)
        << ClipsData(Page(quiz));
    std::vector<std::pair<int, std::string>> notes;
    if (!c.plays) notes.emplace_back(1, kind);
    EXPECT_EQ(Notes(quiz), notes);
  }
  EXPECT_STREQ(kCompressedWavKind, "WAV compress\xC3\xA9");

  // A chunk size that runs past the end of the file, however large, ends
  // the walk.
  std::vector<std::uint8_t> huge = Wav({{"LIST", list}, {"fmt ", Format(0x11)}});
  for (int i = 0; i < 4; ++i) huge[16 + i] = 0xFF;
  EXPECT_TRUE(WavEncodingPlaysInBrowsers(huge));
  huge[16 + 3] = 0x7F;
  EXPECT_TRUE(WavEncodingPlaysInBrowsers(huge));
}

// A clip the page cannot play adds nothing of itself to the page.
TEST(PageClips, AClipBrowsersDoNotPlayKeepsThePageSmall) {
  std::vector<std::uint8_t> large_avi = kAvi;
  large_avi.resize(300000, 0x55);
  const std::string small = Page(Quiz(3, 1, {Clip(1, kAvi)}));
  const std::string large = Page(Quiz(3, 1, {Clip(1, large_avi)}));
  EXPECT_EQ(large.size(), small.size());
  EXPECT_EQ(Notes(Quiz(3, 1, {Clip(1, large_avi)})), (std::vector<std::pair<int, std::string>>{{1, "AVI"}}));
}

// Only the audio and video layouts play clips, and only for their
// questions: the same resources in another layout, past the last question
// or under another type are no clips; nor is anything of a package the
// player cannot read. A question resource is a picture or a clip by the
// layout alone, whatever its bytes.
TEST(PageClips, OnlyTheClipLayoutsQuestionsHaveClips) {
  const std::vector<std::uint8_t> gif = Bytes(test_files::Gif(40, 30));
  struct Case {
    std::uint32_t layout;
    bool clips;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(c.layout);
    const PageQuiz quiz = Quiz(c.layout, 7, EveryKind());
    EXPECT_EQ(ClipsData(Page(quiz)).empty(), !c.clips);
    EXPECT_EQ(ClipsOnlyInPlayer(quiz).empty(), !c.clips);
    const std::string page = Page(Quiz(c.layout, 1, {Clip(1, gif)}));
    EXPECT_EQ(ClipsData(page), c.clips ? "{\"q\":1,\"kind\":\"inconnu\"}" : "");
    EXPECT_EQ(page.find("\"pictures\":[],") != std::string::npos, c.clips);
  }

  PeResource raw = Clip(1, kAvi);
  raw.type = PeId(10);  // RCDATA: the player looks for its clips among "IMG" alone
  PeResource answer = Clip(0, kAvi);
  answer.name = PeId(10402);
  const PageQuiz past = Quiz(2, 2, {raw, answer, Clip(3, kAvi), Clip(2, kWmv)});
  EXPECT_EQ(Notes(past), (std::vector<std::pair<int, std::string>>{{2, "WMV"}}));
  EXPECT_EQ(ClipsData(Page(past)), "{\"q\":2,\"kind\":\"WMV\"}");

  PageQuiz damaged = Quiz(2, 6, EveryKind());
  damaged.package = Bytes("no package");
  EXPECT_TRUE(ClipsOnlyInPlayer(damaged).empty());
  EXPECT_EQ(ClipsData(Page(damaged)), "");
  PageQuiz bare;
  bare.pictures = EveryKind();
  EXPECT_TRUE(ClipsOnlyInPlayer(bare).empty());
}

// A player gives the page its source gives, clips and all.
TEST(PageClips, APlayersClipsAreItsSourcesClips) {
  for (const char* name : {"notes", "couleurs"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(VELBO_SOURCE_DIR) + "/examples/" + name + "/quiz.toml";
    QuizSource source;
    std::string error;
    ASSERT_TRUE(ReadQuizSource(path, &source, &error)) << error;
    PageQuiz from_source;
    ASSERT_TRUE(PageQuizOfSource(source, path, &from_source, &error)) << error;
    std::vector<std::uint8_t> player;
    ASSERT_TRUE(PackPlayer(source, path, true, test_image::MakeImage(true), &player, &error)) << error;
    PageQuiz from_player;
    ASSERT_TRUE(PageQuizOfPlayer(player, &from_player, &error)) << error;
    EXPECT_EQ(Page(from_player), Page(from_source));

    const std::string clips = ClipsData(Page(from_source));
    const bool wav = std::string(name) == "notes";
    for (int q = 1; q <= 6; ++q) {
      const std::string entry = "{\"q\":" + std::to_string(q) + (wav ? ",\"kind\":\"WAV\",\"type\":\"audio/wav\",\"data\":\"UklGR"
                                                                     : ",\"kind\":\"AVI\"}");
      EXPECT_NE(clips.find(entry), std::string::npos) << q;
    }
    EXPECT_EQ(ClipsOnlyInPlayer(from_player).size(), wav ? 0u : 6u);
  }
}

}  // namespace
