#ifndef VELBO_GRADING_PLAY_RULES_H
#define VELBO_GRADING_PLAY_RULES_H

// What a box's new verdict does to its question and to the page: the rules
// the player's answer boxes and the web page share, so that the two cannot
// disagree. The caller has told its VerdictTally of the new verdict first.

struct VerdictEffects {
  bool solved;            // the question now counts: every one of its boxes reads "BRAVO"
  bool show_solved;       // it shows what a solved question shows (DisplayWhenSolved)
  bool hide_note;         // a verdict that is not "BRAVO" hides the question's note again
  bool reveal_all_notes;  // note kind 4: every note of the page appears now
  bool notes_revealed;    // whether the page's notes are revealed all at once, after
};

// `right`: the new verdict reads "BRAVO"; `question_complete`: every box of
// its question does; `all_right`: every box of the page does;
// `notes_revealed`: the all-at-once reveal had happened before.
VerdictEffects EffectsOfVerdict(int note_kind, bool right, bool question_complete, bool all_right,
                                bool notes_revealed);

#endif
