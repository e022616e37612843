// The version fields of a generated Windows program, their defaults and their
// place in the project file, the version resource written from them, and the
// program's icon taken from an .ico file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qk::build {

// The seven version fields of the open project.
struct VersionFields {
  std::u16string productName;
  std::u16string fileDescription;
  std::u16string fileVersion;
  std::u16string productVersion;
  std::u16string internalName;
  std::u16string companyName;
  std::u16string legalCopyright;

  VersionFields();  // the defaults
  bool operator==(const VersionFields& o) const;
  bool operator!=(const VersionFields& o) const { return !(*this == o); }
};

// Project-file access, as project management offers it: read gives "" for a
// missing value; write returns false when no project file was written.
using ProjectValueReader = std::function<std::u16string(std::u16string_view section, std::u16string_view key)>;
using ProjectValueWriter =
    std::function<bool(std::u16string_view section, std::u16string_view key, std::u16string_view value)>;

constexpr char16_t kVersionSection[] = u"VersionInfo";

// The fields in table order with their project-file keys.
struct VersionFieldKey {
  const char16_t* key;
  std::u16string VersionFields::*field;
};
const VersionFieldKey* VersionFieldKeys();  // seven entries
constexpr int kVersionFieldCount = 7;

void ResetVersionInfo(VersionFields& fields);
// Each non-empty value under "VersionInfo" replaces its field; others stay.
void LoadVersionInfo(VersionFields& fields, const ProjectValueReader& read);
// True when any field differs from its default (case matters).
bool IsVersionInfoCustomized(const VersionFields& fields);

// The seven save operations: write the project value, then set the field, also
// when no project file was written.
void SaveVersionProductName(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);
void SaveVersionFileDescription(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);
void SaveVersionFileVersion(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);
void SaveVersionProductVersion(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);
void SaveVersionInternalName(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);
void SaveVersionCompanyName(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);
void SaveVersionLegalCopyright(VersionFields& f, std::u16string_view text, const ProjectValueWriter& write);

// "a.b.c.d" → the two fixed words (a×65536+b, c×65536+d), each number modulo
// 65536, and the text "a, b, c, d". Missing or non-numeric parts count as 0.
struct ParsedVersion {
  uint32_t ms = 0, ls = 0;
  std::u16string text;
};
ParsedVersion ParseVersionText(std::u16string_view version);

// Writes the fields into the program's first version resource (kept under its
// own id and language); a program without one, or whose fixed part lacks the
// signature, is left alone. After a successful write every field is written to
// the project file. Returns whether the resource was written.
bool WriteVersionResource(const std::string& programPath, std::u16string_view projectName,
                          const VersionFields& fields, const ProjectValueWriter& write);

// Replaces the program's icon from an .ico file: a group icon with id 0 and one
// icon per image with id = its index, all language 2052. Nothing is changed
// unless the group and every image were stored. Returns whether it committed.
bool SetExeIcon(const std::string& iconPath, const std::string& programPath);

constexpr uint16_t kResourceLanguage = 2052;

// The Android package name of the project (default "com.qk"), kept under
// ProjInfo/PackageName.
constexpr char16_t kDefaultPackageName[] = u"com.qk";
constexpr char16_t kPackageNameRow[] = u"项目包名";
// For the properties pane's project rows: only the row "项目包名" with a
// non-empty value changes the package name and writes it to the project.
void SavePackageName(std::u16string& packageName, std::u16string_view value, std::u16string_view rowName,
                     const ProjectValueWriter& write);
// A non-empty stored name that `isValid` accepts replaces the package name.
void LoadPackageName(std::u16string& packageName, const ProjectValueReader& read,
                     const std::function<bool(std::u16string_view)>& isValid);

}  // namespace qk::build
