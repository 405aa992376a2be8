/*
 * Finds question pictures that the player would have to alter, as NeedsOf reports them, words the
 * offer to replace them with prepared copies, and makes those copies. A caller lists candidates
 * with PicturesNeedingCopies and shows OfferText or OfferManyText. It then calls UsePreparedCopy
 * for each accepted picture, which writes a JPEG, points the question at it and appends a
 * PreparedCopy record. RedoFlattenedCopies refreshes that shared record list when a flattened
 * copy's colour no longer matches the quiz, and FollowSavedPaths updates it when the questions'
 * paths change.
 */
#include "atelier/photo_offer.h"

#include <cstdint>

#include "picture/photo_name.h"
#include "picture/photo_prepare.h"
#include "tools/file_bytes.h"
#include "tools/prepared_copy.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

// The literals in this file are Windows-1252 bytes, and each piece passes through here, so the
// assembled texts are UTF-8 throughout.
std::string French(const char* windows_1252) { return Windows1252ToUtf8(windows_1252); }

std::string Quoted(const std::string& utf8) { return French("\xAB ") + utf8 + French(" \xBB"); }

// Every field but kAnswerPicture selects the question's picture.
std::string* FileOf(QuizSourceQuestion* q, FileField field) {
  return field == FileField::kAnswerPicture ? &q->answer_picture : &q->picture;
}
const std::string& FileOf(const QuizSourceQuestion& q, FileField field) {
  return field == FileField::kAnswerPicture ? q.answer_picture : q.picture;
}

Rgb ColourOf(const QuizSource& quiz) { return Rgb{quiz.back_red, quiz.back_green, quiz.back_blue}; }
bool SameColour(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// What the player would do with the picture, in a few words each.
std::vector<std::string> Faults(const PhotoNeeds& needs) {
  // One entry per need, in the order reduce, rotate, flatten, convert, and empty when none is set;
  // the size entry gives the picture's current size.
  std::vector<std::string> faults;
  if (needs.reduce) {
    faults.push_back(std::to_string(needs.width) + " x " + std::to_string(needs.height) + " pixels");
  }
  if (needs.rotate) faults.push_back(French("enregistr\xE9" "e tourn\xE9" "e"));
  if (needs.flatten) faults.push_back(French("parties transparentes"));
  if (needs.convert) faults.push_back(French("PNG en image de r\xE9ponse"));
  return faults;
}

// What the copy is, e.g. "réduite à 520 pixels, redressée, en JPEG".
std::string Changes(const PhotoNeeds& needs) {
  // The JPEG part is always added, so a picture that only needs converting still gets a non-empty
  // text; reduce plus flatten gives three parts joined by commas.
  std::string changes;
  const auto add = [&](const std::string& words) { changes += (changes.empty() ? "" : ", ") + words; };
  if (needs.reduce) add(French("r\xE9" "duite \xE0 ") + std::to_string(kPreparedLongSide) + " pixels");
  if (needs.rotate) add(French("redress\xE9" "e"));
  if (needs.flatten) add(French("pos\xE9" "e sur la couleur du quiz"));
  add("en JPEG");
  return changes;
}

std::string Where(bool in_temporary) {
  return in_temporary ? French("dans un dossier temporaire, puis \xE0 c\xF4t\xE9 du quiz quand il sera enregistr\xE9")
                      : French("\xE0 c\xF4t\xE9 du quiz");
}

// False when the file cannot be read or PreparePhoto fails; PreparePhoto's reason is dropped. The
// quiz's colour goes in as the background.
bool Prepare(const std::string& original, Rgb colour, std::vector<std::uint8_t>* jpeg) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(original, &bytes)) return false;
  PrepareOptions options;
  options.background = colour;
  std::string why;
  return PreparePhoto(bytes.data(), bytes.size(), options, jpeg, &why);
}

}  // namespace

