#include "frame/outputwnd.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/aui/auibook.h>
#include <wx/sizer.h>

#include <utility>

#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "frame/defaultfont.h"
#include "frame/desktop.h"
#include "platform/choosers.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/oncestyled.h"
#include "base/globals.h"
#include "frame/outputrows.h"
#include "platform/uithread.h"
#include "measuring_tab_art.h"

const wxColour CQKListCtrl::kErrorColour(205, 55, 0);
const wxColour CQKListCtrl::kNormalColour(0, 128, 0);

// ---------------------------------------------------------------------------
// CQKListCtrl

CQKListCtrl::CQKListCtrl(wxWindow* parent, wxWindowID id, long style)
    // Made at a size of its own: its notebook sizes it at once, and the best
    // size the toolkit would work out for a default size (its font measured
    // through a device context) is never used. It keeps no smallest size.
    : wxListCtrl(parent, id, wxDefaultPosition, wxSize(100, 100), style | wxLC_REPORT | wxLC_VIRTUAL),
      m_shared(std::make_shared<Shared>()) {
  SetMinSize(wxDefaultSize);
  m_errorAttr.SetTextColour(kErrorColour);
  m_normalAttr.SetTextColour(kNormalColour);
  SetItemCount(0);
  m_nextSlice.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FlushPending(); });
}

CQKListCtrl::~CQKListCtrl() {
  // A flush still queued finds the shared state gone and does nothing.
  m_shared.reset();
}

void CQKListCtrl::ScheduleFlush() {
  if (m_shared->flushQueued.exchange(true)) return;
  if (!wxTheApp) return;
  std::weak_ptr<Shared> weak = m_shared;
  wxTheApp->CallAfter([weak, this]() {
    if (weak.lock()) FlushPending();
  });
}

void CQKListCtrl::AddRow(const wxString& text, bool error) {
  if (!qk::IsUiThread()) {
    {
      std::lock_guard<std::mutex> lock(m_shared->mutex);
      m_shared->pending.push_back(Op{text.ToStdWstring(), error, false});
    }
    ScheduleFlush();
    return;
  }
  DrainPending();
  m_rows.push_back(text.ToStdWstring());
  m_errors.push_back(error);
  if (!m_viewDirty) {
    m_viewDirty = true;
    // One view update for a burst of rows.
    CallAfter([this]() { UpdateView(); });
  }
}

void CQKListCtrl::AddRows(std::vector<std::wstring> texts, bool error) {
  if (!qk::IsUiThread()) {
    {
      std::lock_guard<std::mutex> lock(m_shared->mutex);
      for (std::wstring& text : texts) m_shared->pending.push_back(Op{std::move(text), error, false});
    }
    ScheduleFlush();
    return;
  }
  for (std::wstring& text : texts) AddRow(wxString(std::move(text)), error);
}

void CQKListCtrl::DeleteAllRows() {
  if (!qk::IsUiThread()) {
    {
      std::lock_guard<std::mutex> lock(m_shared->mutex);
      m_shared->pending.push_back(Op{std::wstring(), false, true});
    }
    ScheduleFlush();
    return;
  }
  DrainPending();
  m_rows.clear();
  m_errors.clear();
  UpdateView();
}

void CQKListCtrl::Apply(std::vector<Op>& ops) {
  for (Op& op : ops) {
    if (op.clear) {
      m_rows.clear();
      m_errors.clear();
      // The list must never ask for a row the model no longer has.
      SetItemCount(0);
    } else {
      m_rows.push_back(std::move(op.text));
      m_errors.push_back(op.error);
    }
  }
  if (!ops.empty()) m_viewDirty = true;
}

bool CQKListCtrl::DrainPending(size_t limit) {
  std::vector<Op> ops;
  bool more;
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    size_t n = std::min(limit, m_shared->pending.size());
    ops.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      ops.push_back(std::move(m_shared->pending.front()));
      m_shared->pending.pop_front();
    }
    more = !m_shared->pending.empty();
  }
  Apply(ops);
  return more;
}

void CQKListCtrl::FlushPending() {
  m_shared->flushQueued.store(false);
  bool more = DrainPending(kRowsPerFlush);
  if (m_viewDirty) UpdateView();
  if (more) {
    // A timer, not a queued call: queued calls all run in one go, while the
    // timer lets the window draw and take input before the next slice.
    m_shared->flushQueued.store(true);
    m_nextSlice.StartOnce(1);
  }
}

void CQKListCtrl::UpdateView() {
  m_viewDirty = false;
  long count = static_cast<long>(m_rows.size());
  if (GetItemCount() != count) SetItemCount(count);
  if (count > 0) EnsureVisible(count - 1);
  Refresh();
}

