#include "platform/testing/faulty_file_system.h"

#include <vector>

namespace talvo {

namespace {

// Passes writes on while the budget lasts; the first refused byte fails the
// writer for good.
template <class Interface>
class BudgetWriter : public Interface {
 public:
  BudgetWriter(std::unique_ptr<Interface> inner, FaultyFileSystem& owner)
      : inner_(std::move(inner)), owner_(owner) {}

  bool Write(std::string_view bytes) override {
    if (failed_) return false;
    const std::size_t allowed = owner_.Allow(bytes.size());
    if (allowed > 0 && !inner_->Write(bytes.substr(0, allowed))) failed_ = true;
    if (allowed < bytes.size()) failed_ = true;
    return !failed_;
  }
  bool Flush() override { return !failed_ && inner_->Flush(); }
  bool Sync() override { return !failed_ && inner_->Sync(); }
  bool Close() override {
    const bool closed = inner_->Close();
    return closed && !failed_;
  }
  bool Failed() const override { return failed_ || inner_->Failed(); }

 protected:
  std::unique_ptr<Interface> inner_;
  FaultyFileSystem& owner_;
  bool failed_ = false;
};

class BudgetReplacement : public BudgetWriter<FileReplacement> {
 public:
  using BudgetWriter::BudgetWriter;
  bool Commit() override {
    if (failed_ || owner_.commitsFail()) return false;
    return inner_->Commit();
  }
  bool CommitNew() override {
    if (failed_ || owner_.commitsFail()) return false;
    return inner_->CommitNew();
  }
};

}  // namespace

std::string FaultyFileSystem::AbsolutePath(std::string_view path) {
  std::string host = inner_.HostPath(path);
  if (host.empty() || host.front() != '/') host = inner_.CurrentDirectory() + "/" + host;
  // "." and ".." taken out, so that "." covers every relative name.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < host.size()) {
    std::size_t end = host.find('/', start);
    if (end == std::string::npos) end = host.size();
    const std::string part = host.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string absolute;
  for (const std::string& part : parts) absolute += "/" + part;
  return absolute.empty() ? "/" : absolute;
}

void FaultyFileSystem::SetByteBudget(std::uint64_t bytes) {
  limited_ = true;
  budget_ = bytes;
}

void FaultyFileSystem::ClearByteBudget() { limited_ = false; }

std::size_t FaultyFileSystem::Allow(std::size_t bytes) {
  std::size_t allowed = bytes;
  if (limited_) {
    if (allowed > budget_) allowed = static_cast<std::size_t>(budget_);
    budget_ -= allowed;
  }
  written_ += allowed;
  return allowed;
}

void FaultyFileSystem::MakeNotWritable(std::string_view path) {
  notWritable_.insert(AbsolutePath(path));
}

void FaultyFileSystem::MakeWritable(std::string_view path) {
  notWritable_.erase(AbsolutePath(path));
}

bool FaultyFileSystem::Writable(std::string_view path) {
  const std::string host = AbsolutePath(path);
  for (const std::string& blocked : notWritable_) {
    if (host == blocked) return false;
    if (host.size() > blocked.size() && host.compare(0, blocked.size(), blocked) == 0 &&
        (blocked.back() == '/' || host[blocked.size()] == '/'))
      return false;
  }
  return true;
}

std::unique_ptr<FileWriter> FaultyFileSystem::Create(std::string_view path, FileMode mode) {
  if (!Writable(path)) return nullptr;
  auto inner = inner_.Create(path, mode);
  if (!inner) return nullptr;
  return std::make_unique<BudgetWriter<FileWriter>>(std::move(inner), *this);
}

std::unique_ptr<FileWriter> FaultyFileSystem::Append(std::string_view path) {
  if (!Writable(path)) return nullptr;
  auto inner = inner_.Append(path);
  if (!inner) return nullptr;
  return std::make_unique<BudgetWriter<FileWriter>>(std::move(inner), *this);
}

std::unique_ptr<FileReplacement> FaultyFileSystem::Replace(std::string_view path, FileMode mode) {
  if (!Writable(path)) return nullptr;
  auto inner = inner_.Replace(path, mode);
  if (!inner) return nullptr;
  return std::make_unique<BudgetReplacement>(std::move(inner), *this);
}

bool FaultyFileSystem::Rename(std::string_view from, std::string_view to, bool replaceExisting) {
  if (!Writable(from) || !Writable(to)) return false;
  return inner_.Rename(from, to, replaceExisting);
}

bool FaultyFileSystem::Delete(std::string_view path) {
  return Writable(path) && inner_.Delete(path);
}

bool FaultyFileSystem::CopyFile(std::string_view from, std::string_view to) {
  std::string bytes;
  if (!inner_.ReadFile(from, bytes)) return false;
  auto target = Replace(to, FileMode::Normal);
  return target && target->Write(bytes) && target->Commit();
}

bool FaultyFileSystem::MakeDirectory(std::string_view path) {
  return Writable(path) && inner_.MakeDirectory(path);
}

bool FaultyFileSystem::RemoveDirectory(std::string_view path) {
  return Writable(path) && inner_.RemoveDirectory(path);
}

}  // namespace talvo
