// Gives the freshly linked stub its own version block (the environment's
// default version fields under id 1, language 2052), as a program built for
// Windows carries one from its resource script. Generated programs start from
// this block and change it only where the project sets its own fields.
#include <cstdio>

#include "build/version_block.h"
#include "build/version_info.h"
#include "platform/resources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <stub program>\n", argv[0]);
    return 2;
  }
  const qk::build::VersionFields d;
  qk::build::ParsedVersion file = qk::build::ParseVersionText(d.fileVersion);
  qk::build::ParsedVersion product = qk::build::ParseVersionText(d.productVersion);
  qk::build::VersionBlock block = qk::build::MakeVersionBlock(
      file.ms, file.ls, product.ms, product.ls,
      {{u"CompanyName", d.companyName},
       {u"FileDescription", d.fileDescription},
       {u"FileVersion", file.text},
       {u"InternalName", d.internalName},
       {u"LegalCopyright", d.legalCopyright},
       {u"OriginalFilename", u"exebak.bak"},
       {u"ProductName", d.productName},
       {u"ProductVersion", product.text}});
  qk::res::ResourceUpdate update;
  if (!update.Begin(argv[1]) ||
      !update.Update({qk::res::NumberedType(qk::res::kTypeVersion), 1, qk::build::kResourceLanguage,
                      block.Serialize()}) ||
      !update.Commit()) {
    std::fprintf(stderr, "%s: cannot write the version block of %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
