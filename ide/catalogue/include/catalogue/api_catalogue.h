// The API catalogue: what the IDE knows of the QK library and of the Win32
// functions, read once at start-up from api.xml and then win32api.xml.
//
// For every platform ("windows", "android", "云应用", "win32") a tree of
// libraries ("dll"), namespaces and functions; each function carries its
// documentation text ("pram") and an example. The completion lists, the
// editor's tips and keyword colouring, the library pane, the Win32 API browser
// and the function description pane all read it; after start-up nothing
// changes it.
//
// Strings: every text of this model is UTF-8 in a std::string, so the model
// needs no UI toolkit. The UI layer converts at its border
// (wxString::FromUTF8 / ToStdString(wxConvUTF8), or Utf8ToWide from
// platform/text.h where a UTF-16 text is wanted). "Without regard to case"
// below folds the ASCII letters A-Z only; other characters compare exactly.
//
// Line ends: the pram and example texts end their lines in "\r\n" whatever
// the file used (the XML reader turns every line end into "\n"; the loader
// makes them "\r\n" again), because the editor's call tip stops at the first
// "\r\n".
//
// Threads: the UI thread loads and reads the catalogue; there is no lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One documented function.
struct API_FUNCTION {
  std::string name;
  // "函数原型:|<prototype>\r\n函数说明:|<description lines>\r\n调用例子:|<example>".
  // The text after the first "|" up to the first "\r\n" is the call tip.
  std::string pram;
  std::string example;
};

struct API_NAMESPACE {
  std::string name;
  std::vector<API_FUNCTION> functions;
};

struct API_DLL {
  std::string name;
  std::vector<API_NAMESPACE> namespaces;
};

struct API_PLATFORM {
  std::string name;
  std::vector<API_DLL> dlls;
};

class ApiCatalogue {
 public:
  // Every Platform element of both files in file order, api.xml's first.
  // Names are kept as found: two records may share a name, and every query
  // walks all of them in this order.
  std::vector<API_PLATFORM> platforms;

  // Visits every function of every platform whose name equals `platform`
  // (without regard to case), depth first in stored order.
  void ForEachFunction(
      std::string_view platform,
      const std::function<void(const API_DLL&, const API_NAMESPACE&, const API_FUNCTION&)>& visit) const;

  // The pram text of the first function whose platform, namespace and own name
  // equal the arguments (all without regard to case), in whatever library it
  // lies; "" when none.
  std::string FunctionText(std::string_view nameSpace, std::string_view function,
                           std::string_view platform) const;

  // The pram text of the first function of that name (without regard to case)
  // on the platform; "" when none.
  std::string PlatformText(std::string_view function, std::string_view platform) const;

  // The distinct function names of the platform (compared exactly), each
  // followed by one blank; "" when the platform has no functions.
  std::string KeywordList(std::string_view platform) const;
};

// The process-wide catalogue, constructed empty by static initialisation.
extern ApiCatalogue g_apiCatalogue;

// Returns g_apiCatalogue to its freshly constructed (empty) state.
void InitApiCatalogue();
// Frees everything g_apiCatalogue holds (process exit).
void DestroyApiCatalogue();

// Reads api.xml at the full path into g_apiCatalogue, emptying it first.
// Non-zero on success. On failure the message "未能定位到APIXML文件!" goes to
// the catalogue message sink and the catalogue stays empty.
int LoadApiCatalogue(const std::string& path);
// Reads win32api.xml and appends its platforms after those already loaded.
// Non-zero on success. On failure "未能定位到win32api.xml文件!" goes to the
// sink and the platforms already loaded stay.
int LoadWin32ApiCatalogue(const std::string& path);

// Parses the bytes of a catalogue file and, only when the whole file is sound,
// appends its platforms to `platforms`. False, with nothing appended, for
// anything that is not a well-formed XML document: a parse error (truncated or
// unclosed elements included), no root element or more than one, text outside
// the root, bytes that are not UTF-8 (or UTF-16 after a byte-order mark),
// control characters XML forbids, or a file above 64 MiB.
bool ParseApiCatalogue(std::string_view bytes, std::vector<API_PLATFORM>& platforms);

// The catalogue platform of a project platform (g_projectPlatform): 0
// "windows", 1 "android", 4 "云应用", any other value "windows".
const char* ApiPlatformName(int projectPlatform);

// The queries of the editor and the panes on g_apiCatalogue.
// GetApiFunctionText (namespace, function, platform name).
std::string GetApiFunctionText(std::string_view nameSpace, std::string_view function,
                               std::string_view platform);
// GetPlatformApiText (function) for the current project platform.
std::string GetPlatformApiText(std::string_view function, int projectPlatform);
// BuildApiKeywordList for the current project platform: the editor's keyword
// set of library function names.
std::string BuildApiKeywordList(int projectPlatform);

// Where the loaders' own failure messages go. The shell installs a handler
// that shows them in a message box; without one they are dropped. Returns the
// previous handler.
using CatalogueMessageSink = std::function<void(const std::string& textUtf8)>;
CatalogueMessageSink SetCatalogueMessageSink(CatalogueMessageSink sink);
// Hands a message of the catalogue subsystem (a loader's failure, a broken
// symbol listing) to the sink; dropped without one.
void ReportCatalogueMessage(const std::string& textUtf8);