size_t CQKListCtrl::RowCount() {
  DrainPending();
  return m_rows.size();
}

wxString CQKListCtrl::RowText(size_t row) {
  DrainPending();
  return row < m_rows.size() ? wxString(m_rows[row]) : wxString();
}

bool CQKListCtrl::IsErrorRow(size_t row) {
  DrainPending();
  return row < m_errors.size() && m_errors[row];
}

wxColour CQKListCtrl::RowColour(size_t row) {
  DrainPending();
  wxItemAttr* attr = OnGetItemAttr(static_cast<long>(row));
  return attr ? attr->GetTextColour() : wxColour();
}

long CQKListCtrl::SelectionMark() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

wxString CQKListCtrl::OnGetItemText(long item, long) const {
  return item >= 0 && static_cast<size_t>(item) < m_rows.size() ? wxString(m_rows[item]) : wxString();
}

wxItemAttr* CQKListCtrl::OnGetItemAttr(long item) const {
  if (!m_bColourSwitch || item < 0 || static_cast<size_t>(item) >= m_errors.size()) return nullptr;
  return m_errors[item] ? &m_errorAttr : &m_normalAttr;
}

// ---------------------------------------------------------------------------
// COutputWnd

namespace {
const char* const kTabOutput = "输出信息";
const char* const kTabVariables = "变量查看";
const char* const kTabFind = "查找";

bool FileExists(const wxString& path) { return !path.empty() && wxFileName::FileExists(path); }

// A tab's page whose list is made when the page is first shown: two of the
// three lists sit behind the first tab, and each list costs the toolkit a
// handful of windows the main window would otherwise wait for.
class LazyListPage : public wxPanel {
 public:
  LazyListPage(wxWindow* parent, std::function<void()> make) : wxPanel(parent), m_make(std::move(make)) {
    SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  bool Show(bool show = true) override {
    if (show && m_make) std::exchange(m_make, nullptr)();
    return wxPanel::Show(show);
  }
  // Puts the list made into the page, filling it.
  void Hold(wxWindow* list) {
    GetSizer()->Add(list, 1, wxEXPAND);
    Layout();
  }

 private:
  std::function<void()> m_make;
};
}  // namespace

COutputWnd::COutputWnd(wxWindow* parent, wxWindowID id) : wxPanel(parent, id, wxDefaultPosition, wxSize(400, 160)) {
  // The three lists on tabs at the bottom, without close buttons.
  m_wndTabs = new OnceStyledWindow<wxAuiNotebook>;
  m_wndTabs->Create(this, 1, wxDefaultPosition, wxDefaultSize, wxAUI_NB_BOTTOM | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
  // The toolkit's plain tabs, measured once each rather than at every page.
  m_wndTabs->SetArtProvider(NewMeasuringTabArt(false));
  m_wndOutputBuild = new CQKListCtrl(m_wndTabs, 1, wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxVSCROLL);
  if (g_defaultFont.IsOk()) m_wndOutputBuild->SetFont(g_defaultFont);
  m_wndOutputBuild->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, m_nColumnWidth);
  m_wndOutputBuild->SetColourSwitch(true);
  m_varPage = new LazyListPage(m_wndTabs, [this] { VarList(); });
  m_findPage = new LazyListPage(m_wndTabs, [this] { FindList(); });
  m_wndTabs->AddPage(m_wndOutputBuild, kTabOutput);
  m_wndTabs->AddPage(m_varPage, kTabVariables);
  m_wndTabs->AddPage(m_findPage, kTabFind);
  StyleTabStripsOnce(m_wndTabs);
  // A tab change of this pane is its own: left to rise, it would reach the
  // document area's tab control of the main frame, which takes it for one of
  // its own pages. The notebook itself still handles it (a click on a tab
  // arrives as the same event from its tab strip), so it is passed on here
  // and stopped from rising further.
  auto keepHere = [](wxAuiNotebookEvent& event) {
    event.Skip();
    event.StopPropagation();
  };
  m_wndTabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, keepHere);
  m_wndTabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, keepHere);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndTabs, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();

  Bind(wxEVT_CONTEXT_MENU, &COutputWnd::OnContextMenu, this);
  ForwardMenuItems(this);
  Bind(wxEVT_MENU, &COutputWnd::OnCommand, this, ID_VAR_COPY_VALUE, ID_FIND_CLEAR);
  m_wndOutputBuild->Bind(wxEVT_LIST_ITEM_ACTIVATED, &COutputWnd::OnRowActivated, this);
}

