/*
 * Turns a quiz into one self-contained HTML page. PageQuizOfSource packs a quiz source, and
 * PageQuizOfPlayer reads a player executable; both sort the resulting resources through
 * TakeResources into a PageQuiz holding the package block, the codes block and the picture and
 * clip resources. MakeWebPage turns that PageQuiz into a JSON object of base64 fields, with
 * pictures through PictureEntry and clips through FindPageClips and ClipEntry. It then splices
 * that object, the embedded style and the script into the embedded HTML template at its three
 * markers. ClipsOnlyInPlayer walks the same clips and keeps those that have no MIME type.
 */
#include "tools/page_export.h"

#include <algorithm>

#include "picture/picture_fit.h"
#include "picture/picture_sniff.h"
#include "resources/quiz_resources.h"
#include "tools/pack_player.h"
#include "tools/page_clips.h"
#include "tools/web_assets.h"
#include "utils/json_string.h"

namespace {

// Base64 with '=' padding: each group of three bytes becomes a 24-bit value cut into four 6-bit
// digits. The reserve is the exact output length, and empty input gives "". Example: the two bytes
// 0x4D 0x61 give n = 0x4D6100, so digits 19, 22 and 4 and one pad, which is "TWE=".
std::string Base64(const std::uint8_t* bytes, std::size_t size) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (i + 1 < size ? bytes[i + 1] << 8 : 0) |
                            (i + 2 < size ? bytes[i + 2] : 0);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < size ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[n & 63] : '=';
  }
  return out;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) { return Base64(bytes.data(), bytes.size()); }

const char* MimeOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::kJpeg: return "image/jpeg";
    case PictureKind::kGif: return "image/gif";
    case PictureKind::kBmp: return "image/bmp";
    case PictureKind::kPng: return "image/png";
    case PictureKind::kUnknown: break;
  }
  return "";
}

// Ids run strictly above the base up to the base plus the maximum question count, so the question
// number derived from them runs from 1 to kMaxQuizQuestions.
bool IsQuestionPicture(int id) { return id > kQuestionResourceBaseId && id <= kQuestionResourceBaseId + kMaxQuizQuestions; }
bool IsAnswerPicture(int id) { return id > kAnswerPictureBaseId && id <= kAnswerPictureBaseId + kMaxQuizQuestions; }

// One picture's entry of the page's data: its question, kind, size as the
// player fits it into its 260 x 260 box, and bytes as stored. A picture of
// no kind a browser shows, or a clip, is left out.
bool PictureEntry(const PeResource& resource, std::string* entry) {
  if (resource.name.named) return false;
  const int id = resource.name.id;
  const bool answer = IsAnswerPicture(id);
  if (!answer && !IsQuestionPicture(id)) return false;
  // A resource of a numeric type is never taken as swapped; one of a named type is swapped only
  // where IsStoredSwapped says so for its id.
  const bool swapped = !resource.type.named ? false : IsStoredSwapped(id);
  // The copy is unswapped only to sniff the kind and size. The entry still carries the stored
  // bytes along with a "swapped" flag, so undoing the swap is left to the page.
  std::vector<std::uint8_t> plain = resource.bytes;
  if (swapped) {
    for (std::uint8_t& b : plain) b = SwapNibbles(b);
  }
  const PictureKind kind = SniffPictureKind(plain.data(), plain.size());
  int width = 0, height = 0;
  FittedSize fitted{0, 0};
  // A picture whose kind, size or fitted size cannot be found is dropped instead of being sent
  // with a guessed size.
  if (kind == PictureKind::kUnknown || !SniffPictureSize(plain.data(), plain.size(), &width, &height) ||
      !FitPictureSize(width, height, 260, 260, &fitted)) {
    return false;
  }
  const int q = answer ? id - kAnswerPictureBaseId : id - kQuestionResourceBaseId;
  *entry = "{\"q\":" + std::to_string(q) + ",\"type\":\"" + MimeOf(kind) + "\",\"w\":" +
           std::to_string(fitted.width) + ",\"h\":" + std::to_string(fitted.height) +
           ",\"swapped\":" + (swapped ? "true" : "false") + ",\"data\":\"" + Base64(resource.bytes) + "\"}";
  return true;
}

// One clip's entry of the page's data: its question, kind, and, for a kind
// a browser plays, its MIME type and bytes (a clip is stored as it is).
std::string ClipEntry(const PageClip& clip) {
  std::string entry = "{\"q\":" + std::to_string(clip.question) + ",\"kind\":" + JsonQuoted(clip.kind);
  // An empty MIME type marks a kind that browsers do not play: such a clip gets no bytes, and its
  // resource pointer is not read.
  if (clip.mime[0] != '\0') {
    entry += ",\"type\":" + JsonQuoted(clip.mime) + ",\"data\":\"" + Base64(clip.resource->bytes) + "\"";
  }
  return entry + "}";
}

bool IsBlock(const PeResource& r, int id) {
  return r.type.named && r.type == PeName(kQuizBlockType) && !r.name.named && r.name.id == id;
}

