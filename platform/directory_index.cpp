#include "platform/directory_index.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace talvo {

namespace {

// The last component of a host path, as a view of it.
std::string_view NameOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? std::string_view(hostPath)
                                    : std::string_view(hostPath).substr(slash + 1);
}

// The directory part of a host path as HostDirectoryOf gives it, as a view.
std::string_view DirectoryViewOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return std::string_view(hostPath).substr(0, slash);
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool StatDirectory(const std::string& dir, struct stat& info) {
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string HostDirectoryOf(const std::string& hostPath) {
  return std::string(DirectoryViewOf(hostPath));
}

std::string HostBaseNameOf(const std::string& hostPath) { return std::string(NameOf(hostPath)); }

void DirectoryIndex::Listing::Add(std::string_view name, unsigned char type) {
  bool inserted = false;
  DirectoryIndexNames::Entry* entry = &byUpperName.FindOrInsert(name, inserted);
  if (inserted) {
    if (entry->upper != name) entry->variants.emplace_back(name);
    else entry->type = type;
    return;
  }
  std::vector<std::string>& names = entry->variants;
  // A name listed already (a file replaced) changes nothing.
  if (names.empty() && entry->upper == name) return;
  entry->type = DT_UNKNOWN;
  if (names.empty()) names.push_back(entry->upper);
  const auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.emplace(at, name);
  if (names.size() == 1 && names.front() == entry->upper) names.clear();
}

void DirectoryIndex::Listing::Remove(std::string_view name) {
  DirectoryIndexNames::Entry* entry = byUpperName.Find(name);
  if (!entry) return;
  std::vector<std::string>& names = entry->variants;
  if (names.empty()) {
    if (entry->upper == name) byUpperName.Erase(entry);
    return;
  }
  const auto at = std::find(names.begin(), names.end(), name);
  if (at != names.end()) names.erase(at);
  if (names.empty()) byUpperName.Erase(entry);
  else if (names.size() == 1 && names.front() == entry->upper) names.clear();
}

DirectoryIndex::Listing* DirectoryIndex::InBatch(std::string_view dir) {
  if (batchDepth_ == 0) return nullptr;
  const auto known = batchDirs_.find(dir);
  if (known == batchDirs_.end()) return nullptr;
  const auto it = listings_.find(known->second);
  if (it != listings_.end()) return &it->second;
  batchDirs_.erase(known);
  return nullptr;
}

void DirectoryIndex::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // The directory's time now includes the batch's own changes.
  for (const auto& [dir, key] : batchDirs_) {
    const auto it = listings_.find(key);
    if (it == listings_.end()) continue;
    struct stat info;
    if (StatDirectory(dir, info) && info.st_dev == key.first && info.st_ino == key.second)
      it->second.modified = info.st_mtim;
    else
      listings_.erase(it);
  }
  batchDirs_.clear();
  batchUnlisted_.clear();
  looks_.clear();
}

DirectoryIndex::Listing* DirectoryIndex::Current(const std::string& dir) {
  if (Listing* trusted = InBatch(dir)) {
    if (operating_) confirmed_ = {dir, batchDirs_[dir], trusted->serial, trusted->modified};
    return trusted;
  }
  struct stat info;
  if (!StatDirectory(dir, info)) return nullptr;
  const auto it = listings_.find({info.st_dev, info.st_ino});
  if (it == listings_.end()) return nullptr;
  if (!SameTime(info.st_mtim, it->second.modified)) {
    // While a replacement of ours lasts, the directory's time is its.
    if (it->second.lastingChanges == 0) {
      listings_.erase(it);
      return nullptr;
    }
    it->second.modified = info.st_mtim;
  }
  if (operating_) confirmed_ = {dir, it->first, it->second.serial, it->second.modified};
  if (batchDepth_ > 0) batchDirs_[dir] = it->first;
  return &it->second;
}

DirectoryIndex::Listing* DirectoryIndex::Confirmed(const std::string& dir) {
  if (!operating_ || confirmed_.serial == 0 || confirmed_.dir != dir) return nullptr;
  const auto it = listings_.find(confirmed_.key);
  if (it == listings_.end() || it->second.serial != confirmed_.serial ||
      !SameTime(it->second.modified, confirmed_.modified))
    return nullptr;
  return &it->second;
}

DirectoryIndex::Listing* DirectoryIndex::Scan(const std::string& dir) {
  struct stat before;
  if (!StatDirectory(dir, before)) return nullptr;
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(dir.c_str()), ::closedir);
  if (!handle) return nullptr;
  ++scans_;
  confirmed_ = {};
  Listing listing;
  while (const dirent* entry = ::readdir(handle.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing.Add(name, entry->d_type);
  }
  struct stat after;
  const DirectoryKey key{before.st_dev, before.st_ino};
  // A directory that changed while it was read is not kept.
  if (!StatDirectory(dir, after) || !SameTime(before.st_mtim, after.st_mtim) ||
      after.st_ino != before.st_ino) {
    listings_.erase(key);
    scratch_ = std::move(listing);
    return &scratch_;
  }
  listing.modified = after.st_mtim;
  listing.serial = ++serials_;
  if (operating_) confirmed_ = {dir, key, listing.serial, listing.modified};
  if (batchDepth_ > 0) batchDirs_[dir] = key;
  return &(listings_[key] = std::move(listing));
}

