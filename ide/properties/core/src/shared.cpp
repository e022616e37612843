// The pane's operations on the active design that the builders and the
// object list share.
#include <algorithm>
#include <system_error>

#include "propcore/rows.h"
#include "propcore/value_parse.h"

DisplayOrder GetDisplayOrder(const DesignSurface& design, ControlId id) {
  const Tracker& tracker = design.GetTracker();
  DisplayOrder d;
  d.count = tracker.OwnerListCount(id);
  const int index = tracker.IndexOfWindow(id);
  if (d.count == 0 || index < 0) return {};
  d.order = d.count - index;
  return d;
}

std::vector<ControlId> CollectSelection(DesignSurface& design) {
  Tracker& tracker = design.GetTracker();
  tracker.FindPrimaryIndex();
  std::vector<ControlId> ids;
  ids.reserve(tracker.Selection().size());
  // A large selection is usually in list order: each control is looked for
  // first right after the one before.
  int at = -1;
  for (ControlId id : tracker.Selection())
    if ((at = tracker.IndexOfId(id, at + 1)) >= 0) ids.push_back(id);
  tracker.CollectPageSelection(ids);
  return ids;
}

std::vector<std::u16string> ObjectListNames(const DesignSurface& design) {
  std::vector<std::u16string> names{kDesignWindowEntry};
  for (const ControlNode& node : design.Model().nodes) {
    names.push_back(node.name);
    if (const CQKTab* tab = node.As<CQKTab>())
      for (const Page& page : tab->pages)
        for (const ControlNode& n : page.nodes) names.push_back(n.name);
  }
  return names;
}

std::vector<std::u16string> SortedObjectListNames(const DesignSurface& design) {
  std::vector<std::u16string> names = ObjectListNames(design);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// The tab control and page index that hold a page control; false when the
// control lies on the surface or nowhere.
bool FindPageOf(DesignModel& model, ControlId id, ControlNode*& tabNode, int& pageIndex) {
  for (ControlNode& node : model.nodes)
    if (CQKTab* tab = node.As<CQKTab>())
      for (size_t p = 0; p < tab->pages.size(); ++p)
        for (const ControlNode& n : tab->pages[p].nodes)
          if (n.id == id) {
            tabNode = &node;
            pageIndex = int(p);
            return true;
          }
  return false;
}

// Selects the control alone, a page control inside its page (shown); answers
// the tracker that holds it, null when the control is not in the design.
Tracker* SelectAlone(DesignSurface& design, ControlId id) {
  design.ClearAllSelections();
  Tracker& surface = design.GetTracker();
  if (surface.IndexOfId(id) >= 0) {
    surface.SelectOnly(id);
    return &surface;
  }
  ControlNode* tabNode = nullptr;
  int page = -1;
  if (!FindPageOf(design.Model(), id, tabNode, page)) return nullptr;
  CQKTab& tab = *tabNode->As<CQKTab>();
  tab.SelectPage(page);
  const OwnerRef owner{tabNode->id, tab.pages[size_t(page)].id};
  Tracker* pageTracker = design.TrackerOf(owner);
  if (!pageTracker) return nullptr;
  pageTracker->ClearSelection();
  pageTracker->Add(id);
  GetDesignHost().RepaintOwner(owner);
  return pageTracker;
}

}  // namespace

bool SelectFromObjectList(DesignSurface& design, const std::u16string& choice) {
  const std::u16string text = Trim(choice);
  if (text.empty()) return false;
  if (text == kDesignWindowEntry) {
    design.ClearAllSelections();
    GetDesignHost().RepaintOwner(OwnerRef{});
    design.ShowWindowProperties(true);
    return true;
  }
  ControlNode* node = design.GetTracker().FindControlByName(text);
  if (!node || node->name != text) return false;
  const ControlId id = node->id;
  Tracker* tracker = SelectAlone(design, id);
  GetDesignHost().RepaintOwner(OwnerRef{});
  if (!tracker) return false;
  tracker->ShowProperties(tracker->IndexOfId(id));
  return true;
}

