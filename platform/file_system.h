#pragma once
// Files and paths. Inside the suite a path is DOS text ("C:\KIVRAN\12345.FLS",
// "KIVRAN.CFG"); only this layer turns it into a host path, at the moment a file
// is touched. Both separators work, a drive "X:" maps to $TALVO_DRIVE_X (or "/"),
// and each component is looked up case-insensitively. Text is code page 437
// bytes throughout; nothing here converts characters.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

class DirectoryFiles;  // platform/directory_files.h

// Which entries a wildcard search returns.
enum class SearchKind {
  OrdinaryFiles,  // regular files only
  AnyAttributes,  // regular files and directories
  // Regular files, by name only (size 0): a directory of thousands of files
  // is listed without a look at each entry where the host tells the kind.
  OrdinaryFileNames,
  // Regular files and directories the same way (size 0, not told whether
  // they may be run).
  AnyNames,
};

struct FoundEntry {
  std::string name;  // the entry's own name (no directory part), as on disk
  bool isDirectory = false;
  bool isHidden = false;  // name begins with "."
  bool isLink = false;    // the entry itself is a symbolic link
  bool isExecutable = false;  // a regular file that may be run (an execute bit)
  std::uint64_t size = 0;
};

struct DriveSpace {
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
};

// Reads a text file line by line. CR LF and a lone LF end a line; a Ctrl-Z byte
// ends the file.
class TextReader {
 public:
  virtual ~TextReader() = default;
  // Reads the next line as text of at most maxLength bytes; the rest of a longer
  // line is skipped. Returns false at the end of the file.
  virtual bool ReadLine(std::string& line, std::size_t maxLength = 128) = 0;
  // Reads the next line in pieces, so that a line of any length is read in
  // bounded memory: part gets at least maxPart bytes of the line (fewer only
  // where the line ends) and at most a buffer more; lineEnded tells whether
  // the line ended with this piece. Returns false at the end of the file. A
  // reader takes ReadLine and ReadLinePart in turn only between lines.
  virtual bool ReadLinePart(std::string& part, std::size_t maxPart, bool& lineEnded) {
    lineEnded = true;
    return ReadLine(part, static_cast<std::size_t>(-1));
  }
  // Reads the next line as ReadLine does, as a view that holds until the next
  // read: a reader shows it in its own buffer where it lies there whole, and
  // copies it into storage where not.
  virtual bool ReadLineView(std::string_view& line, std::string& storage,
                            std::size_t maxLength = 128) {
    if (!ReadLine(storage, maxLength)) return false;
    line = storage;
    return true;
  }
  // The bytes the next reads take, as far as they are whole lines in the
  // reader's buffer now (the last one's LF included, nothing from a Ctrl-Z
  // on): a caller may look at them ahead, all at once, and take lines from
  // them itself (LineOfBytes). Holds until the next read; empty where
  // nothing is known ahead.
  virtual std::string_view LinesAhead() const { return {}; }
  // Takes the first count bytes of LinesAhead() as read; count falls just
  // after a LF there (or is 0).
  virtual void TakeAhead(std::size_t count) { (void)count; }
};

// The line that bytes, ending with its LF at lf, give as a text of at most
// maxLength bytes: without the CR of a CR LF.
inline std::string_view LineOfBytes(std::string_view bytes, std::size_t lf, std::size_t maxLength) {
  const std::size_t count = lf > 0 && bytes[lf - 1] == '\r' ? lf - 1 : lf;
  return bytes.substr(0, count < maxLength ? count : maxLength);
}

// Whether that line is its bytes as they stand: they end with CR LF and the
// text before is within maxLength, so the line and its CR LF, written again,
// are the same bytes.
inline bool IsLineAsItStands(std::string_view bytes, std::size_t lf, std::size_t maxLength) {
  return lf > 0 && bytes[lf - 1] == '\r' && lf - 1 <= maxLength;
}

// Writes bytes to a file. WriteLine ends the line with CR LF. Every call reports
// success; once a write has failed, Failed() stays true.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual bool Write(std::string_view bytes) = 0;
  bool WriteLine(std::string_view line) { return Write(line) && Write("\r\n"); }
  virtual bool Flush() = 0;
  // Flushes and has the host put the data on disk, for a file that is to be
  // renamed over another.
  virtual bool Sync() = 0;
  // Flushes and closes; false when this or any earlier write failed.
  virtual bool Close() = 0;
  virtual bool Failed() const = 0;
};

// A new version of a file, written to a temporary file in the same directory.
// Commit flushes it to disk and renames it over the target, so that a crash
// leaves the old file or the new one, never a half. Destroying it without a
// successful Commit removes the temporary file and leaves the target untouched.
class FileReplacement : public FileWriter {
 public:
  virtual bool Commit() = 0;
  // Commit for a file that is to be new (a library slot, a new message file):
  // put in place only when nothing of the target's name exists, in one step,
  // so that a file another program made meanwhile is never replaced. False
  // when the target exists (or the file cannot be put in place).
  virtual bool CommitNew() = 0;
};

