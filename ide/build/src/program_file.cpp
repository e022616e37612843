#include "build/program_file.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/resources.h"

namespace qk::build {

std::string MarkArchive(std::string archive, uint8_t buildByte) {
  if (!archive.empty()) archive[0] = static_cast<char>(buildByte);
  return archive;
}

const char* ProgramStatusText(ProgramStatus status) {
  switch (status) {
    case ProgramStatus::Ok: return "ok";
    case ProgramStatus::Unreadable: return "无法读取程序文件";
    case ProgramStatus::BadTable: return "程序的资源表已损坏";
    case ProgramStatus::NoArchive: return "程序没有附带的文件";
    case ProgramStatus::NotAnArchive: return "附带的文件不是可读的压缩包";
    case ProgramStatus::BadEntry: return "附带的文件中有不是普通文件的条目";
    case ProgramStatus::TooLarge: return "附带的文件太大";
    case ProgramStatus::CannotExtract: return "无法解压附带的文件";
  }
  return "";
}

ProgramStatus ReadProgramArchive(const std::string& programPath, uint8_t& buildByte, std::string& archive) {
  std::vector<res::Resource> table;
  switch (res::ReadResources(programPath, table)) {
    case res::ReadStatus::Unreadable: return ProgramStatus::Unreadable;
    case res::ReadStatus::Damaged: return ProgramStatus::BadTable;
    case res::ReadStatus::NoTable: return ProgramStatus::NoArchive;
    case res::ReadStatus::Ok: break;
  }
  const res::Resource* r =
      res::FindResource(table, kArchiveResourceType, kArchiveResourceId, kArchiveResourceLanguage);
  if (!r) return ProgramStatus::NoArchive;
  if (r->bytes.empty()) return ProgramStatus::NotAnArchive;
  buildByte = static_cast<uint8_t>(r->bytes[0]);
  archive = r->bytes;
  archive[0] = kSevenZipFirstByte;
  return ProgramStatus::Ok;
}

void RemoveUnpacked(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

ProgramStatus UnpackProgram(const std::string& programPath, UnpackedProgram& out, const std::string& tempRoot) {
  out = UnpackedProgram();
  std::string archive;
  uint8_t buildByte = 0;
  ProgramStatus st = ReadProgramArchive(programPath, buildByte, archive);
  if (st != ProgramStatus::Ok) return st;
  std::string root = tempRoot;
  if (root.empty()) {
    std::error_code ec;
    root = std::filesystem::temp_directory_path(ec).string();
    if (ec || root.empty()) root = "/tmp";
  }
  std::string tmpl = (std::filesystem::path(root) / "qk-run-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return ProgramStatus::CannotExtract;  // mkdtemp makes it mode 0700
  std::vector<std::string> names;
  switch (Extract7z(archive, tmpl, &names)) {
    case ExtractStatus::Ok: break;
    case ExtractStatus::NotAnArchive: st = ProgramStatus::NotAnArchive; break;
    case ExtractStatus::BadEntry: st = ProgramStatus::BadEntry; break;
    case ExtractStatus::TooLarge: st = ProgramStatus::TooLarge; break;
    case ExtractStatus::WriteFailed: st = ProgramStatus::CannotExtract; break;
  }
  if (st != ProgramStatus::Ok) {
    RemoveUnpacked(tmpl);
    return st;
  }
  out.buildByte = buildByte;
  out.folder = tmpl;
  out.entries = std::move(names);
  return ProgramStatus::Ok;
}

}  // namespace qk::build
