#include "package/package_load.h"

#include <vector>

#include "package/package_parse.h"
#include "package/scramble.h"

const char kMessageBuiltinFailed[] = "Erreur dans le d\xE9" "cryptage";
const char kMessagePackageFailed[] = "Erreur dans le d\xE9" "cryptage des reponses";
const char kMessageCodesFailed[] = "Erreur dans le d\xE9" "cryptage des codes";
const char kMessageTestQuiz[] =
    "Les r\xE9ponses de ce velbo sont introuvables : voici le velbo de test.";
const char kMessageOutOfMemory[] = "Impossible d'allouer la memoire";

const char* LoadOutcomeMessage(LoadOutcome outcome) {
  switch (outcome) {
    case kLoadOk: return nullptr;
    case kLoadBuiltinFailed: return kMessageBuiltinFailed;
    case kLoadTestQuiz: return kMessageTestQuiz;
    case kLoadPackageFailed: return kMessagePackageFailed;
    case kLoadCodesFailed: return kMessageCodesFailed;
  }
  return nullptr;
}

int DecodeBlock(const std::uint8_t* block, std::size_t size, std::vector<std::uint8_t>* text,
                LzwOutOfMemoryHook on_out_of_memory) {
  int status = LzwDecode(block, size, text, on_out_of_memory);
  if (status == kLzwOk) return status;
  // Scrambled blocks do not decode as they stand. Resource memory is read
  // only, so the unscrambling works on a copy.
  std::vector<std::uint8_t> copy(block, block + size);
  ScrambleBlock(copy.data(), copy.size());
  return LzwDecode(copy.data(), copy.size(), text, on_out_of_memory);
}

namespace {

void FillTestQuiz(QuizContent* content) {
  CopyText(content->title, kTextSize, "Nom du velbo");
  CopyText(content->author, kTextSize, "Createur velbo");
  CopyText(content->explanation, kTextSize, "Explications du velbo");
  CopyText(content->answer_label_1, kTextSize, "TEST");
  CopyText(content->answer_label_2, kTextSize, "TEST");
  content->answers_per_question = 2;
  content->note_kind = kNoteTextAndPicture;
  content->question_count = 7;  // two nodes: questions 2 to 7 share the second
  content->layout = kLayoutPictures;
  content->back_red = 0x33;
  content->back_green = 0x66;
  content->back_blue = 0xFF;
  AppendQuestion(content, "TEST", "TEST", "emplacement");
  AppendQuestion(content, "TEST", "TEST", "emplacement");
}

// Back to the initial values, keeping the built-in texts, with no question.
void RejectPackage(QuizContent* content) {
  char link[kLinkTextSize];
  char credit[kCreditTextSize];
  CopyText(link, kLinkTextSize, content->link_text);
  CopyText(credit, kCreditTextSize, content->credit_text);
  FreeQuestions(content);
  InitQuizContent(content);
  CopyText(content->link_text, kLinkTextSize, link);
  CopyText(content->credit_text, kCreditTextSize, credit);
  content->question_count = 0;
}

// Reads the package as it stands, then unscrambled, decoding into `text`. A
// scrambled block usually fails to decode as it stands, but it may decode
// into bytes that are not a package: those get their second chance too.
bool ReadPackage(const std::uint8_t* block, std::size_t size, QuizContent* content,
                 std::vector<std::uint8_t>* text, LzwOutOfMemoryHook on_out_of_memory) {
  std::vector<std::uint8_t> unscrambled(block, block + size);
  ScrambleBlock(unscrambled.data(), unscrambled.size());
  const std::uint8_t* attempts[] = {block, unscrambled.data()};
  for (const std::uint8_t* bytes : attempts) {
    if (LzwDecode(bytes, size, text, on_out_of_memory) != kLzwOk) continue;
    if (ParsePackage(text->data(), text->size(), content) == kParseOk) return true;
    RejectPackage(content);
  }
  return false;
}

}  // namespace

LoadOutcome LoadQuiz(QuizContent* content, const QuizBlocks& blocks,
                     LzwOutOfMemoryHook on_out_of_memory) {
  std::vector<std::uint8_t> text;  // every block decodes into this one

  if (LzwDecode(blocks.builtin, blocks.builtin_size, &text, on_out_of_memory) != kLzwOk ||
      !ParseBuiltinRecord(text.data(), text.size(), content)) {
    content->link_text[0] = '\0';
    content->credit_text[0] = '\0';
    content->question_count = 0;
    return kLoadBuiltinFailed;
  }

  if (blocks.package == nullptr || blocks.package_size == 0) {
    FillTestQuiz(content);
    return kLoadTestQuiz;
  }

  if (!ReadPackage(blocks.package, blocks.package_size, content, &text, on_out_of_memory)) {
    RejectPackage(content);
    return kLoadPackageFailed;
  }
  // The text list has room for one answer box per question. A package that
  // asks for two there is played with the first answers only, so that boxes,
  // answers file lines and score all count one box per question.
  if (content->layout == kLayoutText && content->answers_per_question == 2) {
    content->answers_per_question = 1;
  }

  if (blocks.codes == nullptr ||
      DecodeBlock(blocks.codes, blocks.codes_size, &text, on_out_of_memory) != kLzwOk) {
    return kLoadCodesFailed;
  }
  ParseCodes(text.data(), text.size(), content);
  return kLoadOk;
}
