#pragma once
// Finding directory entries by DOS name, case-insensitively, without reading
// a large directory again for every name that is not in it. The listing of a
// directory is kept while its modification time stays as it was; the changes
// this process makes itself are applied to the listing as they happen, so a
// run that renames thousands of files in one directory reads it once.
//
// A change by another process within the same tick of the file system's
// clock as one of ours, or while one of our replacements of a file of the
// directory is being written, may go unseen until the directory changes
// again; so may a change made while a batch of ours under the node lock lasts
// (BeginBatch). It can only hide an entry whose name differs from the one
// looked up in letter case.

#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/directory_index_names.h"

namespace talvo {

class DirectoryIndex {
 public:
  // The entry of hostDir that a DOS name refers to: the first
  // case-insensitive match in byte order; empty when there is none.
  std::string FindIgnoringCase(const std::string& hostDir, std::string_view name);

  // Brackets an operation of this process that adds or removes an entry of a
  // directory: BeforeChange tells whether the kept listing was current,
  // AfterChange brings it up to date (or drops it).
  struct Change {
    std::string dir;
    bool wasCurrent = false;
    unsigned long listing = 0;  // the serial of the listing a lasting change holds open
  };

  // The directory of the path. A lasting change (a replacement: its
  // temporary file now, the rename later) keeps the listing current while it
  // lasts, lookups in between included.
  Change BeforeChange(const std::string& hostPath, bool lasting = false);
  void AfterChange(const Change& change, std::string_view added, std::string_view removed);

  // Brackets one operation of this process that maps its paths and then
  // changes a directory: a listing that a lookup of the mapping has just
  // found current is taken as current by the operation's BeforeChange,
  // without asking the host again. Nothing is carried from one operation to
  // the next.
  void BeginOperation() {
    confirmed_ = {};
    operating_ = true;
  }
  void EndOperation() {
    confirmed_ = {};
    operating_ = false;
  }

  // Brackets a bounded batch of changes this process makes under one hold
  // of the node lock: a listing found current at the first look of the
  // batch is taken as current, with the batch's own changes applied, until
  // the batch ends, without asking the host again; the end takes the
  // directory's time as the batch left it. Batches nest.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // A whole listing of a directory that another reader (a wildcard search)
  // makes, offered to the index so that the directory need not be read
  // again: Wants looks at the directory before the reading (false when a
  // current listing is kept already), Keep after it, keeping the names when
  // the directory did not change meanwhile.
  // Within a batch the looks at single paths are remembered as well, until
  // this process changes an entry of that name: Remembered tells what the
  // last look at hostPath found (false when there is none to tell).
  // With kindOnly, info holds only the kind of entry the listing told.
  bool Remembered(const std::string& hostPath, bool& found, struct stat& info,
                  bool& kindOnly) const;
  void Remember(const std::string& hostPath, bool found, const struct stat& info,
                bool kindOnly = false);

  // Within a batch, whether the listing of the path's directory, found
  // current in the batch, holds its name exactly, and whether the host told
  // it is a regular file when the directory was read: false when there is
  // no such listing to tell.
  bool ListedInBatch(const std::string& hostPath, bool& listed, bool& regular);

  class Offer;
  bool Wants(const std::string& dir, struct stat& before);
  void Keep(const std::string& dir, const struct stat& before, Offer&& offer);

  void Forget() {
    listings_.clear();
    confirmed_ = {};
    batchDirs_.clear();
    batchUnlisted_.clear();
    looks_.clear();
  }
  // How many times a directory was read, for tests.
  int Scans() const { return scans_; }

 private:
  struct Listing {
    timespec modified{};
    unsigned long serial = 0;
    int lastingChanges = 0;  // begun and not ended
    DirectoryIndexNames byUpperName;
    void Add(std::string_view name, unsigned char type = 0);
    void Remove(std::string_view name);
  };
  // A directory is known by its device and inode, so that "." and the full
  // path of the same directory share one listing.
  using DirectoryKey = std::pair<dev_t, ino_t>;
  Listing* Current(const std::string& dir);
  // The listing of dir as found current within the operation, if still so.
  Listing* Confirmed(const std::string& dir);
  Listing* Scan(const std::string& dir);

  std::map<DirectoryKey, Listing> listings_;
  int scans_ = 0;
  unsigned long serials_ = 0;
  Listing scratch_;  // a listing read while the directory changed: used once
  struct Confirmation {
    std::string dir;
    DirectoryKey key{};
    unsigned long serial = 0;
    timespec modified{};
  };
  bool operating_ = false;
  Confirmation confirmed_;  // serial 0: none
  // The listing of a directory as found current within the batch.
  Listing* InBatch(std::string_view dir);
  int batchDepth_ = 0;
  std::map<std::string, DirectoryKey, std::less<>> batchDirs_;
  std::set<std::string, std::less<>> batchUnlisted_;
  struct Look {
    std::string path;
    bool found = false;
    bool kindOnly = false;
    struct stat info {};
  };
  // By the entry's name, so that a change of a name forgets every path
  // that ends in it.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_multimap<std::string, Look, NameHash, std::equal_to<>> looks_;
  void ForgetLooks(std::string_view name);

 public:
  class Offer {
   public:
    void Add(std::string_view name, unsigned char type) {
      if (name != "." && name != "..") listing_.Add(name, type);
    }

   private:
    friend class DirectoryIndex;
    Listing listing_;
  };
};

// The index that the host file system uses.
DirectoryIndex& HostDirectoryIndex();

// Directory part of a host path ("." when it has none).
std::string HostDirectoryOf(const std::string& hostPath);
std::string HostBaseNameOf(const std::string& hostPath);

}  // namespace talvo
