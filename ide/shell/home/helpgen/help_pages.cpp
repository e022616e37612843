// Writes the help pages made from the shipped catalogues: the language's
// keywords in both sets, and one library page per platform listing every
// function under its library and namespace with its prototype and
// description. Run by the build; its pages sit beside the hand-written ones
// in the install folder's help/.
//   help_pages <api.xml> <win32api.xml> <output folder>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "home/startpage_model.h"
#include "platform/text.h"
#include "qlib/tokens.h"

namespace {

std::string Esc(const std::string& utf8) { return EscapeHtml(wxString::FromUTF8(utf8)).utf8_string(); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* const kHead =
    "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"UTF-8\"><title>%s</title>"
    "<link rel=\"stylesheet\" href=\"help.css\"></head><body>\n"
    "<p class=\"nav\"><a href=\"index.html\">帮助首页</a></p>\n<h1>%s</h1>\n";
const char* const kFoot = "</body></html>\n";

std::string Head(const std::string& title) {
  std::string h = kHead;
  for (int i = 0; i < 2; ++i) h.replace(h.find("%s"), 2, Esc(title));
  return h;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// One part of a pram text: "函数原型:|...\r\n函数说明:|...\r\n调用例子:|...".
std::string PramPart(const std::string& pram, const std::string& label) {
  const size_t at = pram.find(label + ":|");
  if (at == std::string::npos) return std::string();
  const size_t from = at + label.size() + 2;
  size_t to = std::string::npos;
  for (const char* next : {"\r\n函数说明:|", "\r\n调用例子:|"}) {
    const size_t n = pram.find(next, from);
    if (n != std::string::npos && (to == std::string::npos || n < to)) to = n;
  }
  return pram.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string Lines(const std::string& text) {
  std::string out = Esc(text);
  for (size_t at; (at = out.find("\r\n")) != std::string::npos;) out.replace(at, 2, "<br>");
  return out;
}

std::string PageOf(const std::string& platform) {
  if (platform == "windows") return "library_windows.html";
  if (platform == "android") return "library_android.html";
  if (platform == "win32") return "library_win32.html";
  return "library_cloud.html";
}

std::string TitleOf(const std::string& platform) {
  if (platform == "windows") return "Windows 库函数";
  if (platform == "android") return "安卓库函数";
  if (platform == "win32") return "Win32 API";
  return "云应用库函数";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: help_pages <api.xml> <win32api.xml> <output folder>\n");
    return 2;
  }
  std::vector<API_PLATFORM> platforms;
  for (int i = 1; i <= 2; ++i) {
    if (!ParseApiCatalogue(ReadFile(argv[i]), platforms)) {
      std::fprintf(stderr, "help_pages: cannot read %s\n", argv[i]);
      return 1;
    }
  }
  const std::string out = argv[3];

  // The keywords, both sets side by side.
  std::string k = Head("关键字");
  k += "<p>QK的每个关键字都有中文和英文两种写法,两套写法意思相同,可以在同一个源文件里混用。"
       "\"中转英\"和\"英转中\"命令把源文件整个换成一套写法。</p>\n";
  k += "<table id=\"keywords\"><tr><th>中文</th><th>英文</th></tr>\n";
  for (int t = 0; t < TK_KEYWORD_COUNT; ++t) {
    const auto token = static_cast<TOKENS_INDEX>(t);
    k += "<tr><td class=\"cn\">" + Esc(WideToUtf8(qlib::ChineseKeyword(token))) + "</td><td class=\"en\">" +
         Esc(WideToUtf8(qlib::EnglishKeyword(token))) + "</td></tr>\n";
  }
  k += "</table>\n";
  k += kFoot;
  if (!Write(out + "/keywords.html", k)) return 1;

  // One page per platform name, the records of a name gathered in file order.
  std::vector<std::string> names;
  for (const API_PLATFORM& p : platforms)
    if (std::find(names.begin(), names.end(), p.name) == names.end()) names.push_back(p.name);
  std::string list = Head("库函数");
  list += "<ul>\n";
  for (const std::string& name : names) {
    std::string page = Head(TitleOf(name));
    for (const API_PLATFORM& p : platforms) {
      if (p.name != name) continue;
      for (const API_DLL& dll : p.dlls) {
        page += "<h2 class=\"dll\">" + Esc(dll.name) + "</h2>\n";
        for (const API_NAMESPACE& ns : dll.namespaces) {
          page += "<h3 class=\"namespace\">" + Esc(ns.name) + "</h3>\n<dl>\n";
          for (const API_FUNCTION& f : ns.functions) {
            page += "<dt class=\"function\" data-namespace=\"" + Esc(ns.name) + "\">" + Esc(f.name) + "</dt><dd>";
            const std::string proto = PramPart(f.pram, "函数原型");
            const std::string desc = PramPart(f.pram, "函数说明");
            if (!proto.empty()) page += "<code>" + Lines(proto) + "</code><br>";
            if (!desc.empty()) page += Lines(desc);
            if (!f.example.empty()) page += "<pre>" + Esc(f.example) + "</pre>";
            page += "</dd>\n";
          }
          page += "</dl>\n";
        }
      }
    }
    page += kFoot;
    if (!Write(out + "/" + PageOf(name), page)) return 1;
    list += "<li><a href=\"" + PageOf(name) + "\">" + Esc(TitleOf(name)) + "</a></li>\n";
  }
  list += "</ul>\n";
  list += kFoot;
  if (!Write(out + "/library.html", list)) return 1;
  return 0;
}
