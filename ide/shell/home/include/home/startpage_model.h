// The start page's content without a window: the recent projects, the
// example projects of the install folder in six categories for Windows or
// Android, the version and the web links, and the page built from them.
//
// Outside text (paths, folder names) never becomes markup: names are escaped,
// and every clickable element is a link addressed by its element id, whose
// target (a project path, a web address) lives in the model and is looked up
// by that id when clicked.
#pragma once

#include <wx/string.h>

#include <array>
#include <vector>

struct ExampleCategory {
  const char* header;  // the tab header text
  const char* folder;  // the category folder below Examples/<platform>
  const char* prefix;  // the id prefix of its entries
};
// In list order: lists "con_idname_1" to "con_idname_6", headers "idname1" to "idname6".
extern const std::array<ExampleCategory, 6> kExampleCategories;
// Only entries 0 to 11 of a category and 0 to 3 of the recent list answer a click.
constexpr int kClickableExamples = 12;
constexpr int kClickableRecent = 4;

enum class StartPlatform { Windows, Android };

struct StartEntry {
  wxString id;    // element id
  wxString name;  // the text shown
  wxString path;  // the project file it opens
};

// A web link of the page (the maker's pages, the cloud service's).
struct StartWebLink {
  wxString id;
  wxString label;
  wxString url;
};

struct StartPageModel {
  wxString ideFolder;
  wxString version;
  StartPlatform platform = StartPlatform::Windows;
  int shownList = 0;  // 0 to 5: the category whose list the page shows
  std::vector<StartEntry> recent;
  std::array<std::vector<StartEntry>, 6> lists;
  // Which lists were read from their folders.
  std::array<bool, 6> listed{};
  std::vector<StartWebLink> links;
};

// The pictures of the page, by the names the page's markup uses; the view
// provides them under these names (file names of the install folder's images/).
extern const std::array<const char*, 6> kStartPagePictures;
// The prefix the markup puts before a picture's name ("memory:").
extern const char* const kStartPagePictureScheme;

// The display name of a recent project: after the path's last separator, up
// to the first "." after it.
wxString RecentDisplayName(const wxString& path);

// The example projects of a category folder: for each subfolder whose name
// does not begin with ".", each file whose trimmed, lower-cased name ends in
// ".qkproj", as "<subfolder>|<file name as found>", in the order the file
// system lists them. False when the folder or one of its subfolders cannot be
// listed.
bool ListExampleProjects(const wxString& folder, std::vector<wxString>& entries);

// The model for a platform: the recent projects (newest first), the examples
// below <ideFolder>/Examples/<Windows|Android>/<category>, list 1 shown. With
// `onlyShown` only list 1 is read from its folder; the others are read when
// they are first shown (ListExampleCategory), so the page comes up without
// waiting for folders it does not show.
StartPageModel MakeStartPageModel(const wxString& ideFolder, StartPlatform platform,
                                  const std::vector<wxString>& recentProjects, const wxString& version,
                                  std::vector<StartWebLink> links, bool onlyShown = false);
// Reads one category's list from its folder (a folder that cannot be listed
// leaves the list empty).
void ListExampleCategory(StartPageModel& model, int category);

// Text as markup shows it: & < > " ' become character references.
wxString EscapeHtml(const wxString& text);

// The page (UTF-8 once converted by the window that shows it): the version
// paragraph, the recent list, the platform links, the six headers, the shown
// category's list (the hidden ones are left out) and the web links.
wxString BuildStartPageHtml(const StartPageModel& model);

// What a click on a link of the page means, from its address (the element id).
struct StartLink {
  enum Kind { None, Recent, Example, Windows, Android, Header, Web } kind = None;
  int index = -1;   // the entry, the header (0 to 5) or the web link
  wxString target;  // the project path or the web address
};
// Anything that is not one of the model's own clickable ids gives None; a web
// link gives Web only for an http or https address.
StartLink ResolveStartLink(const StartPageModel& model, const wxString& href);
