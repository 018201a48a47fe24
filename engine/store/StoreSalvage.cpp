#include "engine/store/StoreSalvage.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/WholeFile.h"
#include "engine/store/DataFolder.h"

// The layout read here is SQLite's documented file format: a 100-byte header on page 1, b-tree
// pages (a table leaf is type 13: cell pointers, each cell a payload size, a rowid and a record),
// overflow chains for long payloads, a freelist of trunk and leaf pages, and the -wal: a 32-byte
// header and frames of a 24-byte header and one page, valid while their salts and running
// checksum match, counted up to the last commit frame.

namespace engine::store {

namespace {

constexpr size_t k_maxBytes = size_t(k_maxFileBytes);  // a settings file is a few pages long
constexpr unsigned k_walMagic = 0x377f0682;

uint32_t Be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
unsigned Be16(const unsigned char* p) { return unsigned(p[0]) << 8 | p[1]; }
void PutBe32(unsigned char* p, uint32_t v) {
  p[0] = v >> 24;
  p[1] = v >> 16;
  p[2] = v >> 8;
  p[3] = v;
}

bool ValidPageSize(unsigned size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The whole file, when it is a plain file (never a pipe or a device, which could block or never
// end) within the size the store reads at all; empty otherwise.
void ReadAll(const std::string& path, std::string& out) {
  std::string why;
  if (!ReadWholeFile(path, k_maxBytes, k_fileKind, out, why)) out.clear();
}

// Reads a varint at p (at most 9 bytes, not past end); false when cut off.
bool Varint(const unsigned char*& p, const unsigned char* end, uint64_t& v) {
  v = 0;
  for (int i = 0; i < 9; ++i) {
    if (p >= end) return false;
    unsigned char c = *p++;
    if (i == 8) {
      v = v << 8 | c;
      return true;
    }
    v = v << 7 | (c & 0x7f);
    if (!(c & 0x80)) return true;
  }
  return true;
}

void WalSum(const unsigned char* d, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t x0 = bigEndian ? Be32(d + i) : Le32(d + i);
    uint32_t x1 = bigEndian ? Be32(d + i + 4) : Le32(d + i + 4);
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

// The file as SQLite sees it: its pages with the -wal's committed frames laid over them. A file
// cut inside a page keeps that page as far as it goes: `partialPage` is its number (0 for none)
// and only its first `partialKnown` bytes are real, the rest zeros.
struct Image {
  std::string bytes;
  unsigned pageSize = 0;  // 0: not known yet
  size_t partialPage = 0;
  unsigned partialKnown = 0;
  size_t Pages() const { return pageSize ? bytes.size() / pageSize : 0; }
  const unsigned char* Page(size_t number) const {  // 1-based
    return reinterpret_cast<const unsigned char*>(bytes.data()) + (number - 1) * pageSize;
  }
  // How many bytes of the page are real.
  unsigned Known(size_t number) const { return number == partialPage ? partialKnown : pageSize; }
  // The pages that hold only real bytes, from the first: those SQL may read.
  size_t WholePages() const { return partialPage ? std::min(Pages(), partialPage - 1) : Pages(); }
};

// Builds the image's pages from the file's bytes; the rest of a page cut short is zeros.
void SetFilePages(const std::string& file, unsigned pageSize, Image& image) {
  image.pageSize = pageSize;
  image.bytes = file.substr(0, file.size() / pageSize * pageSize);
  image.partialPage = 0;
  if (size_t rest = file.size() % pageSize) {
    image.partialPage = image.Pages() + 1;
    image.partialKnown = unsigned(rest);
    image.bytes.append(file, file.size() - rest, rest);
    image.bytes.resize(image.bytes.size() + pageSize - rest, '\0');
  }
}

// A -wal's committed frames: what a reader would lay over the file.
struct Wal {
  bool valid = false;  // a -wal header whose checksum holds, with at least one commit
  unsigned pageSize = 0;
  uint32_t committedPages = 0;
  std::map<uint32_t, size_t> committed;  // page number -> offset of its data
};

Wal ReadWal(const std::string& wal) {
  Wal out;
  if (wal.size() < 32) return out;
  auto* w = reinterpret_cast<const unsigned char*>(wal.data());
  uint32_t magic = Be32(w);
  if ((magic & ~1u) != k_walMagic) return out;
  bool bigEndian = magic & 1;
  unsigned pageSize = Be32(w + 8);
  if (!ValidPageSize(pageSize)) return out;
  uint32_t s0 = 0, s1 = 0;
  WalSum(w, 24, bigEndian, s0, s1);
  if (s0 != Be32(w + 24) || s1 != Be32(w + 28)) return out;
  uint32_t salt1 = Be32(w + 16), salt2 = Be32(w + 20);

  std::map<uint32_t, size_t> pending;
  for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
    const unsigned char* frame = w + at;
    if (Be32(frame + 8) != salt1 || Be32(frame + 12) != salt2) break;
    WalSum(frame, 8, bigEndian, s0, s1);
    WalSum(frame + 24, pageSize, bigEndian, s0, s1);
    if (s0 != Be32(frame + 16) || s1 != Be32(frame + 20)) break;
    uint32_t page = Be32(frame);
    if (page == 0) break;
    pending[page] = at + 24;
    if (uint32_t size = Be32(frame + 4)) {
      for (auto& [p, off] : pending) out.committed[p] = off;
      pending.clear();
      out.committedPages = size;
    }
  }
  out.pageSize = pageSize;
  out.valid = !out.committed.empty() && size_t(out.committedPages) * pageSize <= k_maxBytes;
  return out;
}

// Lays the -wal's committed pages over the image (of the -wal's page size).
void LayWalOver(const std::string& bytes, const Wal& wal, Image& image) {
  const unsigned ps = image.pageSize;
  image.bytes.resize(size_t(wal.committedPages) * ps);
  if (image.partialPage > wal.committedPages) image.partialPage = 0;  // cut off by the -wal
  for (auto& [page, off] : wal.committed) {
    if (page > wal.committedPages) continue;
    image.bytes.replace((page - 1) * size_t(ps), ps, bytes, off, ps);
    if (page == image.partialPage) image.partialPage = 0;  // whole again
  }
}

// One cell's record decoded; false when it is not a settings row (key text, then a value).
bool DecodeRecord(const std::string& payload, std::string& key, StoredValue& value) {
  auto* p = reinterpret_cast<const unsigned char*>(payload.data());
  const unsigned char* end = p + payload.size();
  const unsigned char* h = p;
  uint64_t headerSize;
  if (!Varint(h, end, headerSize) || headerSize > payload.size() || headerSize < 2) return false;
  std::vector<uint64_t> types;
  while (h < p + headerSize) {
    uint64_t t;
    if (!Varint(h, p + headerSize, t)) return false;
    types.push_back(t);
  }
  if (types.size() < 2 || types.size() > 3) return false;  // ours, or ours with a column more
  const unsigned char* body = p + headerSize;
  auto sizeOf = [](uint64_t t) -> uint64_t {
    static const uint64_t fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (t < 10) return fixed[t];
    if (t < 12) return UINT64_MAX;
    return (t - 12) / 2;
  };
  uint64_t at = 0;
  for (size_t i = 0; i < 2; ++i) {
    uint64_t t = types[i], size = sizeOf(t);
    if (size == UINT64_MAX || at + size > uint64_t(end - body)) return false;
    const unsigned char* v = body + at;
    at += size;
    if (i == 0) {
      if (t < 13 || !(t & 1)) return false;
      key.assign(reinterpret_cast<const char*>(v), size);
      continue;
    }
    if (t >= 13 && (t & 1)) {
      value = std::string(reinterpret_cast<const char*>(v), size);
    } else if ((t >= 1 && t <= 6) || t == 8 || t == 9) {
      int64_t n = t == 8 ? 0 : 1;
      if (t <= 6) {
        n = v[0] & 0x80 ? -1 : 0;
        for (uint64_t b = 0; b < size; ++b) n = int64_t(uint64_t(n) << 8 | v[b]);
      }
      if (n < INT_MIN || n > INT_MAX) return false;
      value = int(n);
    } else if (t == 7) {
      uint64_t bits = 0;
      for (int b = 0; b < 8; ++b) bits = bits << 8 | v[b];
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return ToStoredValue(SQLITE_FLOAT, 0, d, nullptr, 0, value);
    } else {
      return false;
    }
  }
  return true;
}

// Every settings row in the image's table leaf pages (free pages skipped), in page order.
std::vector<std::pair<std::string, StoredValue>> ScanPages(const Image& image) {
  std::vector<std::pair<std::string, StoredValue>> rows;
  const size_t pages = image.Pages();
  if (pages == 0) return rows;
  const unsigned ps = image.pageSize;
  const unsigned char* first = image.Page(1);
  unsigned reserved = image.bytes.size() >= 100 ? first[20] : 0;
  const unsigned usable = ps - reserved >= 480 ? ps - reserved : ps;

  std::set<size_t> freePages;
  if (image.bytes.size() >= 100) {
    size_t trunk = Be32(first + 32);
    for (size_t steps = 0; trunk >= 1 && trunk <= pages && steps < pages; ++steps) {
      if (!freePages.insert(trunk).second) break;
      const unsigned char* t = image.Page(trunk);
      size_t leaves = Be32(t + 4);
      if (leaves > usable / 4 - 2) break;
      for (size_t i = 0; i < leaves; ++i) freePages.insert(Be32(t + 8 + 4 * i));
      trunk = Be32(t);
    }
  }

  for (size_t number = 1; number <= pages; ++number) {
    if (freePages.count(number)) continue;
    const unsigned char* page = image.Page(number);
    // A page cut short gives the cells that lie wholly in what is left of it.
    const unsigned known = std::min(usable, image.Known(number));
    const unsigned char* header = page + (number == 1 ? 100 : 0);
    if (unsigned(header - page) + 8 > known || header[0] != 13) continue;
    unsigned cells = Be16(header + 3);
    unsigned pointersEnd = unsigned(header - page) + 8 + 2 * cells;
    if (pointersEnd > usable) continue;
    for (unsigned c = 0; c < cells; ++c) {
      if (unsigned(header - page) + 8 + 2 * c + 2 > known) break;
      unsigned offset = Be16(header + 8 + 2 * c);
      if (offset < pointersEnd || offset >= known) continue;
      const unsigned char* cell = page + offset;
      const unsigned char* end = page + known;
      uint64_t payloadSize, rowid;
      if (!Varint(cell, end, payloadSize) || !Varint(cell, end, rowid)) continue;
      if (payloadSize > k_maxBytes) continue;
      // How much of the payload is on this page; the rest follows in an overflow chain.
      const uint64_t x = usable - 35, m = (uint64_t(usable) - 12) * 32 / 255 - 23;
      uint64_t local = payloadSize;
      if (payloadSize > x) {
        uint64_t k = m + (payloadSize - m) % (usable - 4);
        local = k <= x ? k : m;
      }
      if (cell + local + (local < payloadSize ? 4 : 0) > end) continue;
      std::string payload(reinterpret_cast<const char*>(cell), local);
      bool whole = true;
      if (local < payloadSize) {
        size_t next = Be32(cell + local);
        std::set<size_t> seen;
        while (payload.size() < payloadSize) {
          if (next < 1 || next > pages || !seen.insert(next).second) {
            whole = false;
            break;
          }
          const unsigned char* over = image.Page(next);
          size_t take = std::min<uint64_t>(payloadSize - payload.size(), usable - 4);
          if (4 + take > image.Known(next)) {
            whole = false;
            break;
          }
          payload.append(reinterpret_cast<const char*>(over + 4), take);
          next = Be32(over);
        }
      }
      std::string key;
      StoredValue value;
      if (whole && DecodeRecord(payload, key, value)) rows.emplace_back(std::move(key), value);
    }
  }
  return rows;
}

// The page size a file with a broken header was written with: the one whose pages give the most
// settings rows.
unsigned GuessPageSize(const std::string& file) {
  unsigned best = 4096;
  size_t bestRows = 0;
  const std::string start = file.substr(0, size_t(16) << 20);
  for (unsigned size = 512; size <= 65536; size *= 2) {
    Image image;
    image.pageSize = size;
    image.bytes = start.substr(0, start.size() / size * size);
    size_t rows = ScanPages(image).size();
    if (rows > bestRows) {
      best = size;
      bestRows = rows;
    }
  }
  return best;
}

// Mends page 1's header in the copy, so SQLite reads the rest: the magic text, the page size,
// the rollback journal (an in-memory database has no -wal), the fixed payload fractions and a
// page count that matches the copy.
void MendHeader(Image& image) {
  if (image.bytes.size() < 100) return;
  auto* h = reinterpret_cast<unsigned char*>(image.bytes.data());
  std::memcpy(h, "SQLite format 3", 16);
  h[16] = image.pageSize == 65536 ? 0 : image.pageSize >> 8;
  h[17] = image.pageSize == 65536 ? 1 : image.pageSize & 0xff;
  h[18] = h[19] = 1;
  h[21] = 64;
  h[22] = h[23] = 32;
  if (image.pageSize - h[20] < 480) h[20] = 0;
  PutBe32(h + 28, uint32_t(image.WholePages()));
  std::memcpy(h + 92, h + 24, 4);  // the page count is valid for this change counter
}

struct SqlRead {
  bool schemaRead = false;
  bool hasTable = false;
  bool complete = false;
  std::vector<std::pair<std::string, StoredValue>> rows;
};

// Reads the settings table through SQL from the image's whole pages (never from a page cut
// short, whose zeros SQL would take for data).
SqlRead ReadThroughSql(const Image& image) {
  SqlRead out;
  if (image.WholePages() == 0) return out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  size_t size = image.WholePages() * size_t(image.pageSize);
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(size));
  if (!copy) {
    sqlite3_close(db);
    return out;
  }
  std::memcpy(copy, image.bytes.data(), size);
  if (sqlite3_deserialize(db, "main", copy, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  auto query = [&](const char* sql, auto&& row) -> bool {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
  };
  int objects = 0;
  out.schemaRead = query(
      "SELECT count(*), coalesce(sum(type = 'table' AND name = 'settings'), 0) FROM sqlite_master",
      [&](sqlite3_stmt* s) {
        objects = sqlite3_column_int(s, 0);
        out.hasTable = sqlite3_column_int(s, 1) > 0;
      });
  if (out.schemaRead && objects == 0) out.schemaRead = false;  // a blank page 1: read the pages
  bool key = false, value = false;
  if (out.hasTable)
    query("SELECT lower(name) FROM pragma_table_info('settings')", [&](sqlite3_stmt* s) {
      auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string_view name = n ? n : "";
      key = key || name == "key";
      value = value || name == "value";
    });
  if (!key || !value) out.hasTable = false;  // a table of that name but of another shape
  if (out.hasTable)
    out.complete = query("SELECT key, value FROM settings", [&](sqlite3_stmt* s) {
      if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
      StoredValue v;
      if (!ColumnToStoredValue(s, 1, v)) return;
      auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      out.rows.emplace_back(std::string(k, sqlite3_column_bytes(s, 0)), std::move(v));
    });
  sqlite3_close(db);
  return out;
}

}  // namespace

bool ToStoredValue(int sqliteType, long long integer, double real, const char* text, int bytes,
                   StoredValue& out) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      if (integer < INT_MIN || integer > INT_MAX) return false;
      out = int(integer);
      return true;
    case SQLITE_FLOAT:
      if (!std::isfinite(real) || real != std::floor(real) || real < INT_MIN || real > INT_MAX)
        return false;
      out = int(real);
      return true;
    case SQLITE_TEXT:
      out = std::string(text ? text : "", text ? size_t(bytes) : 0);
      return true;
    default:
      return false;
  }
}

bool ColumnToStoredValue(sqlite3_stmt* s, int column, StoredValue& out) {
  int type = sqlite3_column_type(s, column);  // before any read converts the value
  switch (type) {
    case SQLITE_INTEGER:
      return ToStoredValue(type, sqlite3_column_int64(s, column), 0, nullptr, 0, out);
    case SQLITE_FLOAT:
      return ToStoredValue(type, 0, sqlite3_column_double(s, column), nullptr, 0, out);
    case SQLITE_TEXT:
      return ToStoredValue(type, 0, 0,
                           reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           sqlite3_column_bytes(s, column), out);
    default:
      return false;
  }
}

namespace {

// What still reads of the file's bytes, with the -wal's commits laid over them when one is given.
Salvaged Read(const std::string& file, unsigned headerPageSize, const Wal* wal,
              const std::string& walBytes) {
  Salvaged result;
  Image image;
  const unsigned pageSize = headerPageSize ? headerPageSize
                            : wal          ? wal->pageSize  // the file's header was broken
                                           : GuessPageSize(file);
  SetFilePages(file, pageSize, image);
  if (wal) LayWalOver(walBytes, *wal, image);
  MendHeader(image);

  SqlRead sql = ReadThroughSql(image);
  for (auto& [key, value] : sql.rows) result.values.insert_or_assign(key, value);
  if (sql.schemaRead && !sql.hasTable) {
    result.foreign = true;
    return result;
  }
  result.complete = sql.complete;
  if (sql.complete) return result;
  for (auto& [key, value] : ScanPages(image)) result.values.emplace(key, value);  // SQL's first
  return result;
}

}  // namespace

Salvaged SalvageSettings(const std::string& path) {
  std::string file, walBytes;
  ReadAll(path, file);
  ReadAll(path + "-wal", walBytes);
  unsigned headerPageSize = 0;
  if (file.size() >= 100) {
    auto* h = reinterpret_cast<const unsigned char*>(file.data());
    unsigned size = Be16(h + 16);
    if (size == 1) size = 65536;
    if (ValidPageSize(size) && std::memcmp(h, "SQLite format 3", 16) == 0) headerPageSize = size;
  }
  const Wal wal = ReadWal(walBytes);
  // A -wal is not the file's when its pages are of another size than the file's header names,
  // or when laying it over a file that reads whole on its own leaves no settings file that reads
  // whole: another database's -wal put beside this one (or this file put back from a copy older
  // than its -wal). It is then left out rather than taking every value with it.
  if (wal.valid && (!headerPageSize || wal.pageSize == headerPageSize)) {
    Salvaged with = Read(file, headerPageSize, &wal, walBytes);
    if (with.complete) return with;
    Salvaged alone = Read(file, headerPageSize, nullptr, walBytes);
    if (!alone.complete || alone.foreign) return with;
    alone.walLeftOut = true;
    return alone;
  }
  Salvaged result = Read(file, headerPageSize, nullptr, walBytes);
  result.walLeftOut = wal.valid;
  return result;
}

}  // namespace engine::store
