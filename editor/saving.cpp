#include "editor/saving.h"

#include <memory>

#include "core/outside_names.h"
#include "editor/search.h"

namespace talvo::editor {
namespace {

// Where the file name proper starts in a path text.
std::size_t NameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

bool WriteWhole(FileSystem& fs, std::string_view path, std::string_view bytes, FileMode mode) {
  std::unique_ptr<FileReplacement> file = fs.Replace(path, mode);
  return file && file->Write(bytes) && file->Commit();
}

}  // namespace

int LastLineToSave(const EditBuffer& buffer) {
  for (int line = BufferLines; line >= 1; --line)
    if (buffer.HoldsAnything(line)) return line;
  return BufferLines;
}

std::string SavedLine(const EditBuffer& buffer, int line) {
  std::string text;
  for (int c = 1; c < buffer.EndColumn(line); ++c) {
    const unsigned char byte = buffer.At(line, c);
    if (byte == HardBlank)
      text.push_back(' ');
    else if (byte >= Blank)
      text.push_back(static_cast<char>(byte));
  }
  return text;
}

std::string SavedText(const EditBuffer& buffer) {
  std::string text;
  const int last = LastLineToSave(buffer);
  for (int line = 1; line <= last; ++line) {
    text += SavedLine(buffer, line);
    text += "\r\n";
  }
  return text;
}

std::string BackupName(std::string_view fileName) {
  const std::size_t nameStart = NameStart(fileName);
  const std::size_t dot = fileName.find('.', nameStart);
  const std::string_view base = fileName.substr(0, dot);
  const std::string extension = dot == std::string_view::npos ? "" : UpperCased(fileName.substr(dot));
  return std::string(base) + (extension == ".BAK" ? ".BK~" : ".BAK");
}

bool IsPasswordFile(std::string_view fileName) { return IsProtectedName(fileName.substr(NameStart(fileName))); }

std::string WriteEditedFile(FileSystem& fs, std::string_view fileName, std::string_view text,
                            bool keepBackup, const std::string* loadedBytes) {
  const bool exists = fs.FileExists(fileName);
  if (exists && fs.IsReadOnly(fileName)) return std::string(fileName);
  const bool password = IsPasswordFile(fileName);
  if (exists && (keepBackup || loadedBytes != nullptr)) {
    std::string original;
    const std::string backup = BackupName(fileName);
    if (!fs.ReadFile(fileName, original)) return backup;
    const bool changedMeanwhile = loadedBytes != nullptr && original != *loadedBytes;
    if ((keepBackup || changedMeanwhile) &&
        !WriteWhole(fs, backup, original, password ? FileMode::OwnerOnly : FileMode::Normal))
      return backup;
  }
  // A file that exists keeps its permissions; a new password file is private.
  const FileMode mode = password && !exists ? FileMode::OwnerOnly : FileMode::Normal;
  if (!WriteWhole(fs, fileName, text, mode)) return std::string(fileName);
  return {};
}

}  // namespace talvo::editor
