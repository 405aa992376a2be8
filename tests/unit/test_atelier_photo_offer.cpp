// Photos made ready for the player from the Atelier: which pictures of a
// quiz need a copy, the copy written beside the quiz without taking any
// file's place and named by the question, the copy on the quiz's colour made
// again when the colour changes, and the copies followed through a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "atelier/photo_offer.h"
#include "atelier/quiz_files.h"
#include "package/quiz_content.h"
#include "test_files.h"
#include "test_photos.h"
#include "tools/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using test_photos::Filled;

class PhotoOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_files::FreshTestFolder("photo_offer_");
    fs::create_directories(dir_ / "photos");
    fs::create_directories(dir_ / "quiz");
    Write("photos/grande.jpg", test_photos::Jpeg(Filled(1040, 780, {30, 120, 200})));
    Write("photos/petite.jpg", test_photos::Jpeg(Filled(200, 150, {30, 120, 200})));
    Write("photos/couchee.jpg",
          test_photos::WithSegment(test_photos::Jpeg(Filled(120, 80, {200, 40, 40})),
                                   test_photos::App1Exif(test_photos::OrientationTiff(6, false))));
    Write("photos/logo.png", test_photos::Png(Filled(60, 40, {0, 0, 0, 0})));
    Write("photos/drapeau.png", test_photos::Png(Filled(60, 40, {0, 90, 0})));
    doc_ = NewQuizDocument();
    doc_.quiz.layout = kLayoutPictures;
    doc_.quiz.note_kind = kNoteAnswerPicture;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / fs::u8path(name)).u8string(); }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    ASSERT_TRUE(WriteFileBytes(Path(name), bytes));
  }
  std::vector<std::uint8_t> Read(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    return bytes;
  }
  // Gives the quiz one question a picture (and answer picture).
  void Pictures(const std::vector<std::pair<std::string, std::string>>& files) {
    doc_.quiz.questions.clear();
    for (const auto& [picture, answer_picture] : files) {
      QuizSourceQuestion q;
      q.answer_1 = "Loire";
      q.picture = picture.empty() ? "" : Path(picture);
      q.answer_picture = answer_picture.empty() ? "" : Path(answer_picture);
      doc_.quiz.questions.push_back(q);
    }
  }

  fs::path dir_;
  QuizDocument doc_;
  std::vector<PreparedCopy> copies_;
};

TEST_F(PhotoOffer, FindsThePicturesThePlayerWouldShowBadly) {
  Pictures({{"photos/petite.jpg", "photos/drapeau.png"},
            {"photos/grande.jpg", ""},
            {"photos/couchee.jpg", "photos/petite.jpg"},
            {"photos/logo.png", "photos/nulle-part.jpg"}});
  const std::vector<NeedyPicture> found = PicturesNeedingCopies(doc_, 0, 4);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].question, 0);  // a PNG answer picture
  EXPECT_EQ(found[0].field, FileField::kAnswerPicture);
  EXPECT_TRUE(found[0].needs.convert);
  EXPECT_EQ(found[1].question, 1);
  EXPECT_TRUE(found[1].needs.reduce);
  EXPECT_EQ(found[2].question, 2);
  EXPECT_TRUE(found[2].needs.rotate);
  EXPECT_EQ(found[3].question, 3);
  EXPECT_TRUE(found[3].needs.flatten);
  // Only the questions asked about; none where the layout shows no picture,
  // no answer picture where the notes never show it.
  EXPECT_EQ(PicturesNeedingCopies(doc_, 1, 2).size(), 2u);
  doc_.quiz.note_kind = kNoteNone;
  EXPECT_EQ(PicturesNeedingCopies(doc_, 0, 4).size(), 3u);
  doc_.quiz.layout = kLayoutText;
  EXPECT_TRUE(PicturesNeedingCopies(doc_, 0, 4).empty());

  // The offer names the picture, its size and the copy it would make.
  doc_.quiz.layout = kLayoutPictures;
  const std::string offer = OfferText(PicturesNeedingCopies(doc_, 1, 1).at(0), true);
  EXPECT_NE(offer.find("grande.jpg"), std::string::npos) << offer;
  EXPECT_NE(offer.find("1040 x 780"), std::string::npos) << offer;
  EXPECT_NE(offer.find("grande-reduite.jpg"), std::string::npos) << offer;
}

