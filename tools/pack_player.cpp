/*
 * Builds the resources that carry a quiz inside a player executable and puts them into a copy of
 * one. BuildQuizResources fills slot 0 with the package block and slot 1 with the codes block,
 * then appends pictures or clips in question order through AddPicture. AddPicture reads each file,
 * may swap in a prepared copy, places it by role, and nibble-swaps it when placement says so.
 * PackPlayer reads the player's resources, builds the quiz ones in the language of its first
 * resource, and uses MergeQuizResources to drop any old quiz before rewriting the executable.
 */
#include "tools/pack_player.h"

#include <algorithm>

#include "package/quiz_content.h"
#include "picture/photo_prepare.h"
#include "resources/quiz_resources.h"
#include "tools/file_bytes.h"
#include "tools/lzw_encode.h"
#include "tools/picture_kind.h"

namespace {

// Names the quiz field for error messages; a question picture, and any role outside the listed
// cases, falls through to "picture".
const char* FieldOf(PictureRole role) {
  switch (role) {
    case PictureRole::kAnswerPicture:
      return "answer_picture";
    case PictureRole::kClip:
      return "clip";
    case PictureRole::kQuestionPicture:
      break;
  }
  return "picture";
}

// With `prepare` (null for none), a picture's bytes become those of its
// prepared copy when it needs one.
bool AddPicture(const std::string& quiz_path, int n, PictureRole role, const std::string& file,
                std::uint16_t language, const PrepareOptions* prepare,
                std::vector<PeResource>* out, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, &bytes)) {
    *error = quiz_path + ": question " + std::to_string(n) + ": " + FieldOf(role) + " " + file +
             " cannot be read";
    return false;
  }
  // Clips are never prepared; NeedsOf is told whether this is an answer picture and checks against
  // the options' limits.
  if (prepare != nullptr && role != PictureRole::kClip &&
      NeedsAny(NeedsOf(bytes.data(), bytes.size(), role == PictureRole::kAnswerPicture,
                       prepare->limits))) {
    std::vector<std::uint8_t> copy;
    std::string why;
    if (!PreparePhoto(bytes.data(), bytes.size(), *prepare, &copy, &why)) {
      *error = quiz_path + ": question " + std::to_string(n) + ": " + FieldOf(role) + " " + file +
               " cannot be prepared: " + why;
      return false;
    }
    // Only the in-memory bytes change, so PlacePicture below judges the prepared copy, not the
    // file.
    bytes = std::move(copy);
  }
  PictureResource placed;
  std::string why;
  if (!PlacePicture(role, n, file, bytes.data(), bytes.size(), &placed, &why)) {
    *error = quiz_path + ": " + why;
    return false;
  }
  // Swapping happens after placement, so PlacePicture always sees the unswapped bytes.
  if (placed.swapped) SwapNibbles(&bytes);
  PeResource resource;
  // The "RCDATA" type string maps to the numeric raw-data type; any other placed type stays a
  // named type.
  resource.type =
      placed.type == "RCDATA" ? PeId(kRawDataResourceType) : PeName(placed.type);
  resource.name = PeId(static_cast<std::uint16_t>(placed.id));
  resource.language = language;
  resource.bytes = std::move(bytes);
  out->push_back(std::move(resource));
  return true;
}

}  // namespace

bool BuildQuizResources(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
                        std::uint16_t language, std::vector<PeResource>* resources,
                        std::string* error, bool prepare_pictures) {
  // The package counts its questions in one byte, and a player reads 96.
  if (quiz.questions.empty() || quiz.questions.size() > static_cast<std::size_t>(kMaxQuestions)) {
    *error = quiz_path + ": the quiz has " + std::to_string(quiz.questions.size()) +
             " questions; a player holds 1 to 96";
    return false;
  }
  // assign discards whatever the vector held before; the two blocks must stay at indices 0 and 1,
  // because velbo-pack-blocks writes those two as blocks and only entries from index 2 on as
  // pictures.
  resources->assign(2, PeResource());
  PeResource& package = (*resources)[0];
  PeResource& codes = (*resources)[1];
  package.type = codes.type = PeName(kQuizBlockType);
  package.name = PeId(kPackageResourceId);
  codes.name = PeId(kCodesResourceId);
  package.language = codes.language = language;
  // A non-OK status from either block is reported as the quiz being too large.
  if (PackBlock(BuildPackageText(quiz), scramble, &package.bytes) != kLzwEncodeOk ||
      PackBlock(BuildCodesText(quiz), scramble, &codes.bytes) != kLzwEncodeOk) {
    *error = quiz_path + ": the quiz is too large for a player";
    return false;
  }
  // In the audio and video layouts, a question's picture field names a clip.
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  PrepareOptions options;
  options.background = {quiz.back_red, quiz.back_green, quiz.back_blue};
  const PrepareOptions* prepare = prepare_pictures ? &options : nullptr;
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    // Questions are numbered from 1, both in messages and for PlacePicture.
    const int n = static_cast<int>(i) + 1;
    const QuizSourceQuestion& q = quiz.questions[i];
    if (!q.picture.empty() &&
        !AddPicture(quiz_path, n, clips ? PictureRole::kClip : PictureRole::kQuestionPicture,
                    q.picture, language, prepare, resources, error)) {
      // On failure, the resources already appended stay in the vector.
      return false;
    }
    if (!q.answer_picture.empty() &&
        !AddPicture(quiz_path, n, PictureRole::kAnswerPicture, q.answer_picture, language,
                    prepare, resources, error)) {
      return false;
    }
  }
  return true;
}

bool PackPlayer(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
                const std::vector<std::uint8_t>& player, std::vector<std::uint8_t>* packed,
                std::string* error, bool prepare_pictures) {
  packed->clear();
  std::vector<PeResource> resources;
  PeStatus status = ReadPeResources(player.data(), player.size(), &resources);
  if (status != kPeOk) {
    *error = std::string("not a player executable: ") + PeStatusName(status);
    return false;
  }
  // A player with no resources gives the quiz language 0x0409, US English.
  const std::uint16_t language = resources.empty() ? 0x0409 : resources.front().language;
  std::vector<PeResource> added;
  if (!BuildQuizResources(quiz, quiz_path, scramble, language, &added, error, prepare_pictures)) {
    return false;
  }
  // Merging before the rewrite means a player that already holds a quiz ends up with only the new
  // one.
  MergeQuizResources(&resources, added);
  status = WritePeResources(player, resources, packed);
  if (status != kPeOk) {
    *error = std::string("cannot rewrite the player's resources: ") + PeStatusName(status);
    return false;
  }
  return true;
}

bool IsQuizResource(const PeResource& resource) {
  // Only numeric names can be quiz resources; any resource with a string name is kept.
  if (resource.name.named) return false;
  const int id = resource.name.id;
  if (resource.type == PeName(kQuizBlockType)) {
    return id == kPackageResourceId || id == kCodesResourceId;
  }
  if (resource.type == PeName(kPictureResourceType) ||
      resource.type == PeId(kRawDataResourceType)) {
    return IsQuizPictureId(id);
  }
  return false;
}

void MergeQuizResources(std::vector<PeResource>* player, const std::vector<PeResource>& quiz) {
  // remove_if keeps the player's other resources in their order, and the quiz ones go at the end
  // in the order they were built.
  player->erase(std::remove_if(player->begin(), player->end(), IsQuizResource), player->end());
  player->insert(player->end(), quiz.begin(), quiz.end());
}
