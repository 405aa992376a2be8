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
