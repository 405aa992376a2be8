#ifndef VELBO_ATELIER_PHOTO_OFFER_H
#define VELBO_ATELIER_PHOTO_OFFER_H

// Photos made ready for the player from the Atelier, platform-free: what a
// question's picture needs (picture/photo_needs.h), the offer put to the
// author in plain French, and the prepared copy written beside the quiz
// under a name no file has, which the question then names. The author's
// own file never changes.
//
// A copy laid on the quiz's colour (a PNG with transparent parts) is made
// again from its original when the colour changes, so that what the
// player shows around the picture stays the quiz's colour.

#include <string>
#include <vector>

#include "atelier/quiz_document.h"
#include "picture/photo_needs.h"
#include "picture/rgb_image.h"

// A copy the Atelier made during this session. Paths are absolute, UTF-8.
struct PreparedCopy {
  std::string copy;
  std::string original;
  bool answer_picture = false;
  bool flattened = false;  // laid on `colour`
  Rgb colour;
};

// What the picture file at `path` (UTF-8) needs, as a question's picture
// or answer picture. False when it needs nothing, or cannot be read.
bool PictureNeeds(const std::string& path, bool answer_picture, PhotoNeeds* needs);

// A picture of the document that needs a copy.
struct NeedyPicture {
  int question = 0;  // from 0
  FileField field = FileField::kPicture;
  std::string path;
  PhotoNeeds needs;
};
// The pictures of questions first to first + count - 1 that need a copy,
// where the layout shows them (the pictures layout; answer pictures only
// with notes that show them).
std::vector<NeedyPicture> PicturesNeedingCopies(const QuizDocument& doc, int first, int count);

// The question put to the author (UTF-8): what the player would do with the
// picture and what the copy changes, for one picture and for several.
// `in_temporary` says the copy waits in a temporary folder until the quiz
// is first saved.
std::string OfferText(const NeedyPicture& picture, bool in_temporary);
std::string OfferManyText(const std::vector<NeedyPicture>& pictures, bool in_temporary);

// Writes the prepared copy of the picture into `folder` under a free name
// (the picture's own name with -reduite, -tournee, -aplatie or -jpeg, and a
// number when that is taken), laid on the quiz's colour, and makes the
// question name it; the copy is recorded in `copies`. False, with `error`
// (UTF-8, French) and the document unchanged, when the picture does not
// decode or the copy cannot be written.
bool UsePreparedCopy(QuizDocument* doc, const NeedyPicture& picture, const std::string& folder,
                     std::vector<PreparedCopy>* copies, std::string* error);

// A copy's file name without its folders, for the message line (UTF-8).
std::string CopyName(const std::string& path);

// Makes again, from its original, each recorded copy laid on a colour that
// is no longer the quiz's and still named by a question. Returns the
// originals that could not be read again (UTF-8); their copies stay as
// they were.
std::vector<std::string> RedoFlattenedCopies(const QuizSource& quiz, std::vector<PreparedCopy>* copies);

// After a save, which copies each file into the quiz's folder: the records
// follow the questions' files from `before` to `after` (the same questions).
void FollowSavedPaths(const QuizSource& before, const QuizSource& after, std::vector<PreparedCopy>* copies);

#endif
