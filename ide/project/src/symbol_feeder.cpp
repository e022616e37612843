#include "project/symbol_feeder.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/strutil.h"
#include "catalogue/symbol_index.h"
#include "platform/text.h"
#include "platform/wxtext.h"
#include "qlib/qlib.h"

namespace fs = std::filesystem;

bool FileDigest(const wxString& path, std::string& digest) {
  std::error_code ec;
  const fs::path p = fs::u8path(qk::ToUtf8(path));
  if (!fs::is_regular_file(p, ec)) return false;
  // Read-only: the digest must not need (or take) write access.
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  CryptoPP::Weak::MD5 md5;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize n = in.gcount();
    if (n > 0) md5.Update(reinterpret_cast<const CryptoPP::byte*>(buffer), static_cast<size_t>(n));
  }
  if (in.bad()) return false;
  digest.resize(CryptoPP::Weak::MD5::DIGESTSIZE);
  md5.Final(reinterpret_cast<CryptoPP::byte*>(digest.data()));
  return true;
}

std::vector<wxString> TopLevelSources(const wxString& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path dir = fs::u8path(qk::ToUtf8(folder));
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string name = it->path().filename().u8string();
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ".q") == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<wxString> paths;
  for (const std::string& name : names) paths.push_back(qk::FromUtf8((dir / fs::u8path(name)).u8string()));
  return paths;
}

bool SymbolFeeder::Feed(const wxString& path) {
  std::string digest;
  if (!FileDigest(path, digest)) return false;
  std::string& kept = m_digests[path.Lower()];
  if (kept == digest) return false;
  kept = digest;
  const std::u16string widePath = qk::ToU16(path);
  QGetFunAndGlobalvarInfo lister(widePath.c_str());
  ParseSymbolBuffer(qk::ToUtf8(path), WideToUtf8(lister.getBuff()));
  return true;
}

void SymbolFeeder::FeedFolderSources(const wxString& folder) {
  for (const wxString& path : TopLevelSources(folder)) Feed(path);
}

void SymbolFeeder::Forget(const wxString& path) {
  m_digests.erase(path.Lower());
  const std::string key = qk::ToUtf8(path);
  for (auto it = g_symbolIndex.begin(); it != g_symbolIndex.end(); ++it)
    if (SamePath(qk::FromUtf8(it->path), path)) {
      EraseSymbolFiles(it, it + 1);
      break;
    }
  ForgetSymbolStamps(key);
}

void SymbolFeeder::Move(const wxString& from, const wxString& to) {
  auto it = m_digests.find(from.Lower());
  if (it != m_digests.end()) {
    std::string digest = std::move(it->second);
    m_digests.erase(it);
    m_digests[to.Lower()] = std::move(digest);
  }
  for (SYMBOL_FILE& file : g_symbolIndex)
    if (SamePath(qk::FromUtf8(file.path), from)) {
      file.path = qk::ToUtf8(to);
      break;
    }
}

void SymbolFeeder::ClearDigests() {
  m_digests.clear();
  ClearSymbolIndex();
}

SymbolFeeder& GetSymbolFeeder() {
  static SymbolFeeder feeder;
  return feeder;
}
