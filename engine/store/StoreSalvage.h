#pragma once
// Reading what still reads of a settings file that SQLite rejects (cut short, bits flipped, a
// broken header, a table of another shape) or that cannot be opened the ordinary way (a full
// disk, a read-only folder, a lock held by another program). Nothing here writes: the file and
// its -wal are read into memory as SQLite would see them (the -wal's committed frames laid over
// the file), the header is mended in that copy, and the settings rows are read first through
// SQL and then, where SQL stops at a broken page, straight from the pages' cells; a file cut
// inside a page keeps the cells that lie wholly in what is left of that page. Only plain files
// are read, each up to the store's size limit.
#include <map>
#include <string>
#include <variant>

struct sqlite3_stmt;

namespace engine::store {

using StoredValue = std::variant<int, std::string>;

struct Salvaged {
  std::map<std::string, StoredValue> values;
  // A readable database that holds no settings table of ours: another program's file, whose
  // rows are not taken for settings.
  bool foreign = false;
  // Every row was read through SQL, none was left behind at a broken page.
  bool complete = false;
  // A -wal was found but left out: it belongs to another database (its pages are of another
  // size, or the file reads whole without it and not with it).
  bool walLeftOut = false;
};

Salvaged SalvageSettings(const std::string& path);

// A value as SQLite returned it, turned into a setting: integers within the int range, integral
// reals (a column of another affinity), texts; anything else (blobs, nulls, fractions, integers
// too large) is no setting.
bool ToStoredValue(int sqliteType, long long integer, double real, const char* text, int bytes,
                   StoredValue& out);
// The same for one column of a statement's current row.
bool ColumnToStoredValue(sqlite3_stmt* statement, int column, StoredValue& out);

}  // namespace engine::store
