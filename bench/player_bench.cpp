// How long the real player takes, under Wine, for what a full quiz asks of
// it at once, measured against the start-up of a one-question quiz (E) in
// the same run, so that a busy machine moves both sides alike:
//   F1 over the 192 boxes of a 96-question picture quiz with two answers;
//   ticking and clearing "Cacher" with 96 solved questions;
//   starting a 96-question picture quiz whose 96 right answers are restored
//   from the answers file, against the same start without them.
// Each figure is the median of several runs. Prints one line per ratio.
//
//   velbo_player_bench [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resources/header_ids.h"
#include "resources/page_ids.h"
#include "tests/e2e/player_harness.h"

namespace {

using namespace e2e;

// Generous: the slowest of today's steps took several seconds.
constexpr DWORD kLongMs = 120000;

const char kOneQuestion[] = "velbo-bench-one.exe";
const char kFullQuiz[] = "velbo-bench-full.exe";        // 96 questions, one answer each
const char kFullPairs[] = "velbo-bench-pairs.exe";      // 96 questions, two answers each
constexpr int kQuestions = 96;

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "velbo_player_bench: %s\n", why.c_str());
  std::exit(1);
}

// The answers file of a full quiz with every answer right, as the bench
// quizzes give them: "Reponse N" and, with two answers, "Second N".
std::string AllRight(int apq) {
  std::string file;
  for (int q = 1; q <= kQuestions; ++q) {
    file += "Reponse " + std::to_string(q) + "\r\n";
    if (apq == 2) file += "Second " + std::to_string(q) + "\r\n";
  }
  return file;
}

// A player started in a fresh folder (with an answers file when given),
// ready, its panels found.
struct Started {
  std::unique_ptr<Player> player;
  HWND main = nullptr;
  Panels panels;
  double seconds = 0;  // from the start to the player's loop
};

Started Start(const char* exe, const std::string* answers = nullptr) {
  Started s;
  s.player = std::make_unique<Player>(exe);
  if (!s.player->PrepareFolder()) Fail(s.player->error());
  if (answers != nullptr && !s.player->WriteWorkingFile(s.player->AnswersFileName(), *answers)) {
    Fail("cannot write the answers file");
  }
  const double start = Now();
  if (!s.player->Start()) Fail(s.player->error());
  s.main = s.player->WaitUntilReady(kLongMs);
  s.seconds = Now() - start;
  if (s.main == nullptr || !FindPanels(s.main, &s.panels)) Fail(std::string(exe) + " did not come up");
  return s;
}

void Close(Started* s) {
  DWORD exit_code = 1;
  if (!s->player->Close(&exit_code, kLongMs)) Fail("a player did not close");
}

double StartUp(const char* exe, const std::string* answers = nullptr) {
  Started s = Start(exe, answers);
  const double seconds = s.seconds;
  Close(&s);
  return seconds;
}

// F1 in box 1 of the pairs quiz: the key, the walk through the 192 boxes,
// until the player has handled everything the key caused.
double TryEverywhere() {
  Started s = Start(kFullPairs);
  HWND box = GetDlgItem(s.panels.page, AnswerBoxId(1));
  if (!SetText(box, "Reponse 1") || !Settle(box, kLongMs)) Fail("cannot type in box 1");
  const double start = Now();
  if (!PostKey(box, VK_F1) || !Settle(box, kLongMs)) Fail("F1 was not handled");
  const double seconds = Now() - start;
  if (WindowText(GetDlgItem(s.panels.page, VerdictId(1))) != "BRAVO") Fail("F1 graded wrongly");
  Close(&s);
  return seconds;
}

// A click on "Cacher" with every question solved, then another.
void TickAndClear(double* tick, double* clear) {
  const std::string answers = AllRight(1);
  Started s = Start(kFullQuiz, &answers);
  HWND hide = GetDlgItem(s.panels.header, kHideBoxId);
  HWND box = GetDlgItem(s.panels.page, AnswerBoxId(1));
  if (WindowText(GetDlgItem(s.panels.header, kScoreId)) != " 96 / 96") Fail("not every answer restored");
  for (double* seconds : {tick, clear}) {
    const double start = Now();
    if (!PostMessageA(hide, BM_CLICK, 0, 0) || !Settle(box, kLongMs)) Fail("Cacher was not handled");
    *seconds = Now() - start;
  }
  Close(&s);
}

struct Figures {
  std::vector<double> one, f1, tick, clear, full, restored;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string restored = AllRight(1);
  Figures f;
  StartUp(kOneQuestion);  // the first start of a run warms Wine up
  for (int run = 0; run < runs; ++run) {
    f.one.push_back(StartUp(kOneQuestion));
    f.f1.push_back(TryEverywhere());
    double tick = 0, clear = 0;
    TickAndClear(&tick, &clear);
    f.tick.push_back(tick);
    f.clear.push_back(clear);
    f.full.push_back(StartUp(kFullQuiz));
    f.restored.push_back(StartUp(kFullQuiz, &restored));
  }
  const double e = Median(f.one);
  std::printf("E, start-up of a one-question quiz: %.3f s (median of %d)\n", e, runs);
  std::printf("F1 over 192 boxes:                  %.3f s = %.2f E (goal <= 2 E)\n", Median(f.f1),
              Median(f.f1) / e);
  std::printf("ticking \"Cacher\", 96 solved:        %.3f s = %.2f E (goal <= 1.5 E)\n",
              Median(f.tick), Median(f.tick) / e);
  std::printf("clearing \"Cacher\", 96 solved:       %.3f s = %.2f E (goal <= 1.5 E)\n",
              Median(f.clear), Median(f.clear) / e);
  std::printf("96-question start, 96 restored:     %.3f s = %.2f x the start without (%.3f s) "
              "(goal <= 1.25)\n",
              Median(f.restored), Median(f.restored) / Median(f.full), Median(f.full));
  return 0;
}
