#ifndef VELBO_ATELIER_ATELIER_PHOTOS_H
#define VELBO_ATELIER_ATELIER_PHOTOS_H

// Photos made ready for the player (atelier/photo_offer.h), as the window
// offers them: a box asking whether to make and use the copy, when a
// picture is chosen, dropped or typed, and when its check is opened.

#include <string>

#include "atelier/quiz_document.h"

// What an offer did: whether the document changed (the form shows it
// again), and what the message line says ("" for nothing).
struct PhotoOfferResult {
  bool changed = false;
  std::string message;
};

// Offers a copy of the selected question's picture or answer picture when
// the player would show it badly. `asked`: the author asked (from a check),
// so the offer is made again even if it was refused before, and the message
// line says when the picture needs nothing after all.
PhotoOfferResult OfferPhotoCopy(FileField field, bool asked);

// Offers copies of the pictures of questions `first` to first + count - 1
// at once, in one box (pictures dropped on the list).
PhotoOfferResult OfferPhotoCopies(int first, int count);

// After the quiz's colour may have changed (chosen, undone, redone): the
// copies laid on it are made again from their originals (the caller shows
// the form again). What the message line says, "" for nothing.
std::string FollowQuizColour();

// After a save from `before`: the copies made are followed into the quiz's
// folder.
void FollowSavedCopies(const QuizSource& before);

// A new or opened quiz: no copy made, none refused.
void ForgetPhotoCopies();

#endif
