#include "grading/play_rules.h"

#include "grading/score.h"
#include "package/quiz_content.h"

VerdictEffects EffectsOfVerdict(int note_kind, bool right, bool question_complete, bool all_right,
                                bool notes_revealed) {
  VerdictEffects effects{};
  // Solved follows completeness both ways: a question whose box is no longer
  // right is no longer solved, and comes back if it was hidden.
  effects.solved = right && question_complete;
  effects.show_solved = effects.solved;
  effects.notes_revealed = notes_revealed;
  if (!right) {
    effects.hide_note = HidesNoteWhenWrong(note_kind);
    effects.notes_revealed = false;
  }
  // Every note appears once every box is right, once.
  if (note_kind == kNoteAllAtEnd && !effects.notes_revealed && all_right) {
    effects.reveal_all_notes = true;
    effects.notes_revealed = true;
  }
  return effects;
}
