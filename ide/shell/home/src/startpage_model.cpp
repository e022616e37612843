#include "home/startpage_model.h"

#include <filesystem>
#include <system_error>

#include "base/globals.h"
#include "base/paths.h"
#include "platform/wxtext.h"

namespace fs = std::filesystem;

const std::array<ExampleCategory, 6> kExampleCategories{{
    {"基本语法", "基本语法", "BasicCommand"},
    {"脚本技巧", "脚本技巧", "ScripSkill"},
    {"插件应用", "插件应用", "DllCommand"},
    {"游戏应用", "游戏应用", "WebGame"},
    {"网页控件", "网页控件", "WebControl"},
    {"未分类", "未分类", "UnNamed"},
}};

const std::array<const char*, 6> kStartPagePictures{{
    "start_logo.png", "start_recent.png", "start_examples.png", "start_windows.png", "start_android.png",
    "start_links.png",
}};
const char* const kStartPagePictureScheme = "memory:";

wxString RecentDisplayName(const wxString& path) {
  const size_t cut = path.find_last_of("/\\");
  wxString name = cut == wxString::npos ? path : path.substr(cut + 1);
  const size_t dot = name.find('.');
  return dot == wxString::npos ? name : name.substr(0, dot);
}

bool ListExampleProjects(const wxString& folder, std::vector<wxString>& entries) {
  entries.clear();
  std::error_code ec;
  fs::directory_iterator it(ToFsPath(folder), ec), end;
  if (ec) return false;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    if (!it->is_directory(ec)) continue;
    const wxString sub = qk::FromUtf8(it->path().filename().string());
    if (sub.StartsWith(".")) continue;
    std::error_code subEc;
    fs::directory_iterator files(it->path(), subEc);
    if (subEc) return false;
    for (; files != end; files.increment(subEc)) {
      if (subEc) return false;
      if (files->is_directory(subEc)) continue;
      const wxString file = qk::FromUtf8(files->path().filename().string());
      wxString key = file;
      key.Trim(true).Trim(false).MakeLower();
      if (key.EndsWith(".qkproj")) entries.push_back(sub + "|" + file);
    }
  }
  return true;
}

void ListExampleCategory(StartPageModel& model, int category) {
  if (category < 0 || category >= static_cast<int>(kExampleCategories.size())) return;
  const ExampleCategory& c = kExampleCategories[category];
  const wxString platformFolder = model.platform == StartPlatform::Windows ? "Windows" : "Android";
  const wxString folder =
      JoinPath(JoinPath(JoinPath(model.ideFolder, "Examples"), platformFolder), wxString::FromUTF8(c.folder));
  model.listed[category] = true;
  model.lists[category].clear();
  std::vector<wxString> found;
  if (!ListExampleProjects(folder, found)) return;
  int n = 0;
  for (const wxString& entry : found) {
    const wxString name = entry.BeforeFirst('|'), file = entry.AfterFirst('|');
    model.lists[category].push_back(
        {wxString::Format("%s%d", c.prefix, n++), name, JoinPath(JoinPath(folder, name), file)});
  }
}

StartPageModel MakeStartPageModel(const wxString& ideFolder, StartPlatform platform,
                                  const std::vector<wxString>& recentProjects, const wxString& version,
                                  std::vector<StartWebLink> links, bool onlyShown) {
  StartPageModel model;
  model.ideFolder = ideFolder;
  model.version = version;
  model.platform = platform;
  model.links = std::move(links);
  int i = 0;
  for (const wxString& path : recentProjects) {
    if (path.empty()) continue;
    model.recent.push_back({wxString::Format("ProHistroyButton%d", i++), RecentDisplayName(path), path});
  }
  for (int c = 0; c < static_cast<int>(kExampleCategories.size()); ++c)
    if (!onlyShown || c == model.shownList) ListExampleCategory(model, c);
  return model;
}

