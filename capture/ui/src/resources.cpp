#include "capture/resources.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "capture/profile.h"
#include "platform/process.h"
#include "platform/screen.h"

const std::vector<uint8_t>* FindLxPngResource(int id);

namespace lx {
namespace {

// A program name without a folder, looked up on PATH.
std::string ResolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    const size_t colon = list.find(':', start);
    const std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return name;
}

}  // namespace

wxImage LxImage(int id) {
  const std::vector<uint8_t>* bytes = FindLxPngResource(id);
  if (!bytes) return wxImage();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxLogNull quiet;
  wxMemoryInputStream stream(bytes->data(), bytes->size());
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG)) return wxImage();
  return image;
}

void HideOnClose(wxTopLevelWindow* window) {
  window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
      window->Hide();
    } else {
      window->Destroy();
    }
  });
}

MyPicLook LxPickLook() {
  MyPicLook look;
  look.idleIcon = kIdPickIdle;
  look.heldIcon = kIdPickHeld;
  look.cursor = kIdPickCursor;
  look.image = &LxImage;
  return look;
}

bool StartImageEditor(const std::string& path) {
  const wxString editor = GetProfileString("LXDATA", "EDITOR", "xdg-open");
  qk::process::StartOptions options;
  options.program = ResolveProgram(std::string(editor.utf8_str()));
  options.args = {path};
  // The editors live on their own; they are never waited for.
  static auto* started = new std::vector<std::unique_ptr<qk::process::Process>>;
  auto process = std::make_unique<qk::process::Process>();
  std::string error;
  if (!process->Start(options, error) || !process->Resume(error)) return false;
  started->push_back(std::move(process));
  return true;
}

void UseCoreDeviceEvents() { ::setenv("GDK_CORE_DEVICE_EVENTS", "1", 1); }

CLxArrowNudge::CLxArrowNudge() { wxEvtHandler::AddFilter(this); }
CLxArrowNudge::~CLxArrowNudge() { wxEvtHandler::RemoveFilter(this); }

int CLxArrowNudge::FilterEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_KEY_DOWN) return Event_Skip;
  int dx = 0, dy = 0;
  switch (static_cast<wxKeyEvent&>(event).GetKeyCode()) {
    case WXK_UP: dy = -1; break;
    case WXK_DOWN: dy = 1; break;
    case WXK_LEFT: dx = -1; break;
    case WXK_RIGHT: dx = 1; break;
    default: return Event_Skip;
  }
  if (!qk::screen::SendPointerMoveBy(dx, dy)) qk::screen::MovePointerBy(dx, dy);
  return Event_Processed;
}

}  // namespace lx
