// Generation of a Windows-project program: the stub with the attachments
// archive ("LC"/139/2052, byte 0 the build byte), the main window's icon and
// the project's version fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "build/compile.h"
#include "build/version_info.h"

namespace qk::build {

// The three run-time libraries a program carries, stored in the archive as
// "QLib.Dll", "QApi.Dll" and "q_nimbra_win32.Dll".
struct RunTimeLibraries {
  std::string qlib, qapi, nimbra;
};

// The libraries of an install folder: QLib.Dll, QApi.Dll and the cloud client
// library libq_nimbra_win32.so.
RunTimeLibraries InstallFolderLibraries(const std::string& installFolder);

struct ExeGeneration {
  std::string stubPath;        // exebak.bak of the install folder
  std::string uiFilePath;      // the project's main.qwin
  std::string resourceFolder;  // the project's resource folder 资源
  std::string compileFolder;   // holds intermediate.qis after the compile
  std::string buildFolder;     // receives <project name>.exe
  std::u16string projectName;
  RunTimeLibraries libraries;
  uint8_t buildByte = 0;
  std::u16string iconPath;     // the main window's icon; empty keeps the stub's
  VersionFields version;
  ProjectValueWriter setProjectValue;                                  // may be empty
  IBuildHost* host = nullptr;  // output lines and progress; none: nothing is told
};

// Makes <build folder>/<project name>.exe. The program file is assembled in a
// temporary file and renamed over the target only when every step succeeded,
// so a failure leaves the previous program as it was. Returns true on success;
// the line ">%s 生成成功" is the last one and only follows a success.
bool GenerateExe(const ExeGeneration& job);

// The path of the program GenerateExe makes.
std::string ProgramPath(const std::string& buildFolder, std::u16string_view projectName);

}  // namespace qk::build
