#pragma once
// Whole files that the player or a tool named.
//
// Writing (a dump, a screenshot): written, flushed and closed, each step checked, so a full disk
// or a device that takes nothing reports an error instead of leaving a cut-off file. A file left
// half written is removed.
//
// Reading (a script, a font, a recording): only a regular file is read, and only up to a limit
// stated by the caller. The file is opened without waiting (a named pipe whose writer never
// comes, a terminal or a device such as /dev/zero never blocks the game) and its type and size
// are checked on the opened file itself, so what is read is what was checked. Past the limit
// nothing is read: the error says which file, how big it is and what the limit is.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path`; on failure false, with "cannot write PATH: REASON" in `error`.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// Why `path` cannot be read as `kind` ("a script", "a font", ...), a regular file of at most
// `maxBytes`; "" when it can. Opens the file and closes it again; reads nothing.
//   "there is no file PATH"           "PATH is a folder, not a file"
//   "PATH is a named pipe, not a file" (or a device, a socket)
//   "PATH is 300 MiB; a recording is read up to 256 MiB"    "cannot read PATH: REASON"
std::string UnreadableFile(const std::string& path, uint64_t maxBytes, std::string_view kind);

// Opens `path` for reading under the same checks and hands over the descriptor (the caller
// closes it), for a caller that reads only part of the file; -1 with the reason in `error`.
int OpenFileForReading(const std::string& path, uint64_t maxBytes, std::string_view kind,
                       std::string& error);

// Reads all of `path` into `bytes` under the same checks; false with the reason in `error`.
// A file that grows past `maxBytes` while it is read is refused too.
bool ReadWholeFile(const std::string& path, uint64_t maxBytes, std::string_view kind,
                   std::string& bytes, std::string& error);

// A size for a message: "512 bytes", "64 KiB", "1.5 MiB".
std::string SizeText(uint64_t bytes);

}  // namespace engine
