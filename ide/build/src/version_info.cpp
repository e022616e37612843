#include "build/version_info.h"

#include <vector>

#include "build/version_block.h"
#include "platform/fileio.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace qk::build {
namespace {

const VersionFieldKey kKeys[kVersionFieldCount] = {
    {u"ProductName", &VersionFields::productName},
    {u"FileDescription", &VersionFields::fileDescription},
    {u"FileVersion", &VersionFields::fileVersion},
    {u"ProductVersion", &VersionFields::productVersion},
    {u"InternalName", &VersionFields::internalName},
    {u"CompanyName", &VersionFields::companyName},
    {u"LegalCopyright", &VersionFields::legalCopyright},
};

void Save(VersionFields& f, std::u16string VersionFields::*field, const char16_t* key, std::u16string_view text,
          const ProjectValueWriter& write) {
  if (write) write(kVersionSection, key, text);
  f.*field = std::u16string(text);
}

uint32_t Get(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::u16string Decimal(uint32_t n) { return Utf8ToWide(std::to_string(n)); }

}  // namespace

VersionFields::VersionFields()
    : productName(u"QK"),
      fileDescription(u"QK"),
      fileVersion(u"1.0.0.0"),
      productVersion(u"1.0.0.0"),
      internalName(u"QK"),
      companyName(u"Vantoril"),
      legalCopyright(u"Copyright (C) Vantoril. All rights reserved.") {}

bool VersionFields::operator==(const VersionFields& o) const {
  for (const VersionFieldKey& k : kKeys)
    if (this->*k.field != o.*k.field) return false;
  return true;
}

const VersionFieldKey* VersionFieldKeys() { return kKeys; }

void ResetVersionInfo(VersionFields& fields) { fields = VersionFields(); }

void LoadVersionInfo(VersionFields& fields, const ProjectValueReader& read) {
  if (!read) return;
  for (const VersionFieldKey& k : kKeys) {
    std::u16string v = read(kVersionSection, k.key);
    if (!v.empty()) fields.*k.field = v;
  }
}

bool IsVersionInfoCustomized(const VersionFields& fields) { return fields != VersionFields(); }

void SaveVersionProductName(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::productName, u"ProductName", t, w);
}
void SaveVersionFileDescription(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::fileDescription, u"FileDescription", t, w);
}
void SaveVersionFileVersion(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::fileVersion, u"FileVersion", t, w);
}
void SaveVersionProductVersion(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::productVersion, u"ProductVersion", t, w);
}
void SaveVersionInternalName(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::internalName, u"InternalName", t, w);
}
void SaveVersionCompanyName(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::companyName, u"CompanyName", t, w);
}
void SaveVersionLegalCopyright(VersionFields& f, std::u16string_view t, const ProjectValueWriter& w) {
  Save(f, &VersionFields::legalCopyright, u"LegalCopyright", t, w);
}

ParsedVersion ParseVersionText(std::u16string_view version) {
  uint32_t n[4] = {0, 0, 0, 0};
  size_t part = 0;
  bool inDigits = true;
  for (char16_t c : version) {
    if (c == u'.') {
      if (++part == 4) break;
      inDigits = true;
    } else if (inDigits && c >= u'0' && c <= u'9') {
      n[part] = (n[part] * 10 + (c - u'0')) % 65536;
    } else {
      inDigits = false;  // like a decimal conversion: digits after a non-digit are not read
    }
  }
  ParsedVersion p;
  p.ms = n[0] << 16 | n[1];
  p.ls = n[2] << 16 | n[3];
  p.text = Decimal(n[0]) + u", " + Decimal(n[1]) + u", " + Decimal(n[2]) + u", " + Decimal(n[3]);
  return p;
}

