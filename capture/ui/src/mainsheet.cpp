#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "capture/profile.h"
#include "capture/resources.h"
#include "capture/windows.h"

namespace lx {
namespace {

constexpr int kTimer101 = 101;
constexpr int kPageCount = 6;

const char* const kPageCaptions[kPageCount] = {"颜 色", "图 像 ", "鼠标窗口句柄 ", "鼠标特征码 ", "快速制透明图  ",
                                               "网页分析   "};

}  // namespace

CMyInterfacePropSheet::CMyInterfacePropSheet(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("LXPryxV3.0.13.815  ( 所有颜色值格式为: RRGGBB )"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX) {
  const wxImage icon = LxImage(kIdProgramIcon);
  if (icon.IsOk()) {
    wxIcon program;
    program.CopyFromBitmap(wxBitmap(icon));
    SetIcon(program);
  }
  wxFont font(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
  SetFont(font);

  m_book = new wxListbook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
  auto* images = new wxImageList(32, 32, true, kPageCount);
  const wxImage strip = LxImage(kIdPageIcons);
  for (int i = 0; i < kPageCount; ++i) {
    if (strip.IsOk()) images->Add(wxBitmap(strip.GetSubImage(wxRect(i * 32, 0, 32, 32))));
  }
  m_book->AssignImageList(images);
  for (int i = 0; i < kPageCount; ++i) {
    wxWindow* page;
    if (i == 0) {
      page = m_colourPage = new CMyColorDialogInfo(m_book);
    } else if (i == 1) {
      page = m_imagePage = new CMyProcessPicInfo(m_book, this);
    } else if (i == 2) {
      page = m_windowPage = new CMyCatchMouseWindowInfo(m_book);
    } else if (i == 3) {
      page = m_shapePage = new CMyCatchMouseShape(m_book);
    } else if (i == 4) {
      page = m_drawPage = new CMyDrawPictureClass(m_book);
    } else {
      page = m_webPage = new CMyCatchHtmlElementClass(m_book);
    }
    m_book->AddPage(page, wxString::FromUTF8(kPageCaptions[i]), false, strip.IsOk() ? i : -1);
  }
  if (wxListView* list = m_book->GetListView()) list->SetMinSize(wxSize(100, -1));

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_pickerBox = new wxCheckBox(this, ID_SHOW_PICKER, wxString::FromUTF8("显示取色器"));
  auto* settings = new wxButton(this, ID_SETTINGS, wxString::FromUTF8("设置"));
  bottom->Add(m_pickerBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
  bottom->Add(settings, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_book, 1, wxEXPAND | wxALL, 4);
  sizer->Add(bottom, 0, wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  m_pickerBox->SetValue(true);

  m_picker = new CMyPickerColor(this);
  m_picker->Show();

  // Enter closes nothing: the sheet has no OK, and OK commands are dropped.
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
  SetAffirmativeId(wxID_NONE);
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHECKBOX, &CMyInterfacePropSheet::OnPickerBox, this, ID_SHOW_PICKER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenSettings(); }, ID_SETTINGS);
  Bind(wxEVT_CLOSE_WINDOW, &CMyInterfacePropSheet::OnClose, this);

  m_nudge = std::make_unique<CLxArrowNudge>();
  m_timer = qk::MakeUiTimer(this, kTimer101);
  m_timer->Start(500);

  int index = GetProfileInt("LXDATA", "INDEX", 1);
  if (index < 0 || index >= kPageCount) index = 0;
  m_book->SetSelection(static_cast<size_t>(index));
}

CMyInterfacePropSheet::~CMyInterfacePropSheet() {
  SaveState();
  m_timer.reset();
}

void CMyInterfacePropSheet::SaveState() {
  if (m_saved) return;
  m_saved = true;
  if (m_picker) m_picker->SaveState();
  WriteProfileInt("LXDATA", "INDEX", m_book->GetSelection());
  WriteProfileInt("LXDATA", "LXSTATE", m_pickerBox->GetValue() ? 1 : 0);
}

void CMyInterfacePropSheet::RegisterWindowPageKey() {
  if (m_windowPage) m_windowPage->RegisterHotKey();
}

void CMyInterfacePropSheet::ShowDrawPage() { m_book->SetSelection(4); }

void CMyInterfacePropSheet::OnPickerBox(wxCommandEvent&) {
  // The box's click already turned it; the toggle goes by what it was.
  const bool wasChecked = !m_pickerBox->GetValue();
  if (wasChecked) {
    m_timer->Stop();
    m_pickerBox->SetValue(false);
    m_picker->Hide();
  } else {
    m_pickerBox->SetValue(true);
    m_picker->Show();
    m_timer->Start(500);
  }
}

void CMyInterfacePropSheet::OnUiTimer(int id) {
  if (id != kTimer101) return;
  if (m_picker->IsShown()) {
    m_pickerBox->SetValue(true);
  } else {
    m_pickerBox->SetValue(false);
    m_timer->Stop();
  }
}

void CMyInterfacePropSheet::OnClose(wxCloseEvent& event) {
  SaveState();
  if (IsModal()) EndModal(wxID_CANCEL);
  else event.Skip();
}

}  // namespace lx