TEST_F(PhotoOffer, CopiesBesideTheQuizUnderAFreeNameAndTheQuestionNamesIt) {
  Pictures({{"photos/grande.jpg", ""}, {"photos/grande.jpg", ""}});
  const std::vector<std::uint8_t> original = Read(Path("photos/grande.jpg"));
  // A file already has the copy's name: it stays as it is.
  Write("quiz/grande-reduite.jpg", {'m', 'i', 'n', 'e'});
  std::string error;
  for (const NeedyPicture& picture : PicturesNeedingCopies(doc_, 0, 2)) {
    ASSERT_TRUE(UsePreparedCopy(&doc_, picture, Path("quiz"), &copies_, &error)) << error;
  }
  EXPECT_EQ(doc_.quiz.questions[0].picture, Path("quiz/grande-reduite-2.jpg"));
  EXPECT_EQ(doc_.quiz.questions[1].picture, Path("quiz/grande-reduite-3.jpg"));
  EXPECT_TRUE(doc_.dirty);
  EXPECT_EQ(Read(Path("quiz/grande-reduite.jpg")), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(Read(Path("photos/grande.jpg")), original);
  const test_photos::Pixels copy = test_photos::Decode(Read(doc_.quiz.questions[0].picture));
  EXPECT_EQ(copy.width, 520);
  EXPECT_EQ(copy.height, 390);
  ASSERT_EQ(copies_.size(), 2u);
  EXPECT_EQ(copies_[0].original, Path("photos/grande.jpg"));
  EXPECT_TRUE(PicturesNeedingCopies(doc_, 0, 2).empty());

  // A picture that does not decode, a folder that cannot take the copy:
  // said, and nothing changes.
  Write("photos/coupee.jpg", [&] {
    std::vector<std::uint8_t> cut = original;
    cut.resize(cut.size() / 2);
    return cut;
  }());
  Pictures({{"photos/coupee.jpg", ""}, {"photos/grande.jpg", ""}});
  const QuizDocument before = doc_;
  std::vector<NeedyPicture> found = PicturesNeedingCopies(doc_, 0, 2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_FALSE(UsePreparedCopy(&doc_, found[0], Path("quiz"), &copies_, &error));
  EXPECT_NE(error.find("coupee.jpg"), std::string::npos) << error;
  EXPECT_FALSE(UsePreparedCopy(&doc_, found[1], Path("quiz/absent"), &copies_, &error));
  EXPECT_NE(error.find("grande.jpg"), std::string::npos) << error;
  EXPECT_EQ(doc_.quiz.questions[0].picture, before.quiz.questions[0].picture);
  EXPECT_EQ(doc_.quiz.questions[1].picture, before.quiz.questions[1].picture);
  EXPECT_EQ(copies_.size(), 2u);
}

TEST_F(PhotoOffer, ACopyOnTheQuizColourFollowsTheColourAndTheSave) {
  Pictures({{"photos/logo.png", ""}});
  SetColour(&doc_, 200, 0, 0);
  std::string error;
  ASSERT_TRUE(UsePreparedCopy(&doc_, PicturesNeedingCopies(doc_, 0, 1).at(0), Path("photos"), &copies_, &error))
      << error;
  const std::string copy = doc_.quiz.questions[0].picture;
  EXPECT_EQ(copy, Path("photos/logo-aplatie.jpg"));
  const auto centre = [&](const std::string& path) {
    const test_photos::Pixels pixels = test_photos::Decode(Read(path));
    const std::uint8_t* p = pixels.At(30, 20);
    return std::vector<int>{p[0], p[1], p[2]};
  };
  const auto near = [](std::vector<int> seen, std::vector<int> wanted) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(seen[i] - wanted[i]) > 6) return false;
    }
    return true;
  };
  EXPECT_TRUE(near(centre(copy), {200, 0, 0}));

  // Unchanged colour: nothing to do. A new colour: the copy is made again.
  EXPECT_TRUE(RedoFlattenedCopies(doc_.quiz, &copies_).empty());
  SetColour(&doc_, 0, 0, 200);
  EXPECT_TRUE(RedoFlattenedCopies(doc_.quiz, &copies_).empty());
  EXPECT_TRUE(near(centre(copy), {0, 0, 200}));

  // Saved elsewhere, the question names the copy in the quiz's folder, and
  // that copy follows the colour from then on.
  const QuizSource before = doc_.quiz;
  ASSERT_TRUE(SaveQuizFile(&doc_, Path("quiz/quiz.toml"), &error)) << error;
  FollowSavedPaths(before, doc_.quiz, &copies_);
  ASSERT_EQ(copies_.at(0).copy, Path("quiz/logo-aplatie.jpg"));
  SetColour(&doc_, 0, 160, 0);
  EXPECT_TRUE(RedoFlattenedCopies(doc_.quiz, &copies_).empty());
  EXPECT_TRUE(near(centre(Path("quiz/logo-aplatie.jpg")), {0, 160, 0}));
  EXPECT_TRUE(near(centre(copy), {0, 0, 200}));

  // The original gone: said, the copy kept as it was.
  fs::remove(Path("photos/logo.png"));
  SetColour(&doc_, 90, 90, 90);
  EXPECT_EQ(RedoFlattenedCopies(doc_.quiz, &copies_), std::vector<std::string>{Path("photos/logo.png")});
  EXPECT_TRUE(near(centre(Path("quiz/logo-aplatie.jpg")), {0, 160, 0}));
}

}  // namespace
