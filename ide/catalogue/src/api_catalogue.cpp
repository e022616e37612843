#include "catalogue/api_catalogue.h"

#include "catalogue_xml.h"

#include <unordered_set>
#include <utility>

using catalogue_xml::EqualsNoCase;

ApiCatalogue g_apiCatalogue;

namespace {

CatalogueMessageSink& MessageSink() {
  static CatalogueMessageSink sink;
  return sink;
}

API_FUNCTION ReadFunction(pugi::xml_node element) {
  API_FUNCTION fn;
  fn.name = element.attribute("name").value();
  // Only the first pram counts, and the example is looked for after it; an
  // example written before its pram is not read.
  const pugi::xml_node pram = element.child("pram");
  pugi::xml_node example;
  if (pram) {
    fn.pram = catalogue_xml::WithCrLf(catalogue_xml::TextContent(pram));
    example = pram.next_sibling("example");
  } else {
    example = element.child("example");
  }
  if (example) fn.example = catalogue_xml::WithCrLf(catalogue_xml::TextContent(example));
  return fn;
}

int LoadInto(const std::string& path, const char* failureMessage) {
  std::string bytes;
  if (!catalogue_xml::ReadCatalogueFile(path, bytes) ||
      !ParseApiCatalogue(bytes, g_apiCatalogue.platforms)) {
    ReportCatalogueMessage(failureMessage);
    return 0;
  }
  return 1;
}

}  // namespace

bool ParseApiCatalogue(std::string_view bytes, std::vector<API_PLATFORM>& platforms) {
  pugi::xml_document doc;
  if (!catalogue_xml::ParseDocument(bytes, doc)) return false;
  // The root element may have any name; Platform elements deeper than directly
  // below it are not read, nor are elements of other names at any level.
  std::vector<API_PLATFORM> parsed;
  for (pugi::xml_node p : doc.document_element().children("Platform")) {
    API_PLATFORM platform;
    platform.name = p.attribute("name").value();
    for (pugi::xml_node d : p.children("dll")) {
      API_DLL dll;
      dll.name = d.attribute("name").value();
      for (pugi::xml_node n : d.children("namespace")) {
        API_NAMESPACE ns;
        ns.name = n.attribute("name").value();
        for (pugi::xml_node f : n.children("function")) ns.functions.push_back(ReadFunction(f));
        dll.namespaces.push_back(std::move(ns));
      }
      platform.dlls.push_back(std::move(dll));
    }
    parsed.push_back(std::move(platform));
  }
  for (auto& platform : parsed) platforms.push_back(std::move(platform));
  return true;
}

void ApiCatalogue::ForEachFunction(
    std::string_view platform,
    const std::function<void(const API_DLL&, const API_NAMESPACE&, const API_FUNCTION&)>& visit) const {
  for (const API_PLATFORM& p : platforms) {
    if (!EqualsNoCase(p.name, platform)) continue;
    for (const API_DLL& d : p.dlls)
      for (const API_NAMESPACE& n : d.namespaces)
        for (const API_FUNCTION& f : n.functions) visit(d, n, f);
  }
}

std::string ApiCatalogue::FunctionText(std::string_view nameSpace, std::string_view function,
                                       std::string_view platform) const {
  for (const API_PLATFORM& p : platforms) {
    if (!EqualsNoCase(p.name, platform)) continue;
    for (const API_DLL& d : p.dlls)
      for (const API_NAMESPACE& n : d.namespaces) {
        if (!EqualsNoCase(n.name, nameSpace)) continue;
        for (const API_FUNCTION& f : n.functions)
          if (EqualsNoCase(f.name, function)) return f.pram;
      }
  }
  return {};
}

std::string ApiCatalogue::PlatformText(std::string_view function, std::string_view platform) const {
  for (const API_PLATFORM& p : platforms) {
    if (!EqualsNoCase(p.name, platform)) continue;
    for (const API_DLL& d : p.dlls)
      for (const API_NAMESPACE& n : d.namespaces)
        for (const API_FUNCTION& f : n.functions)
          if (EqualsNoCase(f.name, function)) return f.pram;
  }
  return {};
}

std::string ApiCatalogue::KeywordList(std::string_view platform) const {
  std::string list;
  std::unordered_set<std::string_view> seen;
  ForEachFunction(platform, [&](const API_DLL&, const API_NAMESPACE&, const API_FUNCTION& f) {
    if (!seen.insert(f.name).second) return;
    list += f.name;
    list += ' ';
  });
  return list;
}

void InitApiCatalogue() { g_apiCatalogue.platforms.clear(); }

void DestroyApiCatalogue() { std::vector<API_PLATFORM>().swap(g_apiCatalogue.platforms); }

int LoadApiCatalogue(const std::string& path) {
  g_apiCatalogue.platforms.clear();
  return LoadInto(path, "未能定位到APIXML文件!");
}

int LoadWin32ApiCatalogue(const std::string& path) {
  return LoadInto(path, "未能定位到win32api.xml文件!");
}

const char* ApiPlatformName(int projectPlatform) {
  switch (projectPlatform) {
    case 1: return "android";
    case 4: return "云应用";
    default: return "windows";
  }
}

std::string GetApiFunctionText(std::string_view nameSpace, std::string_view function,
                               std::string_view platform) {
  return g_apiCatalogue.FunctionText(nameSpace, function, platform);
}

std::string GetPlatformApiText(std::string_view function, int projectPlatform) {
  return g_apiCatalogue.PlatformText(function, ApiPlatformName(projectPlatform));
}

std::string BuildApiKeywordList(int projectPlatform) {
  return g_apiCatalogue.KeywordList(ApiPlatformName(projectPlatform));
}

CatalogueMessageSink SetCatalogueMessageSink(CatalogueMessageSink sink) {
  return std::exchange(MessageSink(), std::move(sink));
}

void ReportCatalogueMessage(const std::string& textUtf8) {
  if (MessageSink()) MessageSink()(textUtf8);
}