void SelectDesignControl(DesignSurface& design, const std::u16string& name, ControlId id) {
  if (id == 0 && name.empty()) return;
  if (id == 0) {
    ControlNode* node = design.GetTracker().FindControlByName(name);
    if (!node) return;
    id = node->id;
  }
  SelectAlone(design, id);
  GetDesignHost().RepaintOwner(OwnerRef{});
}

std::vector<std::u16string> ListPictures(const std::filesystem::path& folder) {
  std::vector<std::u16string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) return names;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code e2;
    if (it->is_directory(e2)) continue;
    const std::u16string name = it->path().filename().u16string();
    const std::u16string low = TrimLower(name);
    if (low.size() < 4) continue;
    const std::u16string tail = low.substr(low.size() - 4);
    if (tail == u".jpg" || tail == u".bmp" || tail == u".png" || tail == u".ico") names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    const std::u16string la = TrimLower(a), lb = TrimLower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::vector<std::u16string> ListProjectPictures() {
  const std::u16string folder = GetFormContext().SourceFolder();
  if (folder.empty()) return {};
  return ListPictures(std::filesystem::path(folder) / u"资源");
}

int EventOfRow(int propertyKind, const std::u16string& row) {
  struct Entry {
    int kind;
    const char16_t* row;
    EVENT_ID event;
  };
  static const Entry kEntries[] = {
      {PK_LABEL, u"点击", EVT_CLICK},          {PK_BUTTON, u"点击", EVT_CLICK},
      {PK_RADIO, u"点击", EVT_CLICK},          {PK_CHECK, u"点击", EVT_CLICK},
      {PK_EDIT, u"内容改变", EVT_ENCHANGE},    {PK_EDIT, u"获得焦点", EVT_SETFOCUS},
      {PK_EDIT, u"失去焦点", EVT_KILLFOCUS},   {PK_LISTBOX, u"左键双击", EVT_DOUBLECLICKED},
      {PK_LISTBOX, u"选择改变", EVT_SELECTCHANGE}, {PK_TAB, u"选择改变", EVT_SELECTCHANGE},
      {PK_COMBOBOX, u"左键按下", EVT_LBUTTONDOWN}, {PK_COMBOBOX, u"选择改变", EVT_SELECTCHANGE},
      {PK_PICTURE, u"左键单击", EVT_CLICKED},  {PK_PATH, u"选择改变", EVT_SELECTCHANGE},
      {PK_SLIDER, u"鼠标释放", EVT_RELEASEDCAPTURE}, {PK_TIMER, u"时钟", EVT_ONTIME},
      {PK_HOTKEY, u"热键", EVT_ONHOTKEY},      {PK_HOTKEY, u"失去焦点", EVT_KILLFOCUS},
      {PK_BROWSER, u"加载完成", EVT_LOAD},     {PK_GRID, u"左键单击", EVT_CLICKED},
      {PK_GRID, u"编辑开始", EVT_BEFOREEDIT},  {PK_GRID, u"编辑结束", EVT_AFTEREDIT},
      {PK_GRID, u"点击排序", EVT_HEADSORT},
      {PK_WINDOW, u"窗口初始化", EVT_INIT},    {PK_WINDOW, u"窗口销毁", EVT_DESTROY},
      {PK_WINDOW, u"窗口关闭", EVT_CLOSE},     {PK_WINDOW, u"消息路由", EVT_PRETRANSLATEMESSAGE},
      {PK_WINDOW, u"消息过程", EVT_WINDOWPROC},
  };
  for (const Entry& e : kEntries)
    if (e.kind == propertyKind && row == e.row) return e.event;
  return -1;
}

std::u16string EventEntryText(int propertyKind, const std::u16string& rowName, const std::u16string& shownName) {
  const int event = EventOfRow(propertyKind, rowName);
  if (event < 0) return {};
  const std::u16string handler = MakeHandlerName(shownName, EVENT_ID(event));
  return (GetFormContext().Language() == 1 ? u"<add>" : u"<添加>") + handler;
}

bool SetBrowserEmulation(const std::u16string&) { return true; }
bool ClearBrowserEmulation(const std::u16string&) { return true; }