// An empty path (a question without this picture) fails before any disk access. When the file
// reads, *needs is filled even if the result is false because nothing is needed.
bool PictureNeeds(const std::string& path, bool answer_picture, PhotoNeeds* needs) {
  std::vector<std::uint8_t> bytes;
  if (path.empty() || !ReadFileBytes(path, &bytes)) return false;
  *needs = NeedsOf(bytes.data(), bytes.size(), answer_picture);
  return NeedsAny(*needs);
}

std::vector<NeedyPicture> PicturesNeedingCopies(const QuizDocument& doc, int first, int count) {
  std::vector<NeedyPicture> found;
  const VisibleFields v = VisibleFieldsOf(doc.quiz);
  // Nothing is listed unless the layout shows pictures, and answer pictures also need their own
  // flag.
  if (!v.picture) return found;
  const int size = static_cast<int>(doc.quiz.questions.size());
  // A negative `first` starts at 0, but the end stays first + count: first -2 with count 5 visits
  // questions 0 to 2. Each question gives its picture before its answer picture.
  for (int i = first < 0 ? 0 : first; i < first + count && i < size; ++i) {
    for (FileField field : {FileField::kPicture, FileField::kAnswerPicture}) {
      if (field == FileField::kAnswerPicture && !v.answer_picture) continue;
      NeedyPicture picture;
      picture.question = i;
      picture.field = field;
      picture.path = FileOf(doc.quiz.questions[static_cast<std::size_t>(i)], field);
      if (PictureNeeds(picture.path, field == FileField::kAnswerPicture, &picture.needs)) found.push_back(picture);
    }
  }
  return found;
}

// Each need adds one sentence; the offer then names the copy's file, what changes in it and where
// it is written.
std::string OfferText(const NeedyPicture& picture, bool in_temporary) {
  const PhotoNeeds& needs = picture.needs;
  std::string text = French("L'image ") + Quoted(FileNameOf(picture.path));
  if (needs.reduce) {
    text += French(" fait ") + std::to_string(needs.width) + " x " + std::to_string(needs.height) +
            French(" pixels : le lecteur la montre dans 260 x 260.");
  } else {
    text += ".";
  }
  if (needs.rotate) {
    text += French("\nL'appareil l'a enregistr\xE9" "e tourn\xE9" "e : le lecteur la montrerait couch\xE9" "e ou \xE0 l'envers.");
  }
  if (needs.flatten) text += French("\nSes parties transparentes seraient noires dans le lecteur.");
  if (needs.convert) text += French("\nLe lecteur ne montre pas d'image de r\xE9ponse PNG.");
  text += French("\n\nEn faire une copie pr\xEAte pour le lecteur et l'utiliser \xE0 sa place ?\n\nLa copie ") +
          Quoted(PreparedName(picture.path, needs)) + French(" sera ") + Changes(needs) + ", " +
          Where(in_temporary) + French(". La photo d'origine ne change pas.");
  return text;
}

std::string OfferManyText(const std::vector<NeedyPicture>& pictures, bool in_temporary) {
  // At most eight pictures are listed: with 11, eight lines follow, then one line counting the 3
  // others.
  constexpr std::size_t kListed = 8;
  std::string text = pictures.size() == 1
                         ? French("Cette image ne sera pas montr\xE9" "e au mieux par le lecteur :\n")
                         : French("Ces images ne seront pas montr\xE9" "es au mieux par le lecteur :\n");
  for (std::size_t i = 0; i < pictures.size() && i < kListed; ++i) {
    std::string faults;
    for (const std::string& fault : Faults(pictures[i].needs)) faults += (faults.empty() ? "" : ", ") + fault;
    text += "\n    " + FileNameOf(pictures[i].path) + " : " + faults;
  }
  if (pictures.size() > kListed) {
    text += French("\n    et ") + std::to_string(pictures.size() - kListed) + French(" autres");
  }
  text += pictures.size() == 1
              ? French("\n\nEn faire une copie pr\xEAte pour le lecteur et l'utiliser \xE0 sa place ?")
              : French("\n\nEn faire des copies pr\xEAtes pour le lecteur et les utiliser \xE0 leur place ?");
  text += French("\n\nChaque copie est r\xE9" "duite \xE0 ") + std::to_string(kPreparedLongSide) +
          French(" pixels s'il le faut, redress\xE9" "e, pos\xE9" "e sur la couleur du quiz, en JPEG, ") +
          Where(in_temporary) + French(". Les photos d'origine ne changent pas.");
  return text;
}

