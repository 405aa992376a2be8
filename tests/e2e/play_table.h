#ifndef VELBO_TESTS_E2E_PLAY_TABLE_H
#define VELBO_TESTS_E2E_PLAY_TABLE_H

// Tables of answers typed into a player and of what it shows after each,
// kept as data (tests/data/play/NAME.tsv, copied beside the driver into
// play-data/) so that the page's browser tests play the same steps.
//
// A table is UTF-8 text, one row a line, its fields separated by tabs.
// Lines beginning with '#' are comments and empty lines are skipped; the
// first other line names the columns, and every row has as many fields. A
// field is its text as it stands (empty: the empty text), or, when it
// begins and ends with a double quote, the text between them, spaces kept.

#include <string>
#include <vector>

namespace e2e {

struct PlayTable {
  struct Row {
    int line = 0;                     // in the file, for messages
    std::vector<std::string> fields;  // in Windows-1252, as the harness compares texts
  };
  std::vector<std::string> columns;
  std::vector<Row> rows;

  // The index of the column of that name, or -1.
  int Column(const std::string& name) const;
};

// Reads play-data\NAME beside the driver. On failure returns false and
// `error` says where and why (a file that cannot be read, a row with the
// wrong number of fields, a character with no Windows-1252 byte).
bool ReadPlayTable(const std::string& name, PlayTable* table, std::string* error);

}  // namespace e2e

#endif