enum class FileMode {
  Normal,       // rw for everyone the umask allows
  OwnerOnly,    // 0600: files that hold passwords
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The host path for a DOS path text, with every existing component found
  // case-insensitively; components that do not exist keep the given name.
  virtual std::string HostPath(std::string_view dosPath) = 0;

  virtual bool FileExists(std::string_view path) = 0;       // a regular file
  virtual bool DirectoryExists(std::string_view path) = 0;
  // Size in bytes, or -1 when the file does not exist.
  virtual std::int64_t FileSize(std::string_view path) = 0;
  // True for a regular file that no one may write (the DOS read-only
  // attribute), whoever runs the program.
  virtual bool IsReadOnly(std::string_view path) { return false; }
  // True when users other than the owner may read the file (group or others).
  virtual bool ReadableByOthers(std::string_view path) { return false; }

  // DOS wildcard search: "DIR\*.FLO", "KIVRAN.???", "*.*". Names are returned
  // in ascending order of their upper-cased form.
  virtual std::vector<FoundEntry> Search(std::string_view pattern, SearchKind kind) = 0;

  // nullptr when the file cannot be opened.
  virtual std::unique_ptr<TextReader> OpenText(std::string_view path) = 0;
  // Whole file as bytes; false when it cannot be read.
  virtual bool ReadFile(std::string_view path, std::string& bytes) = 0;

  // Creates (or truncates) a file. nullptr when it cannot be created.
  virtual std::unique_ptr<FileWriter> Create(std::string_view path,
                                             FileMode mode = FileMode::Normal) = 0;
  // Opens an existing file for appending; nullptr when it does not exist or
  // cannot be opened.
  virtual std::unique_ptr<FileWriter> Append(std::string_view path) = 0;
  // Starts an atomic replacement of the file; nullptr when the temporary file
  // cannot be created.
  virtual std::unique_ptr<FileReplacement> Replace(std::string_view path,
                                                   FileMode mode = FileMode::Normal) = 0;

  // DOS rename: fails when the target exists, unless replaceExisting is set, in
  // which case the target is replaced in one step.
  virtual bool Rename(std::string_view from, std::string_view to,
                      bool replaceExisting = false) = 0;
  virtual bool Delete(std::string_view path) = 0;  // a file; false when missing
  // Puts on disk the names made and renamed in the directories of the paths
  // (each directory once), so that what the renames did lasts through a
  // crash. Where files have no disk under them there is nothing to do.
  virtual bool FlushDirectoriesOf(const std::vector<std::string>& paths) {
    (void)paths;
    return true;
  }
  // Brackets a bounded batch of changes made under one hold of the node
  // lock (FileBatch): what the host found of a directory at the first look
  // of the batch may be taken as current until its end, the batch's own
  // changes applied.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
  // Copies a file byte for byte through a replacement of the target.
  virtual bool CopyFile(std::string_view from, std::string_view to) = 0;
  // The files of one directory, which is looked up once: for making or
  // renaming many files in a large directory.
  virtual std::unique_ptr<DirectoryFiles> OpenDirectoryFiles(std::string_view directory);

  virtual bool MakeDirectory(std::string_view path) = 0;
  virtual bool RemoveDirectory(std::string_view path) = 0;
  virtual bool ChangeDirectory(std::string_view path) = 0;
  // The current directory as a host path.
  virtual std::string CurrentDirectory() = 0;

  // Free space and size of the drive of the current directory.
  virtual DriveSpace CurrentDriveSpace() = 0;

  // Identity, after drive mapping and case-insensitive lookup, so that texts
  // that differ ("C:/KIVRAN/", "c:\kivran\", a link to it) can be seen to
  // name one place. An empty text is the current directory.
  // True when both name one existing directory (device and inode).
  virtual bool SameDirectory(std::string_view a, std::string_view b);
  // True when both name one existing file (device and inode).
  virtual bool SameFile(std::string_view a, std::string_view b);
  // True when the entry itself is a symbolic link.
  virtual bool IsSymbolicLink(std::string_view path);
  // The host path with every symbolic link resolved. For a path whose last
  // component does not exist yet: its resolved directory and the name as
  // given. Empty when not even the directory exists.
  virtual std::string ResolvedHostPath(std::string_view path);
  // A host path as the suite writes paths: a drive "X:" whose directory
  // holds it (the deepest one), "\" between components. Without a mapping
  // that holds it, a drive that maps to "/" is used ("C:" when it does).
  virtual std::string DosPathOf(std::string_view hostPath);
};

// One batch of FileSystem::BeginBatch and EndBatch for the scope.
class FileBatch {
 public:
  explicit FileBatch(FileSystem& fs) : fs_(fs) { fs_.BeginBatch(); }
  ~FileBatch() { fs_.EndBatch(); }
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

 private:
  FileSystem& fs_;
};

// Path text helpers that need no file access.
bool EndsWithSeparator(std::string_view path);  // "\" or "/"
// True when a name matches a DOS wildcard pattern (8.3 rules, case-insensitive).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace talvo
