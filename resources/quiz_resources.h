#ifndef VELBO_RESOURCES_QUIZ_RESOURCES_H
#define VELBO_RESOURCES_QUIZ_RESOURCES_H

// Where a player carries its quiz among its own resources: what the player
// reads and what the packing tools write must agree on every number here.
// Platform-free, so that the tools on any system use the same header.
//
//   "PATCH" 104     the package: quiz texts, questions, answers, notes, colour
//   "PATCH" 105     the reward codes
//   "IMG" 400 + q   question q's picture (JPEG, GIF or BMP) or clip
//   RCDATA 400 + q  question q's picture when it is a PNG
//   "IMG" 10400 + q question q's answer picture, stored with the two halves
//                   of every byte exchanged (every "IMG" resource above
//                   10000 is read that way)
//   RCDATA 10400 + q an answer picture that is a PNG, stored as it is

#include <cstdint>

#include "resources/resource_ids.h"

constexpr char kQuizBlockType[] = VELBO_PACKAGE_TYPE;
constexpr int kPackageResourceId = IDR_PACKAGE;
constexpr int kCodesResourceId = IDR_CODES;
static_assert(kPackageResourceId == 104 && kCodesResourceId == 105,
              "players already handed out carry their quiz in PATCH 104 and 105");

// Pictures and clips: custom type "IMG"; a PNG picture is a raw-data
// resource (RT_RCDATA, type number 10) of the same id instead.
constexpr char kPictureResourceType[] = "IMG";
constexpr std::uint16_t kRawDataResourceType = 10;

constexpr int kQuestionResourceBaseId = 400;
constexpr int kAnswerPictureBaseId = 10400;
inline int QuestionResourceId(int q) { return kQuestionResourceBaseId + q; }
inline int AnswerPictureResourceId(int q) { return kAnswerPictureBaseId + q; }

// The most questions a quiz holds; every question number q is 1 to this.
constexpr int kMaxQuizQuestions = 96;

// "IMG" resources above this id hold their file nibble-swapped.
constexpr int kSwappedIdsAbove = 10000;
inline bool IsStoredSwapped(int id) { return id > kSwappedIdsAbove; }
inline std::uint8_t SwapNibbles(std::uint8_t b) {
  return static_cast<std::uint8_t>((b << 4) | (b >> 4));
}

// True for the ids that belong to a quiz's pictures, answer pictures and
// clips, 400 itself included, so that packing a quiz into a player leaves no
// picture of an earlier quiz behind.
inline bool IsQuizPictureId(int id) {
  return (id >= kQuestionResourceBaseId && id <= kQuestionResourceBaseId + kMaxQuizQuestions) ||
         (id > kAnswerPictureBaseId && id <= kAnswerPictureBaseId + kMaxQuizQuestions);
}

#endif
