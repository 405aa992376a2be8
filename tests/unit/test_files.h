#ifndef VELBO_TESTS_UNIT_TEST_FILES_H
#define VELBO_TESTS_UNIT_TEST_FILES_H

// Whole, well-formed picture and clip files for the tests of the quiz
// checks: the small ones of tests/data/complete/, and GIFs of any stated
// size made here; and a folder of its own for a test that writes files.
#include <filesystem>
#include <string>

namespace test_files {

// The path and the bytes of a file of tests/data/complete/ (picture.gif,
// baseline-444.jpg, progressive.jpg, picture.bmp, picture.png, clip.wav...).
std::string DataPath(const std::string& name);
std::string DataBytes(const std::string& name);

// A whole GIF whose screen is `width` x `height` pixels, holding a one-pixel
// image.
std::string Gif(int width, int height);

// An empty folder for the running test, `prefix` and the test's name in
// GoogleTest's temporary folder: what an earlier run left there is removed.
std::filesystem::path FreshTestFolder(const std::string& prefix);

}  // namespace test_files

#endif
