/*
 * Reads a tab-separated table from the play-data folder beside the driver into a PlayTable.
 * ReadPlayTable loads the whole file in binary mode and hands the text to ParsePlayTable.
 * ParsePlayTable drops a leading UTF-8 byte order mark, takes the first line that is not a comment
 * as the column names, and converts every later field to Windows-1252. Each error names the table
 * and the line it comes from.
 */
#include "play_table.h"

#include <fstream>
#include <sstream>

#include "player_harness.h"
#include "utils/text_encoding.h"

namespace e2e {
namespace {

// Splits at every tab, so "a\t\tb" gives three fields with an empty middle one, a trailing tab
// gives a trailing empty field, and a line with no tab is a single field.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string Unquote(const std::string& field) {
  // Strips one pair only, and only when both ends hold a quote; a lone '"' has size 1 and stays as
  // it is.
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    return field.substr(1, field.size() - 2);
  }
  return field;
}

bool ParsePlayTable(const std::string& name, const std::string& text, PlayTable* table,
                    std::string* error) {
  *table = PlayTable();
  std::istringstream lines(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // getline splits at LF only, so a CR LF ending leaves a CR to drop; a line holding only CR
    // then counts as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::string where = name + ":" + std::to_string(number) + ": ";
    std::vector<std::string> fields = SplitTabs(line);
    if (table->columns.empty()) {
      table->columns = fields;
      continue;
    }
    if (fields.size() != table->columns.size()) {
      *error = where + std::to_string(fields.size()) + " fields, the header names " +
               std::to_string(table->columns.size());
      return false;
    }
    PlayTable::Row row;
    row.line = number;
    for (const std::string& field : fields) {
      std::string bytes;
      std::uint32_t bad = 0;
      if (!Utf8ToWindows1252(Unquote(field), &bytes, &bad)) {
        *error = where + DescribeCodePoint(bad) + " has no Windows-1252 byte";
        return false;
      }
      row.fields.push_back(bytes);
    }
    table->rows.push_back(row);
  }
  // Reached by an empty file or one holding only comments and empty lines.
  if (table->columns.empty()) {
    *error = name + ": no header line naming the columns";
    return false;
  }
  return true;
}

}  // namespace

int PlayTable::Column(const std::string& name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool ReadPlayTable(const std::string& name, PlayTable* table, std::string* error) {
  const std::string path = DriverFolder() + "play-data\\" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePlayTable(name, text.str(), table, error);
}

}  // namespace e2e
