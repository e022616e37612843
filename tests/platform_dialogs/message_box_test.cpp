// The real message box behind QkMessageBox: under a locale that is not
// Chinese its buttons still carry the system's Chinese texts, and a click on
// a button answers as wxMessageBox does.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/msgbox.h"
#include "platform/native_dialogs.h"
#include "platform/native_dialogs_wx.h"
#include "x_input.h"

#include <gtk/gtk.h>

namespace {

// The shown message box of this program, or null.
GtkWidget* ShownMessageBox() {
  GtkWidget* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it; it = it->next)
    if (GTK_IS_MESSAGE_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data))) found = GTK_WIDGET(it->data);
  g_list_free(all);
  return found;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The C locale's messages: the toolkit's own button texts would be English.
    oldMessages_ = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C");
    oldLanguage_ = g_getenv("LANGUAGE") ? g_getenv("LANGUAGE") : "";
    g_unsetenv("LANGUAGE");
    InstallNativeDialogs();
  }
  void TearDown() override {
    SetNativeDialogs(nullptr);
    std::setlocale(LC_MESSAGES, oldMessages_.c_str());
    if (!oldLanguage_.empty()) g_setenv("LANGUAGE", oldLanguage_.c_str(), TRUE);
    qk::test::PumpEvents(20);
  }
  std::string oldMessages_, oldLanguage_;
};

}  // namespace

TEST_F(MessageBoxTest, ButtonsCarryTheSystemsTextsUnderTheCLocale) {
  ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C");
  const struct {
    const char* screenshot;
    long style;
    std::map<int, std::string> labels;  // by the toolkit's response
    int click;                          // the response of the button clicked
    int answer;
  } cases[] = {
      {"message_box_yes_no_cancel_c_locale", wxYES_NO | wxCANCEL | wxICON_QUESTION,
       {{GTK_RESPONSE_YES, "是"}, {GTK_RESPONSE_NO, "否"}, {GTK_RESPONSE_CANCEL, "取消"}}, GTK_RESPONSE_NO, wxNO},
      {"message_box_yes_no_c_locale", wxYES_NO, {{GTK_RESPONSE_YES, "是"}, {GTK_RESPONSE_NO, "否"}},
       GTK_RESPONSE_YES, wxYES},
      {"message_box_ok_cancel_c_locale", wxOK | wxCANCEL, {{GTK_RESPONSE_OK, "确定"}, {GTK_RESPONSE_CANCEL, "取消"}},
       GTK_RESPONSE_CANCEL, wxCANCEL},
      {"message_box_ok_c_locale", wxOK, {{GTK_RESPONSE_OK, "确定"}}, GTK_RESPONSE_OK, wxOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenshot);
    std::map<int, std::string> labels;
    bool shown = false;
    int waited = 0;
    // While the box is modal: read its buttons, take its picture, click one.
    qk::test::TimerSteps steps([&] {
      GtkWidget* box = ShownMessageBox();
      if (!box) return ++waited > 100;  // 5 s
      shown = true;
      for (const auto& [response, text] : c.labels) {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
        if (button) labels[response] = gtk_button_get_label(GTK_BUTTON(button));
      }
      qk::test::SaveScreenshot(box, c.screenshot);
      GtkWidget* target = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), c.click);
      if (target) qk::test::ClickWidget(target);
      else gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
      return true;
    });
    const int answer = QkMessageBox(wxString::FromUTF8("项目已修改，是否保存？"), c.style);
    EXPECT_TRUE(shown);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(answer, c.answer);
  }
}
