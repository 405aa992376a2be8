/*
 * Takes a quiz back out of a player executable. It reads the PE resources, hands the package and
 * codes blocks to LoadQuiz so they are read as the player reads them, and copies the resulting
 * QuizContent into a QuizSource. Each question's picture or clip and its answer picture are pulled
 * from the resources as numbered files. Problems that do not stop the unpacking (codes that cannot
 * be read, text bytes that would not survive repacking) are gathered in `warnings`.
 */
#include "tools/unpack_player.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "media/clip_kind.h"
#include "package/builtin_record.h"
#include "package/package_load.h"
#include "package/quiz_content.h"
#include "resources/quiz_resources.h"
#include "tools/pe_resources.h"
#include "tools/picture_kind.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

const PeResource* Find(const std::vector<PeResource>& resources, const PeResourceKey& type,
                       int id) {
  for (const PeResource& r : resources) {
    // A match needs both the resource type and the numeric id; `id` is cut to 16 bits to compare
    // it as a PeId.
    if (r.type == type && r.name == PeId(static_cast<std::uint16_t>(id))) return &r;
  }
  return nullptr;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A picture file's extension from its first bytes: "jpg", "gif", "bmp",
// "png", or "bin" for bytes of no kind the player shows.
std::string PictureExtension(const std::vector<std::uint8_t>& bytes) {
  const PictureKind kind = SniffPictureKind(bytes.data(), bytes.size());
  if (kind == PictureKind::kUnknown) return "bin";
  // JPEG is named "jpg" here; every other kind uses its name, lowercased.
  return kind == PictureKind::kJpeg ? "jpg" : Lower(PictureKindName(kind));
}

std::string FileName(const char* stem, int n, const std::string& extension) {
  char name[64];
  // For example, "image", 3 and "png" give "image-03.png", and 12 gives "image-12". snprintf cuts
  // any name longer than 63 characters.
  std::snprintf(name, sizeof name, "%s-%02d.%s", stem, n, extension.c_str());
  return name;
}

// The question's picture or clip, as the player looks for it: "IMG" first,
// then a PNG in RCDATA. Returns the file's name, or "" when there is none.
std::string TakeQuestionFile(const std::vector<PeResource>& resources, int n, bool clips,
                             UnpackedQuiz* out) {
  const int id = QuestionResourceId(n);
  const PeResource* found = Find(resources, PeName(kPictureResourceType), id);
  // Only pictures may fall back to RCDATA; a clip is looked for under the picture type alone.
  if (found == nullptr && !clips) found = Find(resources, PeId(kRawDataResourceType), id);
  if (found == nullptr) return "";
  // The extension comes from sniffing the bytes themselves, because the resources keep no file
  // name.
  const std::string extension =
      clips ? Lower(SniffClipExtension(found->bytes.data(), found->bytes.size()))
            : PictureExtension(found->bytes);
  UnpackedFile file{FileName(clips ? "clip" : "image", n, extension), found->bytes};
  out->files.push_back(file);
  return file.name;
}

// The answer picture: "IMG" 10400 + n, stored swapped; else a PNG in RCDATA.
std::string TakeAnswerPicture(const std::vector<PeResource>& resources, int n, UnpackedQuiz* out) {
  const int id = AnswerPictureResourceId(n);
  UnpackedFile file;
  if (const PeResource* img = Find(resources, PeName(kPictureResourceType), id)) {
    file.bytes = img->bytes;
    // Only "IMG" entries whose id IsStoredSwapped accepts have their nibbles swapped back; RCDATA
    // bytes are copied as stored.
    if (IsStoredSwapped(id)) SwapNibbles(&file.bytes);
  } else if (const PeResource* png = Find(resources, PeId(kRawDataResourceType), id)) {
    file.bytes = png->bytes;
  } else {
    return "";
  }
  file.name = FileName("reponse", n, PictureExtension(file.bytes));
  out->files.push_back(file);
  return file.name;
}

// Bytes the player shows but Windows-1252 leaves unassigned: they come back
// as U+FFFD, which cannot be packed again.
void WarnUnassigned(const std::string& text, const std::string& field, UnpackedQuiz* out) {
  std::uint32_t bad = 0;
  std::string back;
  // Round trip: an unassigned byte becomes U+FFFD on the way to UTF-8, and Utf8ToWindows1252 then
  // fails on it. Each call gives at most one warning, for the whole group of texts passed in.
  if (!Utf8ToWindows1252(Windows1252ToUtf8(text), &back, &bad)) {
    out->warnings.push_back(field + " holds a byte with no Windows-1252 character; written as U+FFFD");
  }
}

// FreeQuestions runs before delete, so the unique_ptr below releases the question storage on every
// return path.
struct ContentDeleter {
  void operator()(QuizContent* content) const {
    FreeQuestions(content);
    delete content;
  }
};

}  // namespace

