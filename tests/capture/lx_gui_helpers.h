// What LXPryx's GUI tests share besides the timers: files read back, the
// open popup menus' items, another client on the X server, and an image
// editor that records how it was started. Include it after the test
// framework and wx (it brings Xlib, whose macros would break them).
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capture/viewcore.h"
#include "gui_test.h"
#include "imagewidgets/pictureload.h"
#include "x_client.h"
#include "x_input.h"

#include <X11/Xlib.h>

namespace lx::test {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline qk::image::RgbPicture ReadBmp(const std::string& path) {
  std::optional<qk::image::RgbPicture> p = qk::image::LoadPictureFile(path);
  return p ? *p : qk::image::RgbPicture();
}

// Whether `name` is the default save name of a moment from `before` to
// `after`.
inline bool IsSaveNameOfTimeBetween(const wxString& name, std::time_t before, std::time_t after) {
  for (std::time_t t = before; t <= after; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    if (name == wxString::FromUTF8(lx::DefaultSaveName(local))) return true;
  }
  return false;
}

// The shown popup menus' items of a text (a menu and its open submenus).
inline GtkWidget* ShownMenuItem(const wxString& text) {
  GtkWidget* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it && !found; it = it->next) {
    GtkWidget* child = GTK_IS_BIN(it->data) ? gtk_bin_get_child(GTK_BIN(it->data)) : nullptr;
    if (!child || !GTK_IS_MENU(child) || !gtk_widget_get_mapped(child)) continue;
    for (auto& [label, item] : qk::test::PopupMenuItems(child))
      if (label == text) found = item;
  }
  g_list_free(all);
  return found;
}

// Rests the pointer on a toolkit widget (a menu item whose submenu opens).
inline void HoverWidget(GtkWidget* widget) {
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  qk::test::MovePointerTo(wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2));
}

// Another client: its own connection holds a window with the input focus,
// far from LXPryx's windows, paints the root window and maps windows.
class Other : public XClient {
 public:
  Other() { window = Make(0, 1300, 800, 200, 100, 0xFFFFFF); }
  void Focus() { XClient::Focus(window); }
  // A window of one colour (which the server repaints itself), mapped above
  // everything mapped so far; out of a window manager's hands when
  // `unmanaged`.
  Window MapWindow(int x, int y, int w, int h, unsigned long rrggbb, bool unmanaged = true) {
    Window win = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                                     static_cast<unsigned>(h), 0, 0, rrggbb);
    XSetWindowAttributes a;
    a.override_redirect = unmanaged ? True : False;
    XChangeWindowAttributes(d, win, CWOverrideRedirect, &a);
    XMapRaised(d, win);
    XSync(d, False);
    return win;
  }
  Window window;
};

// The image editor of the profile: a script in `folder` (made) that records
// its arguments, one a line; the profile in `home` names it.
class RecordingEditor {
 public:
  RecordingEditor(const std::string& home, const std::string& folder, const std::string& name) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string script = folder + "/" + name;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                          << "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
    ::chmod(script.c_str(), 0755);
    std::ofstream(home + "/.LXPryx") << "[LXDATA]\nEDITOR=" << script << "\n";
  }
  // The file the editor leaves behind when it was started.
  std::string argumentsFile() const { return folder_ + "/args.txt"; }
  // The arguments the editor was started with; empty when it did not start.
  std::vector<std::string> Arguments() const {
    const std::string file = argumentsFile();
    qk::test::PumpUntil([&] { return std::filesystem::exists(file); }, 5000);
    std::vector<std::string> lines;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(file);
    return lines;
  }

 private:
  std::string folder_;
};

}  // namespace lx::test
