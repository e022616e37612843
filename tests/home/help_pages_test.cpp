// The help of the install folder: every page the index links and every link
// between pages exists, the library pages list every function of the shipped
// catalogues under its namespace, and the keyword page both keyword sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "catalogue/api_catalogue.h"
#include "home/startpage_model.h"
#include "platform/text.h"
#include "qlib/tokens.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {
const fs::path kHelp = fs::path(QK_STAGE_DIR) / "help";

std::string Esc(const std::string& s) { return EscapeHtml(wxString::FromUTF8(s)).utf8_string(); }

std::vector<std::string> LocalLinks(const std::string& page) {
  static const std::regex href("(href|src)=\"([^\"#]*)(#[^\"]*)?\"");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[2];
    if (target.empty() || target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
    out.push_back(target);
  }
  return out;
}
}  // namespace

TEST(HelpPages, EveryLinkedPageExists) {
  ASSERT_TRUE(fs::exists(kHelp / "index.html"));
  std::set<std::string> seen;
  std::vector<std::string> queue{"index.html"};
  while (!queue.empty()) {
    const std::string page = queue.back();
    queue.pop_back();
    if (!seen.insert(page).second) continue;
    ASSERT_TRUE(fs::is_regular_file(kHelp / page)) << page;
    if (fs::path(page).extension() != ".html") continue;
    for (const std::string& link : LocalLinks(qk::test::ReadBytes(kHelp / page))) {
      EXPECT_TRUE(fs::is_regular_file(kHelp / link)) << page << " links " << link;
      if (fs::is_regular_file(kHelp / link)) queue.push_back(link);
    }
  }
  // The index reaches the commands, the project layout, the keywords and the libraries.
  for (const char* p : {"commands.html", "project.html", "keywords.html", "library_windows.html",
                        "library_android.html", "library_cloud.html", "library_win32.html"})
    EXPECT_TRUE(seen.count(p)) << p;
  // And every page of the folder is reached from the index.
  for (const auto& e : fs::directory_iterator(kHelp))
    EXPECT_TRUE(seen.count(e.path().filename().string())) << e.path().filename();
}

TEST(HelpPages, LibraryPagesListEveryFunctionUnderItsNamespace) {
  std::vector<API_PLATFORM> platforms;
  for (const char* file : {"api.xml", "win32api.xml"})
    ASSERT_TRUE(ParseApiCatalogue(qk::test::ReadBytes(fs::path(QK_SOURCE_DIR) / "data" / file), platforms));
  const std::map<std::string, std::string> pages = {{"windows", "library_windows.html"},
                                                    {"android", "library_android.html"},
                                                    {"云应用", "library_cloud.html"},
                                                    {"win32", "library_win32.html"}};
  size_t functions = 0;
  for (const API_PLATFORM& p : platforms) {
    ASSERT_TRUE(pages.count(p.name)) << p.name;
    const std::string page = qk::test::ReadBytes(kHelp / pages.at(p.name));
    for (const API_DLL& dll : p.dlls) {
      for (const API_NAMESPACE& ns : dll.namespaces) {
        const size_t heading = page.find("<h3 class=\"namespace\">" + Esc(ns.name) + "</h3>");
        ASSERT_NE(heading, std::string::npos) << p.name << " " << ns.name;
        for (const API_FUNCTION& f : ns.functions) {
          ++functions;
          const size_t at =
              page.find("<dt class=\"function\" data-namespace=\"" + Esc(ns.name) + "\">" + Esc(f.name) + "</dt>", heading);
          EXPECT_NE(at, std::string::npos) << p.name << " " << ns.name << " " << f.name;
        }
      }
    }
  }
  EXPECT_GT(functions, 300u);
}

TEST(HelpPages, TheKeywordPageHasBothSets) {
  const std::string page = qk::test::ReadBytes(kHelp / "keywords.html");
  for (int t = 0; t < TK_KEYWORD_COUNT; ++t) {
    const auto token = static_cast<TOKENS_INDEX>(t);
    const std::string row = "<tr><td class=\"cn\">" + WideToUtf8(qlib::ChineseKeyword(token)) +
                            "</td><td class=\"en\">" + WideToUtf8(qlib::EnglishKeyword(token)) + "</td></tr>";
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
}