CQKVarListCtrl* COutputWnd::VarList() {
  if (m_wndOutputDebug) return m_wndOutputDebug;
  m_wndOutputDebug = new CQKVarListCtrl(m_varPage, 2, &m_bHexDisplay);
  if (g_defaultFont.IsOk()) m_wndOutputDebug->SetFont(g_defaultFont);
  static_cast<LazyListPage*>(m_varPage)->Hold(m_wndOutputDebug);
  return m_wndOutputDebug;
}

CQKListCtrl* COutputWnd::FindList() {
  if (CQKListCtrl* made = m_wndOutputFind.load()) return made;
  // Made on the UI thread only; rows a worker handed over before come first.
  std::lock_guard<std::mutex> lock(m_findEarlyMutex);
  auto* list = new CQKListCtrl(m_findPage, 3, wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxVSCROLL);
  if (g_defaultFont.IsOk()) list->SetFont(g_defaultFont);
  list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 1000);
  list->SetColourSwitch(true);
  list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &COutputWnd::OnRowActivated, this);
  static_cast<LazyListPage*>(m_findPage)->Hold(list);
  if (!m_findEarly.empty()) list->AddRows(std::exchange(m_findEarly, {}), false);
  m_wndOutputFind.store(list);
  return list;
}

void COutputWnd::AddLine(const wxString& text, bool error, const wxString&, int) {
  m_wndOutputBuild->AddRow(text, error);
}

void COutputWnd::AddFindLine(const wxString& text) { AddFindLines({text.ToStdWstring()}); }

void COutputWnd::AddFindLines(std::vector<std::wstring> texts) {
  if (!qk::IsUiThread()) {
    std::lock_guard<std::mutex> lock(m_findEarlyMutex);
    if (!m_wndOutputFind.load()) {
      // The list is not made yet: the rows wait for it, and the UI thread
      // is asked to make it.
      for (std::wstring& text : texts) m_findEarly.push_back(std::move(text));
      if (!std::exchange(m_findMakeQueued, true)) CallAfter([this] { FindList(); });
      return;
    }
  }
  FindList()->AddRows(std::move(texts), false);
}

void COutputWnd::ClearOutput() { m_wndOutputBuild->DeleteAllRows(); }

void COutputWnd::ClearFind() {
  {
    std::lock_guard<std::mutex> lock(m_findEarlyMutex);
    m_findEarly.clear();
  }
  if (CQKListCtrl* list = m_wndOutputFind.load()) list->DeleteAllRows();
}

void COutputWnd::ClearVariables() {
  qk::RunOnUiThreadAndWait([this] {
    if (m_wndOutputDebug) m_wndOutputDebug->ClearRows();
  });
}

wxString COutputWnd::GetVariableText(const std::string& utf8Name) {
  return m_wndOutputDebug ? m_wndOutputDebug->GetVariableText(qk::FromUtf8(utf8Name)) : wxString();
}

void COutputWnd::ActivateTab(int tab) {
  if (tab >= 0 && static_cast<size_t>(tab) < m_wndTabs->GetPageCount()) m_wndTabs->SetSelection(tab);
}

int COutputWnd::ActiveTab() const { return m_wndTabs->GetSelection(); }

wxMenu* COutputWnd::BuildContextMenu() {
  auto* menu = new wxMenu;
  int tab = m_wndTabs->GetSelection();
  wxString label = tab >= 0 ? m_wndTabs->GetPageText(tab) : wxString();
  if (label == kTabVariables) {
    bool selected = VarList()->GetSelectedItemCount() > 0;
    menu->Append(MenuItemId(ID_VAR_COPY_VALUE), "复制值(&C)")->Enable(selected);
    menu->Append(MenuItemId(ID_VAR_COPY_ROW), "复制整行(&R)")->Enable(selected);
    wxMenuItem* hex = menu->AppendCheckItem(MenuItemId(ID_VAR_HEX), "十六进制显示(&H)");
    hex->Enable(m_wndOutputDebug->HasIntegerRows());
    hex->Check(m_bHexDisplay);
  } else if (label == kTabFind) {
    bool selected = FindList()->SelectionMark() >= 0;
    bool rows = FindList()->RowCount() > 0;
    menu->Append(MenuItemId(ID_FIND_JUMP), "跳至引用(&J)")->Enable(selected);
    menu->Append(MenuItemId(ID_FIND_COPY), "复制(&C)")->Enable(selected);
    menu->Append(MenuItemId(ID_FIND_CLEAR), "全部清空(&D)")->Enable(rows);
  } else {
    bool rows = m_wndOutputBuild->RowCount() > 0;
    menu->Append(MenuItemId(ID_OUTPUT_COPY), "复制(&C)")->Enable(m_wndOutputBuild->SelectionMark() >= 0);
    menu->Append(MenuItemId(ID_OUTPUT_SAVE), "保存到txt文件(&S)")->Enable(rows);
    menu->Append(MenuItemId(ID_OUTPUT_CLEAR), "清空(&E)")->Enable(rows);
  }
  return menu;
}