bool WriteVersionResource(const std::string& programPath, std::u16string_view projectName,
                          const VersionFields& fields, const ProjectValueWriter& write) {
  res::ResourceUpdate update;
  if (!update.Begin(programPath)) return false;
  const std::string type = res::NumberedType(res::kTypeVersion);
  const res::Resource* found = nullptr;
  for (const res::Resource& r : update.table())
    if (r.type == type) {
      found = &r;
      break;
    }
  if (!found) return false;
  VersionBlock block;
  if (!block.Parse(found->bytes) || !block.HasFixedInfo()) return false;
  res::Resource out{found->type, found->id, found->language, {}};

  block.SetString(u"OriginalFilename", std::u16string(projectName) + u".exe");
  if (!fields.productName.empty()) block.SetString(u"ProductName", fields.productName);
  if (!fields.fileDescription.empty()) block.SetString(u"FileDescription", fields.fileDescription);
  if (!fields.fileVersion.empty()) {
    ParsedVersion v = ParseVersionText(fields.fileVersion);
    block.SetFileVersion(v.ms, v.ls);
    block.SetString(u"FileVersion", v.text);
  }
  if (!fields.productVersion.empty()) {
    ParsedVersion v = ParseVersionText(fields.productVersion);
    block.SetProductVersion(v.ms, v.ls);
    block.SetString(u"ProductVersion", v.text);
  }
  if (!fields.internalName.empty()) block.SetString(u"InternalName", fields.internalName);
  if (!fields.companyName.empty()) block.SetString(u"CompanyName", fields.companyName);
  if (!fields.legalCopyright.empty()) block.SetString(u"LegalCopyright", fields.legalCopyright);

  out.bytes = block.Serialize();
  if (out.bytes.size() > 0xFFFF) return false;  // a block's length is 16 bits
  if (!update.Update(std::move(out)) || !update.Commit()) return false;
  if (write)
    for (const VersionFieldKey& k : kKeys) write(kVersionSection, k.key, fields.*k.field);
  return true;
}

bool SetExeIcon(const std::string& iconPath, const std::string& programPath) {
  std::string ico;
  if (!ReadWholeFile(iconPath, ico) || ico.size() < 6) return false;
  // An icon file: reserved 0, type 1, at least one image. Anything else (a
  // cursor, an empty or foreign file) keeps the program's icon.
  if (Get(ico, 0, 2) != 0 || Get(ico, 2, 2) != 1) return false;
  size_t count = Get(ico, 4, 2);
  if (count == 0 || ico.size() < 6 + 16 * count) return false;
  std::string group = ico.substr(0, 6);
  std::vector<res::Resource> images;
  for (size_t i = 0; i < count; ++i) {
    size_t entry = 6 + 16 * i;
    group += ico.substr(entry, 12);  // width … image size
    group += static_cast<char>(i & 0xFF);
    group += static_cast<char>((i >> 8) & 0xFF);
    uint64_t size = Get(ico, entry + 8, 4), offset = Get(ico, entry + 12, 4);
    if (offset > ico.size() || size > ico.size() - offset) return false;  // a missing image keeps the old icon
    images.push_back({res::NumberedType(res::kTypeIcon), static_cast<uint32_t>(i), kResourceLanguage,
                      ico.substr(offset, size)});
  }
  res::ResourceUpdate update;
  if (!update.Begin(programPath)) return false;
  if (!update.Update({res::NumberedType(res::kTypeGroupIcon), 0, kResourceLanguage, std::move(group)})) return false;
  for (res::Resource& r : images)
    if (!update.Update(std::move(r))) return false;
  return update.Commit();
}

void SavePackageName(std::u16string& packageName, std::u16string_view value, std::u16string_view rowName,
                     const ProjectValueWriter& write) {
  if (rowName != kPackageNameRow || value.empty()) return;
  packageName = std::u16string(value);
  if (write) write(u"ProjInfo", u"PackageName", value);
}

void LoadPackageName(std::u16string& packageName, const ProjectValueReader& read,
                     const std::function<bool(std::u16string_view)>& isValid) {
  if (!read) return;
  std::u16string v = read(u"ProjInfo", u"PackageName");
  if (!v.empty() && isValid && isValid(v)) packageName = v;
}

}  // namespace qk::build
