#ifndef VELBO_PACKAGE_QUIZ_COLOURS_H
#define VELBO_PACKAGE_QUIZ_COLOURS_H

#include <cstdint>

// The player's own colours, as red, green and blue, for every place that
// draws a quiz: the player's brushes and the web page's style alike.
struct QuizRgb {
  std::uint8_t red, green, blue;
};

// Behind the verdict fields: green for "BRAVO", red for "FAUX", orange for
// "Anagramme", amber for the other near misses.
constexpr QuizRgb kRightRgb{0, 255, 0};
constexpr QuizRgb kWrongRgb{255, 0, 0};
constexpr QuizRgb kAnagramRgb{255, 100, 0};
constexpr QuizRgb kNearRgb{255, 203, 38};
// Behind the questions of the text list: light yellow.
constexpr QuizRgb kQuestionTextRgb{255, 255, 192};
// The header panel, and its link.
constexpr QuizRgb kPanelRgb{128, 128, 255};
constexpr QuizRgb kLinkRgb{50, 50, 255};

#endif
