#ifndef VELBO_TOOLS_PAGE_EXPORT_H
#define VELBO_TOOLS_PAGE_EXPORT_H

// The web page of a quiz: one HTML file that works offline, from a USB
// stick or an e-mail, holding the page's markup, style and script, the core
// (velbo-core.wasm) and the quiz as a player carries it: the package and
// codes blocks as they are (scrambled where the player's are), the question
// pictures, and the answer pictures still stored as the player stores them,
// and the clips a browser plays (WAV and MP3; of the others, only their
// kind). The core grades there as the player does.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/pe_resources.h"

// What a page is made of: the quiz's resources, as velbo-pack puts them
// into a player or finds them in one.
struct PageQuiz {
  std::vector<std::uint8_t> package;
  std::vector<std::uint8_t> codes;
  std::vector<PeResource> pictures;  // "IMG" and RCDATA 400 + q and 10400 + q: pictures and clips
};

// The quiz of a source (texts already checked), packed as velbo-pack packs it
// (with prepared copies of the pictures that need them when
// `prepare_pictures`, tools/pack_player.h).
bool PageQuizOfSource(const QuizSource& quiz, const std::string& quiz_path, PageQuiz* page,
                      std::string* error, bool prepare_pictures = false);
// The quiz a player executable carries. False, with `error`, when the file
// is not a player or holds no quiz.
bool PageQuizOfPlayer(const std::vector<std::uint8_t>& player, PageQuiz* page, std::string* error);

// The page, named `name` (the answers file it saves is NAME.txt). False,
// with `error`, when this program carries no page to make.
bool MakeWebPage(const PageQuiz& quiz, const std::string& name, std::string* html, std::string* error);

// A clip of the quiz that the page cannot play: browsers play WAV (in its
// plain encodings) and MP3 only.
struct PageClipNote {
  int question = 0;   // from 1
  std::string kind;   // kCompressedWavKind (UTF-8), "AVI", "WMV", "MPEG" or "inconnu" for a clip the player cannot name
};
// In question order; none for a quiz of the text or pictures layout, or one
// whose package the player cannot read.
std::vector<PageClipNote> ClipsOnlyInPlayer(const PageQuiz& quiz);

// Above this size a page is too large for most e-mail.
constexpr std::size_t kWebPageMailLimit = 20u << 20;

#endif