// Keeps the package and codes blocks, plus every numerically named question or answer resource of
// the picture type or the raw data type, in list order. If a block occurs twice, the later one
// wins, and every other resource is ignored.
void TakeResources(const std::vector<PeResource>& resources, PageQuiz* page) {
  for (const PeResource& r : resources) {
    if (IsBlock(r, kPackageResourceId)) {
      page->package = r.bytes;
    } else if (IsBlock(r, kCodesResourceId)) {
      page->codes = r.bytes;
    } else if (!r.name.named && (IsQuestionPicture(r.name.id) || IsAnswerPicture(r.name.id)) &&
               (r.type == PeName(kPictureResourceType) || r.type == PeId(kRawDataResourceType))) {
      page->pictures.push_back(r);
    }
  }
}

std::string AssetText(const WebAsset& asset) {
  return std::string(reinterpret_cast<const char*>(asset.bytes), asset.size);
}

// Puts `text` in place of the first `marker` of `page`.
bool Replace(std::string* page, const std::string& marker, const std::string& text) {
  // A missing marker reports false, which lets MakeWebPage reject an incomplete template.
  const std::size_t at = page->find(marker);
  if (at == std::string::npos) return false;
  page->replace(at, marker.size(), text);
  return true;
}

}  // namespace

bool PageQuizOfSource(const QuizSource& quiz, const std::string& quiz_path, PageQuiz* page,
                      std::string* error, bool prepare_pictures) {
  std::vector<PeResource> resources;
  // On failure `page` is left as it was; it is reset only once the resources are built.
  if (!BuildQuizResources(quiz, quiz_path, true, 0x409, &resources, error, prepare_pictures)) {
    return false;
  }
  *page = PageQuiz{};
  TakeResources(resources, page);
  return true;
}

bool PageQuizOfPlayer(const std::vector<std::uint8_t>& player, PageQuiz* page, std::string* error) {
  std::vector<PeResource> resources;
  if (ReadPeResources(player.data(), player.size(), &resources) != kPeOk) {
    *error = "is not a player: its resources cannot be read";
    return false;
  }
  *page = PageQuiz{};
  TakeResources(resources, page);
  if (page->package.empty()) {
    *error = "holds no quiz (a bare player)";
    return false;
  }
  return true;
}

bool MakeWebPage(const PageQuiz& quiz, const std::string& name, std::string* html, std::string* error) {
  if (kWebPageHtml.size == 0 || kWebCore.size == 0) {
    *error = "this velbo-pack carries no web page";
    return false;
  }
  // In the audio and video layouts the question resources are clips.
  const bool clip_layout = IsClipLayout(PackageLayout(quiz.package));
  std::string pictures, answer_pictures, clips;
  for (const PeResource& r : quiz.pictures) {
    std::string entry;
    // In a clip layout, the question-id resources are clips, which are taken below through
    // FindPageClips, so only answer pictures go into the picture lists.
    if (clip_layout && !IsAnswerPicture(r.name.id)) continue;
    if (!PictureEntry(r, &entry)) continue;
    std::string& list = IsAnswerPicture(r.name.id) ? answer_pictures : pictures;
    list += (list.empty() ? "" : ",") + entry;
  }
  for (const PageClip& clip : FindPageClips(quiz.package, quiz.pictures)) {
    clips += (clips.empty() ? "" : ",") + ClipEntry(clip);
  }
  // Only the name needs JSON quoting. The other string fields are base64, whose alphabet holds no
  // quote or backslash.
  const std::string data = "{\"name\":" + JsonQuoted(name) + ",\"core\":\"" + Base64(kWebCore.bytes, kWebCore.size) +
                           "\",\"package\":\"" + Base64(quiz.package) + "\",\"codes\":\"" + Base64(quiz.codes) +
                           "\",\"pictures\":[" + pictures + "],\"answerPictures\":[" + answer_pictures +
                           "],\"clips\":[" + clips + "]}";
  std::string page = AssetText(kWebPageHtml);
  // Markers are filled in the order style, data, script, and each search runs over the page as
  // already filled. `html` is assigned only once all three succeed.
  if (!Replace(&page, "/*VELBO-STYLE*/", AssetText(kWebPageCss)) || !Replace(&page, "/*VELBO-DATA*/", data) ||
      !Replace(&page, "/*VELBO-SCRIPT*/", AssetText(kWebPageJs))) {
    *error = "the page's template is not whole";
    return false;
  }
  *html = std::move(page);
  return true;
}

std::vector<PageClipNote> ClipsOnlyInPlayer(const PageQuiz& quiz) {
  std::vector<PageClipNote> notes;
  for (const PageClip& clip : FindPageClips(quiz.package, quiz.pictures)) {
    // Playable clips carry a MIME type, so only the rest are noted, in the question order
    // FindPageClips gives.
    if (clip.mime[0] == '\0') notes.push_back(PageClipNote{clip.question, clip.kind});
  }
  return notes;
}
