#ifndef VELBO_WEBCORE_CORE_API_H
#define VELBO_WEBCORE_CORE_API_H

// The C interface of the core the web page runs in WebAssembly: the page
// writes bytes into memory the core gives it, calls these functions with
// pointers and sizes, and reads what they answer from the result buffer
// (velbo_result, velbo_result_size). Texts cross as UTF-8; what the core
// answers is a JSON text unless said otherwise. One quiz per instance.
//
// The page decides nothing: it draws what these say. No accepted answer
// ever crosses this interface.

#include <cstdint>

extern "C" {

// Memory for the page to write into, and to give back.
std::uint8_t* velbo_alloc(std::uint32_t size);
void velbo_free(std::uint8_t* pointer);

// The last answer of any function below, and its size in bytes.
const std::uint8_t* velbo_result();
std::uint32_t velbo_result_size();

// Opens the quiz of the package and codes blocks, as the player carries
// them. Answers the quiz for the page to draw: its texts, layout, notes,
// colours, and the load's outcome with the player's French message when it
// cannot be played. Returns the load outcome (0 when all is read).
int velbo_open(const std::uint8_t* package, std::uint32_t package_size, const std::uint8_t* codes,
               std::uint32_t codes_size);

// Grades box `box` holding `typed` (UTF-8), as Enter or leaving the box
// does: answers what changed (the verdict, the question's state, the notes,
// the score and code). Returns 1 when the verdict changed.
int velbo_check(int box, const std::uint8_t* typed, std::uint32_t typed_size);

// F1 in box `box` holding `typed`: the text tried in every box not right.
// Answers what changed in each box, then the score and code.
int velbo_try_everywhere(int box, const std::uint8_t* typed, std::uint32_t typed_size);

// The answers file for the boxes' texts, given as UTF-8 texts each ended by
// a NUL, in box order. Answers the file's bytes (not JSON).
int velbo_answers_file(const std::uint8_t* texts, std::uint32_t size);

// Reads an answers file: answers the text of each box (UTF-8) and the
// number of lines the file has.
int velbo_read_answers(const std::uint8_t* bytes, std::uint32_t size);

// Gives back an answer picture's bytes as the player reads them: the two
// halves of each byte exchanged, in place.
void velbo_unswap(std::uint8_t* bytes, std::uint32_t size);

// A name for the blocks that changes whenever they do (16 hex digits, not
// JSON), for the answers kept in the browser.
int velbo_hash(const std::uint8_t* package, std::uint32_t package_size, const std::uint8_t* codes,
               std::uint32_t codes_size);

}  // extern "C"

#endif