bool UsePreparedCopy(QuizDocument* doc, const NeedyPicture& picture, const std::string& folder,
                     std::vector<PreparedCopy>* copies, std::string* error) {
  // An index outside the questions returns false and leaves `error` untouched.
  if (picture.question < 0 || picture.question >= static_cast<int>(doc->quiz.questions.size())) return false;
  const Rgb colour = ColourOf(doc->quiz);
  std::vector<std::uint8_t> jpeg;
  if (!Prepare(picture.path, colour, &jpeg)) {
    *error = French("La copie de ") + Quoted(FileNameOf(picture.path)) +
             French(" n'a pas pu \xEAtre faite : l'image est illisible, incompl\xE8te, ab\xEEm\xE9" "e ou trop grande.");
    return false;
  }
  std::string path;
  WriteError why;
  if (!WriteNewCopy(folder, PreparedName(picture.path, picture.needs), jpeg, &path, &why)) {
    *error = French("La copie de ") + Quoted(FileNameOf(picture.path)) + French(" n'a pas pu \xEAtre \xE9" "crite dans ") +
             folder + " : " + WriteErrorText(why, true) + ".";
    return false;
  }
  *FileOf(&doc->quiz.questions[static_cast<std::size_t>(picture.question)], picture.field) = path;
  // Reached only after the JPEG is prepared and written, so a failure leaves the question's path
  // and the dirty flag as they were.
  doc->dirty = true;
  PreparedCopy made;
  made.copy = path;
  made.original = picture.path;
  made.answer_picture = picture.field == FileField::kAnswerPicture;
  made.flattened = picture.needs.flatten;
  // The colour the copy was flattened on, which RedoFlattenedCopies compares with the quiz's
  // current colour.
  made.colour = colour;
  copies->push_back(made);
  return true;
}

std::string CopyName(const std::string& path) { return FileNameOf(path); }

std::vector<std::string> RedoFlattenedCopies(const QuizSource& quiz, std::vector<PreparedCopy>* copies) {
  std::vector<std::string> failed;
  const Rgb colour = ColourOf(quiz);
  for (PreparedCopy& made : *copies) {
    // Copies that were not flattened or were made on the current colour are left alone, as are
    // copies that no question names any more.
    if (!made.flattened || SameColour(made.colour, colour)) continue;
    bool named = false;
    for (const QuizSourceQuestion& q : quiz.questions) named = named || q.picture == made.copy || q.answer_picture == made.copy;
    if (!named) continue;
    std::vector<std::uint8_t> jpeg;
    WriteError why;
    // A failure records the original and keeps the old colour, so the copy is redone on a later
    // call while the colours still differ.
    if (!Prepare(made.original, colour, &jpeg) || !ReplaceFileBytes(made.copy, jpeg, &why)) {
      failed.push_back(made.original);
      continue;
    }
    made.colour = colour;
  }
  return failed;
}

void FollowSavedPaths(const QuizSource& before, const QuizSource& after, std::vector<PreparedCopy>* copies) {
  // Questions are matched by index, only over positions present in both sources. Each old path
  // that is non-empty and changed moves every copy record holding it to the new path.
  for (std::size_t i = 0; i < before.questions.size() && i < after.questions.size(); ++i) {
    for (FileField field : {FileField::kPicture, FileField::kAnswerPicture}) {
      const std::string& was = FileOf(before.questions[i], field);
      const std::string& now = FileOf(after.questions[i], field);
      if (was.empty() || was == now) continue;
      for (PreparedCopy& made : *copies) {
        if (made.copy == was) made.copy = now;
      }
    }
  }
}
