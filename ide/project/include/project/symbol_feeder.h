// Feeds the user symbol index (catalogue/symbol_index.h) with the compiler
// library's listing of each project source whose content changed: the MD5
// digest of the file is kept per path, and only a file whose digest differs
// from the kept one (or has none yet) is listed and parsed again.
//
// The project tree's symbol nodes come from the same index: the tree feeds it
// when it fills (every top-level source) and when a source is saved. UI
// thread only.
#pragma once

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class SymbolFeeder {
 public:
  // Lists and parses the file when its digest changed; true when it was
  // parsed. An unreadable file changes nothing.
  bool Feed(const wxString& path);
  // Feeds every source directly in the folder: regular files whose names end
  // in ".q" (with case), by name.
  void FeedFolderSources(const wxString& folder);
  // Forgets every digest and empties the symbol index, so that a project's
  // files are all read again and no record of another project answers.
  void ClearDigests();
  // A deleted file: its digest and its symbol record go.
  void Forget(const wxString& path);
  // A renamed file: its digest and its symbol record take the new path.
  void Move(const wxString& from, const wxString& to);
  size_t DigestCount() const { return m_digests.size(); }

 private:
  // Lower-cased path -> MD5 digest bytes of its content.
  std::map<wxString, std::string> m_digests;
};

// The one feeder of the environment.
SymbolFeeder& GetSymbolFeeder();

// The MD5 digest bytes of a file's content; false when it cannot be read.
bool FileDigest(const wxString& path, std::string& digest);
// The sources directly in the folder, as FeedFolderSources takes them.
std::vector<wxString> TopLevelSources(const wxString& folder);
