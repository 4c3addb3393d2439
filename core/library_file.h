#pragma once
// Library files: plain text files of Flash Messages one after another, each
// message followed by a terminator line. Any line that holds "[END]" ends the
// message before it; lines after the last terminator make one more message.
// Entries are only ever added at the end; a library file is rewritten only
// to add one.

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace talvo {

// The terminator line that the writers put after each entry: "[END]" and a
// form feed (the line end follows).
inline constexpr std::string_view LibraryTerminatorLine = "[END]\f";
inline constexpr std::string_view LibraryExtension = ".LIB";
inline constexpr std::string_view LibraryFilePattern = "*.LIB";
// Lines of a library file are read as texts of this length.
constexpr std::size_t LibraryLineLength = 128;

// The file name for a library name: upper-cased, with ".LIB" appended when the
// name holds no ".".
std::string LibraryFileName(std::string_view libraryName);

// Opens a library file for a new entry at its end: a new version of the file
// that holds its entries already (a missing file starts empty). Commit puts it
// in place once the entry is whole, so that neither a full disk nor a run
// broken off leaves half an entry in the library. nullptr when the file may
// not be written or cannot be read.
std::unique_ptr<FileReplacement> OpenLibraryForAppending(FileSystem& fs, std::string_view fileName);

// Writes the terminator line that closes an entry.
bool WriteLibraryTerminator(FileWriter& library);

// Reads a library file line by line and knows whether the end has been
// reached before the next read (the reader keeps one line in hand).
class LibraryFileReader {
 public:
  // Opens the file at its start; false when it cannot be opened.
  bool Open(FileSystem& fs, std::string_view fileName);
  void Close();
  bool IsOpen() const { return reader_ != nullptr; }
  // True when no line is left (or nothing is open).
  bool AtEnd() const { return !hasNext_; }
  // The next line, cut to LibraryLineLength; false at the end.
  bool ReadLine(std::string& line);

 private:
  std::unique_ptr<TextReader> reader_;
  std::string next_;
  bool hasNext_ = false;
};

}  // namespace talvo
