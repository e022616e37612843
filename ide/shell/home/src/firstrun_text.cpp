#include "home/firstrun_text.h"

const char* const kFirstRunSection = "OPEN";
const char* const kFirstRunKey = "FRIST";
const char* const kForumUrlKey = "ForumUrl";
const char* const kMakerNameKey = "MakerName";

wxString FirstRunNoticeText(const wxString& forumUrl, const wxString& makerName) {
  wxString text = wxString::FromUTF8(" QK5.0使用须知-重要：\n");
  text += wxString::FromUTF8(
      "\tQK5.0版本是一个全新的软件，所以它已经全面不支持5.0之前的项目，也请各位同学不要使用新版本去打开或者编辑老版本项目，"
      "以免代码出现丢失情况，具体详情请访问：\n");
  text += forumUrl + " \n\n";
  text += "\t\t\t\t\t" + makerName;
  return text;
}
