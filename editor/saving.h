#pragma once
// What a save writes, and how it reaches the disk: the whole file replaced
// at once, keeping its permissions, with the original kept beside it first
// when the load found text that the save cannot keep.

#include <string>
#include <string_view>

#include "editor/edit_buffer.h"
#include "platform/file_system.h"

namespace talvo::editor {

// The highest line holding anything in any cell; 100 when every line is empty.
int LastLineToSave(const EditBuffer& buffer);

// A line as it is written: its text without the bytes below 32, each hard
// blank as a blank.
std::string SavedLine(const EditBuffer& buffer, int line);

// Lines 1 to LastLineToSave, each ended by CR LF.
std::string SavedText(const EditBuffer& buffer);

// The name of the copy kept of a file before it is saved over: the same name
// with the extension .BAK (.BK~ for a .BAK file itself).
std::string BackupName(std::string_view fileName);

// Files that hold passwords (and their copies), as the core names them: their
// backups are readable by the owner only, and such a file made new is too.
bool IsPasswordFile(std::string_view fileName);

// Writes the text as the whole new content of the file. An existing file is
// first copied to BackupName with keepBackup, and also when its bytes are no
// longer those it had when it was loaded (loadedBytes; another program has
// changed it meanwhile). Returns the name that could not be written (the file
// or its backup), empty when all went well; the file is then as it was.
std::string WriteEditedFile(FileSystem& fs, std::string_view fileName, std::string_view text,
                            bool keepBackup, const std::string* loadedBytes = nullptr);

}  // namespace talvo::editor