bool UnpackPlayer(const std::uint8_t* image, std::size_t size, UnpackedQuiz* out,
                  std::string* error) {
  *out = UnpackedQuiz{};
  std::vector<PeResource> resources;
  const PeStatus status = ReadPeResources(image, size, &resources);
  if (status != kPeOk) {
    *error = std::string("not a player executable: ") + PeStatusName(status);
    return false;
  }
  const PeResource* package = Find(resources, PeName(kQuizBlockType), kPackageResourceId);
  const PeResource* codes = Find(resources, PeName(kQuizBlockType), kCodesResourceId);
  // The codes block may be absent; it is then passed as null with size 0. A missing or empty
  // package block means there is no quiz.
  if (package == nullptr || package->bytes.empty()) {
    *error = "holds no quiz: it is a bare player";
    return false;
  }
  std::unique_ptr<QuizContent, ContentDeleter> content(new QuizContent);
  InitQuizContent(content.get());
  QuizBlocks blocks{kBuiltinRecord,
                    kBuiltinRecordSize,
                    package->bytes.data(),
                    package->bytes.size(),
                    codes != nullptr ? codes->bytes.data() : nullptr,
                    codes != nullptr ? codes->bytes.size() : 0};
  const LoadOutcome outcome = LoadQuiz(content.get(), blocks, nullptr);
  // A quiz whose codes alone failed is still unpacked, with a warning. The player's message is
  // Windows-1252 and is converted for the UTF-8 error.
  if (outcome != kLoadOk && outcome != kLoadCodesFailed) {
    *error = "its quiz cannot be read: the player would say \"" +
             Windows1252ToUtf8(LoadOutcomeMessage(outcome)) + "\"";
    return false;
  }
  if (outcome == kLoadCodesFailed) out->warnings.push_back("its codes cannot be read; the quiz has none");

  QuizSource& quiz = out->quiz;
  quiz.layout = content->layout;
  quiz.title = content->title;
  quiz.author = content->author;
  quiz.explanation = content->explanation;
  quiz.answer_label_1 = content->answer_label_1;
  quiz.answer_label_2 = content->answer_label_2;
  quiz.answers_per_question = content->answers_per_question;
  quiz.note_kind = content->note_kind;
  quiz.back_red = content->back_red;
  quiz.back_green = content->back_green;
  quiz.back_blue = content->back_blue;
  WarnUnassigned(quiz.title + quiz.author + quiz.explanation + quiz.answer_label_1 +
                     quiz.answer_label_2,
                 "a header text", out);
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  for (int n = 1; n <= content->question_count; ++n) {
    const QuestionNode* node = LookUpQuestion(content.get(), n);
    QuizSourceQuestion q;
    q.answer_1 = node->answer_1;
    // The second answer is copied only for two-answer quizzes; otherwise it stays empty.
    if (quiz.answers_per_question == 2) q.answer_2 = node->answer_2;
    q.question = node->question;
    q.note = node->note;
    WarnUnassigned(q.answer_1 + q.answer_2 + q.question + q.note,
                   "question " + std::to_string(n), out);
    q.picture = TakeQuestionFile(resources, n, clips, out);
    q.answer_picture = TakeAnswerPicture(resources, n, out);
    quiz.questions.push_back(q);
  }
  // `last` is the highest slot with a non-empty code. With codes "", "A", "", "" over four
  // questions, `last` is 2 and `codes` becomes {"", "A"}: empty codes before the last one are
  // kept, and those after it are dropped.
  int last = 0;
  for (int s = 1; s <= content->question_count; ++s) {
    if (content->codes[s - 1][0] != '\0') last = s;
  }
  for (int s = 1; s <= last; ++s) {
    quiz.codes.push_back(content->codes[s - 1]);
    WarnUnassigned(quiz.codes.back(), "code " + std::to_string(s), out);
  }
  return true;
}
