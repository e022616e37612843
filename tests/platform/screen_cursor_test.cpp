// The screen layer's cursor image on an X server of its own: a cursor made
// from pixmaps read back with its size, hot spot and pixels; and, on a second
// server started without XFixes, no image at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/cursor_x11.h"

// Last: its macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace {

// A child process on a server without XFixes: 0 when it reads no image.
// First in the program: the child must not inherit the connection that a
// read in this process would have opened.
TEST(ScreenCursorTest, GivesNothingWithoutXFixes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-extension", "XFIXES", "-nolisten", "tcp", "-screen", "0",
           "320x240x24", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("DISPLAY", (":" + number).c_str(), 1);
    const bool none = !qk::screen::HaveCursorImages() && !qk::screen::CurrentCursorImage() &&
                      !qk::screen::ReadCursorImageOnly();
    _exit(none ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ScreenCursorTest, ReadsTheCursorOfTheWindowUnderThePointer) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(qk::screen::HaveCursorImages());
  const Window root = DefaultRootWindow(d);
  const Window w = XCreateSimpleWindow(d, root, 0, 0, 200, 200, 0, 0, 0xFFFFFF);
  // A 16 x 16 cursor: its left half drawn in the foreground colour, the
  // right half outside the mask.
  const Pixmap source = XCreatePixmap(d, root, 16, 16, 1), mask = XCreatePixmap(d, root, 16, 16, 1);
  GC gc = XCreateGC(d, source, 0, nullptr);
  XSetForeground(d, gc, 1);
  XFillRectangle(d, source, gc, 0, 0, 16, 16);
  XSetForeground(d, gc, 0);
  XFillRectangle(d, mask, gc, 0, 0, 16, 16);
  XSetForeground(d, gc, 1);
  XFillRectangle(d, mask, gc, 0, 0, 8, 16);
  XColor red{}, blue{};
  red.red = 0xFFFF;
  blue.blue = 0xFFFF;
  const Cursor cursor = XCreatePixmapCursor(d, source, mask, &red, &blue, 3, 4);
  XDefineCursor(d, w, cursor);
  XMapRaised(d, w);
  XWarpPointer(d, 0, w, 0, 0, 0, 0, 50, 50);
  XSync(d, False);
  usleep(100000);
  const auto image = qk::screen::CurrentCursorImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 16);
  EXPECT_EQ(image->xhot, 3);
  EXPECT_EQ(image->yhot, 4);
  ASSERT_EQ(image->argb.size(), 256u);
  EXPECT_EQ(image->argb[0], 0xFFFF0000u) << "drawn: opaque red";
  EXPECT_EQ(image->argb[15 * 16 + 7], 0xFFFF0000u);
  EXPECT_EQ(image->argb[8], 0u) << "outside the mask: transparent";
  EXPECT_TRUE(qk::screen::ReadCursorImageOnly());
  XFreeGC(d, gc);
  XFreeCursor(d, cursor);
  XDestroyWindow(d, w);
  XCloseDisplay(d);
}

}  // namespace
