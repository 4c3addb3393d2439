#include "core/library_file.h"

#include <utility>

#include "core/text.h"

namespace talvo {

std::string LibraryFileName(std::string_view libraryName) {
  std::string name = UpperCase(libraryName);
  if (name.find('.') == std::string::npos) name += LibraryExtension;
  return name;
}

std::unique_ptr<FileReplacement> OpenLibraryForAppending(FileSystem& fs, std::string_view fileName) {
  std::string entries;
  // A library file that cannot be appended to (read-only) stays as it is.
  if (fs.FileExists(fileName) && (!fs.Append(fileName) || !fs.ReadFile(fileName, entries)))
    return nullptr;
  auto library = fs.Replace(fileName);
  if (library) library->Write(entries);
  return library;
}

bool WriteLibraryTerminator(FileWriter& library) {
  return library.WriteLine(LibraryTerminatorLine);
}

bool LibraryFileReader::Open(FileSystem& fs, std::string_view fileName) {
  Close();
  reader_ = fs.OpenText(fileName);
  if (!reader_) return false;
  hasNext_ = reader_->ReadLine(next_, LibraryLineLength);
  return true;
}

void LibraryFileReader::Close() {
  reader_.reset();
  hasNext_ = false;
  next_.clear();
}

bool LibraryFileReader::ReadLine(std::string& line) {
  if (!hasNext_) return false;
  std::swap(line, next_);
  hasNext_ = reader_->ReadLine(next_, LibraryLineLength);
  return true;
}

}  // namespace talvo
