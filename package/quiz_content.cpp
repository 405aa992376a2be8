/*
 * Holds the default values of a quiz and its question list. InitQuizContent clears the record and
 * sets the starting values, AppendQuestion adds calloc'd nodes at the tail, LookUpQuestion walks
 * from the head, and FreeQuestions frees every node.
 */
#include "package/quiz_content.h"

#include <cstdlib>
#include <cstring>

// size must be at least 1. With size 4 and "abcdef", the loop stops at n = 3 and the field holds
// "abc".
void CopyText(char* field, int size, const char* text) {
  int n = 0;
  while (n < size - 1 && text[n] != '\0') {
    field[n] = text[n];
    ++n;
  }
  field[n] = '\0';
}

void InitQuizContent(QuizContent* content) {
  std::memset(content, 0, sizeof *content);
  content->first_question = nullptr;
  content->last_question = nullptr;
  CopyText(content->title, kTextSize, "Nom du velbo");
  CopyText(content->author, kTextSize, "Createur velbo");
  content->layout = kLayoutText;
  content->question_count = 2;
  content->answers_per_question = 1;
  content->note_kind = kNoteNone;
  content->back_red = 0x5A;
  content->back_green = 0x5F;
  content->back_blue = 0x96;
}

bool AppendQuestion(QuizContent* content, const char* answer_1, const char* answer_2,
                    const char* question) {
  // calloc zeroes the node, so note is empty, solved is 0 and next is null for the new tail.
  QuestionNode* node = static_cast<QuestionNode*>(std::calloc(1, sizeof(QuestionNode)));
  if (node == nullptr) return false;
  CopyText(node->answer_1, kTextSize, answer_1);
  CopyText(node->answer_2, kTextSize, answer_2);
  CopyText(node->question, kTextSize, question);
  node->prev = content->last_question;
  if (content->last_question != nullptr) content->last_question->next = node;
  if (content->first_question == nullptr) content->first_question = node;
  content->last_question = node;
  return true;
}

QuestionNode* LookUpQuestion(const QuizContent* content, int n) {
  QuestionNode* node = content->first_question;
  // The walk stops at the last node. With 3 nodes, n = 5 returns the third, and n <= 1 returns the
  // first.
  for (int i = 1; i < n && node != nullptr && node->next != nullptr; ++i) node = node->next;
  return node;
}

void FreeQuestions(QuizContent* content) {
  QuestionNode* node = content->first_question;
  while (node != nullptr) {
    QuestionNode* next = node->next;
    std::free(node);
    node = next;
  }
  content->first_question = nullptr;
  content->last_question = nullptr;
}