bool DirectoryIndex::Remembered(const std::string& hostPath, bool& found, struct stat& info,
                                bool& kindOnly) const {
  if (batchDepth_ == 0 || looks_.empty()) return false;
  const auto [first, last] = looks_.equal_range(NameOf(hostPath));
  for (auto it = first; it != last; ++it) {
    const Look& look = it->second;
    if (look.path != hostPath) continue;
    found = look.found;
    info = look.info;
    kindOnly = look.kindOnly;
    return true;
  }
  return false;
}

void DirectoryIndex::Remember(const std::string& hostPath, bool found, const struct stat& info,
                              bool kindOnly) {
  if (batchDepth_ == 0) return;
  const std::string_view name = NameOf(hostPath);
  const auto [first, last] = looks_.equal_range(name);
  for (auto it = first; it != last; ++it) {
    Look& look = it->second;
    if (look.path != hostPath) continue;
    look.found = found;
    look.kindOnly = kindOnly;
    look.info = info;
    return;
  }
  looks_.emplace(std::string(name), Look{hostPath, found, kindOnly, info});
}

bool DirectoryIndex::ListedInBatch(const std::string& hostPath, bool& listed, bool& regular) {
  if (batchDepth_ == 0) return false;
  const std::string_view name = NameOf(hostPath);
  if (name.empty() || name == "." || name == "..") return false;
  const std::string_view dir = DirectoryViewOf(hostPath);
  const Listing* listing = InBatch(dir);
  if (!listing) {
    // Looked at once in the batch: a directory without a current listing
    // is not asked about again.
    if (batchUnlisted_.count(dir)) return false;
    const std::string dirPath(dir);
    listing = Current(dirPath);
    if (!listing) {
      batchUnlisted_.insert(dirPath);
      return false;
    }
  }
  const DirectoryIndexNames::Entry* entry = listing->byUpperName.Find(name);
  if (!entry) {
    listed = regular = false;
    return true;
  }
  const std::vector<std::string>& variants = entry->variants;
  listed = variants.empty() ? entry->upper == name
                            : std::binary_search(variants.begin(), variants.end(), name);
  regular = listed && variants.empty() && entry->type == DT_REG;
  return true;
}

void DirectoryIndex::ForgetLooks(std::string_view name) {
  if (name.empty() || looks_.empty()) return;
  const auto [first, last] = looks_.equal_range(name);
  looks_.erase(first, last);
}

bool DirectoryIndex::Wants(const std::string& dir, struct stat& before) {
  if (InBatch(dir) || !StatDirectory(dir, before)) return false;
  const auto it = listings_.find({before.st_dev, before.st_ino});
  return it == listings_.end() || !SameTime(it->second.modified, before.st_mtim);
}

void DirectoryIndex::Keep(const std::string& dir, const struct stat& before, Offer&& offer) {
  struct stat after;
  if (!StatDirectory(dir, after) || !SameTime(before.st_mtim, after.st_mtim) ||
      after.st_ino != before.st_ino || after.st_dev != before.st_dev)
    return;
  ++scans_;
  confirmed_ = {};
  const DirectoryKey key{after.st_dev, after.st_ino};
  Listing& listing = listings_[key] = std::move(offer.listing_);
  listing.modified = after.st_mtim;
  listing.serial = ++serials_;
  if (batchDepth_ > 0) batchDirs_[dir] = key;
}

std::string DirectoryIndex::FindIgnoringCase(const std::string& hostDir, std::string_view name) {
  Listing* listing = Current(hostDir);
  if (!listing) listing = Scan(hostDir);
  if (!listing) return {};
  const DirectoryIndexNames::Entry* entry = listing->byUpperName.Find(name);
  if (!entry) return {};
  return entry->variants.empty() ? entry->upper : entry->variants.front();
}

DirectoryIndex::Change DirectoryIndex::BeforeChange(const std::string& hostPath, bool lasting) {
  Change change;
  change.dir = HostDirectoryOf(hostPath);
  Listing* listing = Confirmed(change.dir);
  if (!listing) listing = Current(change.dir);
  change.wasCurrent = listing != nullptr;
  if (listing && lasting) {
    ++listing->lastingChanges;
    change.listing = listing->serial;
  }
  return change;
}

void DirectoryIndex::AfterChange(const Change& change, std::string_view added,
                                 std::string_view removed) {
  confirmed_ = {};
  ForgetLooks(added);
  ForgetLooks(removed);
  // A change not looked at before may have been any: nothing looked at is
  // trusted after it.
  if (!change.wasCurrent) looks_.clear();
  // Within a batch the directory's time is taken when the batch ends.
  Listing* trusted = InBatch(change.dir);
  struct stat info;
  std::map<DirectoryKey, Listing>::iterator it;
  if (trusted) {
    it = listings_.find(batchDirs_[change.dir]);
  } else {
    if (!StatDirectory(change.dir, info)) return;
    it = listings_.find({info.st_dev, info.st_ino});
    if (it == listings_.end()) return;
  }
  if (!change.wasCurrent) {
    listings_.erase(it);
    batchDirs_.erase(change.dir);
    return;
  }
  Listing& listing = it->second;
  if (change.listing != 0 && change.listing == listing.serial && listing.lastingChanges > 0)
    --listing.lastingChanges;
  if (!removed.empty()) listing.Remove(removed);
  if (!added.empty()) listing.Add(added);
  if (!trusted) listing.modified = info.st_mtim;
}

DirectoryIndex& HostDirectoryIndex() {
  // Never taken apart: the listings of a directory of many thousands of
  // names would only be freed one by one as the program ends.
  static DirectoryIndex& index = *new DirectoryIndex;
  return index;
}

}  // namespace talvo
