// The cloud methods behind the session, call and transfer exports. Texts are
// UTF-8; results are public error codes, and every non-zero code is stored
// as the last error with its text.
#pragma once

#include <cstdint>
#include <string>

struct CloudApi {
  static int32_t Reg(const std::string& firstId, const std::string& appKey);
  static int32_t Login(const std::string& account, const std::string& loginText, std::string& reply);
  static int32_t PushConnect(const std::string& account, const std::string& loginText, std::string& reply);
  static int32_t Logout();
  static int32_t CommonInterface(const std::string& call, int32_t timeoutSeconds, std::string& reply);
  static int32_t DownloadFile(const std::string& cloudName, const std::string& extra, const std::string& localPath);
  static int32_t UploadFile(const std::string& cloudName, const std::string& localPath, const std::string& extra);
};

// Public codes the cloud methods produce themselves.
enum : int32_t {
  kCodeNotRegistered = -9,
  kCodePushModeActive = -30,
  kCodeNormalModeActive = -29,
  kCodeArgumentTooLong = -41,
  kCodeIllegalPath = -45,
};

// Maps an internal code, stores a failure as the last error, returns the
// public code.
int32_t FinishWithCode(uint32_t internal);
// Stores a public failure code as the last error and returns it.
int32_t FailWith(int32_t code);