wxString EscapeHtml(const wxString& text) {
  wxString out;
  out.reserve(text.size());
  for (wxUniChar c : text) {
    switch (c.GetValue()) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

const char* const kChosen = "#4e9cd7";
const char* const kOther = "#444444";

wxString Picture(int index, const char* extra = "") {
  return wxString::Format("<img src=\"%s%s\" %s>", kStartPagePictureScheme, kStartPagePictures[index], extra);
}

// A link addressed by its element id; the text is escaped here.
wxString Link(const wxString& id, const wxString& text, const char* colour = nullptr) {
  wxString shown = EscapeHtml(text);
  if (colour) shown = wxString::Format("<font color=\"%s\">%s</font>", colour, shown);
  return wxString::Format("<a id=\"%s\" href=\"%s\">%s</a>", id, id, shown);
}

}  // namespace

wxString BuildStartPageHtml(const StartPageModel& model) {
  const bool windows = model.platform == StartPlatform::Windows;
  wxString h;
  h.reserve(4096 + 160 * (model.recent.size() + model.lists[model.shownList].size()));
  h += "<html><head><meta charset=\"UTF-8\"></head><body bgcolor=\"#f4f6f9\" text=\"#333333\" link=\"#2a6ebb\">";
  h += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"8\" bgcolor=\"#2d3e50\"><tr><td>";
  h += Picture(0);
  h += "</td><td align=\"right\"><font color=\"#ffffff\">";
  h += "<p id=\"Version\">" + EscapeHtml(wxString::Format("QK%s版", model.version)) + "</p>";
  h += "</font></td></tr></table>";

  h += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"10\"><tr><td width=\"32%\" valign=\"top\">";
  // Recent projects.
  h += Picture(1, "align=\"absmiddle\"") + " <b>最近打开的项目</b><br>";
  h += "<div id=\"histroyList\">";
  for (const StartEntry& e : model.recent) h += Link(e.id, e.name) + "<br>";
  h += "</div>";
  // Web links.
  if (!model.links.empty()) {
    h += "<br><br>" + Picture(5, "align=\"absmiddle\"") + " <b>链接</b><br>";
    for (const StartWebLink& l : model.links) h += Link(l.id, l.label) + "<br>";
  }
  h += "</td><td valign=\"top\">";
  // Examples: the platform links, the headers, the shown list.
  h += Picture(2, "align=\"absmiddle\"") + " <b>示例项目</b> &nbsp; ";
  h += Picture(3, "align=\"absmiddle\"") + " " + Link("id_windows", "Windows", windows ? kChosen : kOther);
  h += " &nbsp; " + Picture(4, "align=\"absmiddle\"") + " " + Link("id_android", "安卓", windows ? kOther : kChosen);
  h += "<br><br><table cellspacing=\"0\" cellpadding=\"6\"><tr>";
  for (size_t c = 0; c < kExampleCategories.size(); ++c) {
    const bool shown = static_cast<int>(c) == model.shownList;
    h += shown ? "<td bgcolor=\"#dde8f5\">" : "<td>";
    const wxString text = wxString::FromUTF8(kExampleCategories[c].header);
    h += shown ? "<b>" + Link(wxString::Format("idname%d", static_cast<int>(c) + 1), text, kChosen) + "</b>"
               : Link(wxString::Format("idname%d", static_cast<int>(c) + 1), text, kOther);
    h += "</td>";
  }
  h += "</tr></table>";
  h += wxString::Format("<ul id=\"con_idname_%d\">", model.shownList + 1);
  for (const StartEntry& e : model.lists[model.shownList]) h += "<li>" + Link(e.id, e.name) + "</li>";
  h += "</ul>";
  h += "</td></tr></table></body></html>";
  return h;
}

StartLink ResolveStartLink(const StartPageModel& model, const wxString& href) {
  StartLink link;
  if (href == "id_windows") {
    link.kind = StartLink::Windows;
    return link;
  }
  if (href == "id_android") {
    link.kind = StartLink::Android;
    return link;
  }
  for (int c = 0; c < static_cast<int>(kExampleCategories.size()); ++c) {
    if (href == wxString::Format("idname%d", c + 1)) {
      link.kind = StartLink::Header;
      link.index = c;
      return link;
    }
  }
  for (int i = 0; i < static_cast<int>(model.recent.size()) && i < kClickableRecent; ++i) {
    if (model.recent[i].id == href) {
      link.kind = StartLink::Recent;
      link.index = i;
      link.target = model.recent[i].path;
      return link;
    }
  }
  // Only the shown list's entries are on the page.
  const std::vector<StartEntry>& list = model.lists[model.shownList];
  for (int i = 0; i < static_cast<int>(list.size()) && i < kClickableExamples; ++i) {
    if (list[i].id == href) {
      link.kind = StartLink::Example;
      link.index = i;
      link.target = list[i].path;
      return link;
    }
  }
  for (int i = 0; i < static_cast<int>(model.links.size()); ++i) {
    const StartWebLink& l = model.links[i];
    if (l.id != href) continue;
    const wxString lower = l.url.Lower();
    if ((lower.StartsWith("http://") && l.url.size() > 7) || (lower.StartsWith("https://") && l.url.size() > 8)) {
      link.kind = StartLink::Web;
      link.index = i;
      link.target = l.url;
    }
    return link;
  }
  return link;
}