void COutputWnd::OnContextMenu(wxContextMenuEvent&) {
  std::unique_ptr<wxMenu> menu(BuildContextMenu());
  PopupMenu(menu.get());
}

void COutputWnd::CopyRow(CQKListCtrl* list) {
  long row = list->SelectionMark();
  wxString text = row >= 0 ? list->RowText(static_cast<size_t>(row)) : wxString();
  text.Trim(true).Trim(false);
  SetClipboardText(text);
}

void COutputWnd::OnCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_OUTPUT_COPY: return CopyRow(m_wndOutputBuild);
    case ID_OUTPUT_SAVE: return SaveOutputToFile();
    case ID_OUTPUT_CLEAR: return ClearOutput();
    case ID_FIND_JUMP: JumpToReference(); return;
    case ID_FIND_COPY: return CopyRow(FindList());
    case ID_FIND_CLEAR: return ClearFind();
    case ID_VAR_COPY_VALUE:
    case ID_VAR_COPY_ROW: {
      long row = VarList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      wxString text;
      if (row >= 0 && event.GetId() == ID_VAR_COPY_VALUE) {
        text = m_wndOutputDebug->CellText(row, 2);
      } else if (row >= 0) {
        for (int c = 0; c < 3; ++c) text += m_wndOutputDebug->CellText(row, c) + "\t";
      }
      SetClipboardText(text);
      return;
    }
    case ID_VAR_HEX: return VarList()->ToggleHexDisplay();
    default: event.Skip();
  }
}

void COutputWnd::OnRowActivated(wxListEvent& event) {
  OpenRowPlace(dynamic_cast<CQKListCtrl*>(event.GetEventObject()), event.GetIndex());
  event.Skip();
}

namespace {
bool GoToPlace(const OutputRowPlace& place) {
  CDocRegistry* registry = DocRegistry();
  if (!registry || place.line == -1) return false;
  RowEditor editor = EditorForRow(place.kind, place.path, g_projectPlatform);
  if (editor == RowEditor::None) return false;
  wxView* view = editor == RowEditor::Code ? registry->GetCodeView(place.path) : registry->GetXmlView(place.path);
  if (!view) return false;
  if (place.kind == OutputRowKind::Find) ViewSelectFindResult(view, place.line, place.lineText);
  else ViewGoToLine(view, place.line);
  return true;
}
}  // namespace

bool COutputWnd::OpenRowPlace(CQKListCtrl* list, long row) {
  if (!list || row < 0) return false;
  OutputRowPlace place = ParseOutputRow(list->RowText(static_cast<size_t>(row)), FileExists);
  if (place.kind == OutputRowKind::None || !FileExists(place.path)) return false;
  return GoToPlace(place);
}

bool COutputWnd::JumpToReference() {
  CQKListCtrl* list = FindList();
  long row = list->SelectionMark();
  if (row < 0 || !hasFindResults || !hasFindResults()) return false;
  OutputRowPlace place = ParseOutputRow(list->RowText(static_cast<size_t>(row)), FileExists);
  if (place.kind != OutputRowKind::Find) return false;
  return GoToPlace(place);
}

std::string BuildSavedOutput(const std::vector<wxString>& rows) {
  std::u16string text;
  for (const wxString& row : rows) text += qk::ToU16(row) + u"\r\n";
  std::string bytes("\xFF\xFE", 2);
  bytes.reserve(2 + text.size() * 2);
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

void COutputWnd::SaveOutputToFile() {
  wxString name = CurrentProject.open ? CurrentProject.name + ".txt" : wxString("未命名.txt");
  wxString path = QkSaveFileDialog(this, name, ".txt", "QK Saved Files (*.txt)|*.txt");
  if (path.empty()) return;
  std::vector<wxString> rows;
  size_t count = m_wndOutputBuild->RowCount();
  rows.reserve(count);
  for (size_t i = 0; i < count; ++i) rows.push_back(m_wndOutputBuild->RowText(i));
  if (!qk::WriteFileAtomic(qk::ToUtf8(path), BuildSavedOutput(rows))) {
    QkMessageBox("无法保存文件:\n" + path);
    return;
  }
  LaunchFile(path);
}
