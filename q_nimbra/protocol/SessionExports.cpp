// The exports of the cloud session, cloud-function calls and cloud-disk
// transfers, in their ANSI and wide forms.
#include "SessionExports.h"

#include <cstdlib>
#include <cstring>

#include "CloudApi.h"
#include "CloudTransfer.h"
#include "Session.h"
#include "core/export_frame.h"
#include "core/text.h"

namespace {

qn::TextArg Arg(const char* text) { return qn::TextArg::FromAnsi(text); }
qn::TextArg Arg(const char16_t* text) { return qn::TextArg::FromWide(text); }
// A text argument as UTF-8; a null pointer counts as the empty text.
template <class Ch>
std::string Text(const Ch* text) {
  return std::string(Arg(text).Utf8());
}

void FillReply(const std::string& utf8, char* out, uint32_t outLen) { qn::FillReplyAnsi(utf8, out, outLen); }
void FillReply(const std::string& utf8, char16_t* out, uint32_t outLen) { qn::FillReplyWide(utf8, out, outLen); }

// The code-returning exports that fill a reply buffer: the body runs, then
// all outLen units of out are zeroed and the reply copied in, cut at outLen.
// A null out with a size is the fault the catch-all guard reports.
template <class Ch, class Body>
int32_t WithReply(Ch* out, uint32_t outLen, Body&& body) {
  return qn::Guard<int32_t>(1, [&]() -> int32_t {
    std::string reply;
    int32_t code = body(reply);
    if (!out && outLen) {
      qn::StoreLastErrorRowText(qn::kRowInvalidPointer);
      return 1;
    }
    FillReply(reply, out, outLen);
    return code;
  });
}

template <class Ch>
int32_t Login(const Ch* account, const Ch* loginText, Ch* out, uint32_t outLen) {
  return WithReply(out, outLen, [&](std::string& reply) {
    return CloudApi::Login(Text(account), Text(loginText), reply);
  });
}

template <class Ch>
int32_t PushConnect(const Ch* account, const Ch* loginText, Ch* out, uint32_t outLen) {
  return WithReply(out, outLen, [&](std::string& reply) {
    return CloudApi::PushConnect(Text(account), Text(loginText), reply);
  });
}

template <class Ch>
int32_t CommonInterface(const Ch* call, Ch* out, uint32_t outLen, int32_t timeoutSeconds) {
  return WithReply(out, outLen, [&](std::string& reply) {
    return CloudApi::CommonInterface(Text(call), timeoutSeconds, reply);
  });
}

template <class Callback>
intptr_t RegisterCallback(std::atomic<Callback>& slot, std::atomic<bool>& wideFlag, bool wide, Callback cb) {
  qn::ResetLastError();
  if (!cb) return 0;
  slot = cb;
  wideFlag = wide;
  return reinterpret_cast<intptr_t>(cb);
}

QnDllStringW* NewDllString(const std::u16string& text) {
  auto* object = static_cast<QnDllStringW*>(std::calloc(1, sizeof(QnDllStringW)));
  if (!object) return nullptr;
  object->length = uint32_t(text.size());
  if (text.size() <= 7) {
    object->capacity = 7;
    std::memcpy(object->text, text.data(), text.size() * sizeof(char16_t));
    return object;
  }
  auto* block = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  if (!block) {
    std::free(object);
    return nullptr;
  }
  std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
  block[text.size()] = 0;
  object->capacity = uint32_t(text.size());
  static_assert(sizeof block <= sizeof object->text, "the text address fits the in-place area");
  std::memcpy(object->text, &block, sizeof block);
  return object;
}

template <class Ch>
int32_t Download(const Ch* cloudName, const Ch* localPath, const Ch* extra) {
  return qn::Guard<int32_t>(1, [&] { return CloudApi::DownloadFile(Text(cloudName), Text(extra), Text(localPath)); });
}

template <class Ch>
int32_t Upload(const Ch* localPath, const Ch* cloudName, const Ch* extra) {
  return qn::Guard<int32_t>(1, [&] { return CloudApi::UploadFile(Text(cloudName), Text(localPath), Text(extra)); });
}

template <class Ch>
int32_t Progress(const Ch* localPath) {
  return qn::GuardSilently<int32_t>(0, [&] { return TransferTable::GetProgress(Text(localPath)); });
}

template <class Ch>
int32_t Stop(const Ch* localPath) {
  return qn::GuardSilently<int32_t>(0, [&] { return TransferTable::RequestStop(Text(localPath)) ? 1 : 0; });
}

}  // namespace

// ---- Registration, login, logout, status, callbacks -------------------------

QN_EXPORT int32_t reg(const char* firstId, const char* appKey) {
  return qn::Guard<int32_t>(1, [&] { return CloudApi::Reg(Text(firstId), Text(appKey)); });
}
QN_EXPORT int32_t regW(const char16_t* firstId, const char16_t* appKey) {
  return qn::Guard<int32_t>(1, [&] { return CloudApi::Reg(Text(firstId), Text(appKey)); });
}
QN_EXPORT int32_t nmbreg(const char* appKey) {
  return qn::Guard<int32_t>(1, [&] { return CloudApi::Reg(std::string(), Text(appKey)); });
}
QN_EXPORT int32_t nmbregW(const char16_t* appKey) {
  return qn::Guard<int32_t>(1, [&] { return CloudApi::Reg(std::string(), Text(appKey)); });
}

QN_EXPORT int32_t login(const char* account, const char* loginText, char* out, uint32_t outLen) {
  return Login(account, loginText, out, outLen);
}
QN_EXPORT int32_t loginW(const char16_t* account, const char16_t* loginText, char16_t* out, uint32_t outLen) {
  return Login(account, loginText, out, outLen);
}
QN_EXPORT int32_t pushconnect(const char* account, const char* loginText, char* out, uint32_t outLen) {
  return PushConnect(account, loginText, out, outLen);
}
QN_EXPORT int32_t pushconnectW(const char16_t* account, const char16_t* loginText, char16_t* out,
                               uint32_t outLen) {
  return PushConnect(account, loginText, out, outLen);
}

QN_EXPORT int32_t logout(void) {
  return qn::Guard<int32_t>(1, [] { return CloudApi::Logout(); });
}

QN_EXPORT int32_t getstatus(void) { return TheSession().status; }

QN_EXPORT intptr_t msgcallback_push(QnMessageCallbackA cb) {
  return RegisterCallback(TheSession().pushA, TheSession().pushWide, false, cb);
}
QN_EXPORT intptr_t msgcallback_pushW(QnMessageCallbackW cb) {
  return RegisterCallback(TheSession().pushW, TheSession().pushWide, true, cb);
}
QN_EXPORT intptr_t msgcallback_login(QnMessageCallbackA cb) {
  return RegisterCallback(TheSession().loginA, TheSession().loginWide, false, cb);
}
QN_EXPORT intptr_t msgcallback_loginW(QnMessageCallbackW cb) {
  return RegisterCallback(TheSession().loginW, TheSession().loginWide, true, cb);
}
QN_EXPORT intptr_t msgcallback_loginex(QnLoginExCallbackA cb) {
  return RegisterCallback(TheSession().loginExA, TheSession().loginExWide, false, cb);
}
QN_EXPORT intptr_t msgcallback_loginexW(QnLoginExCallbackW cb) {
  return RegisterCallback(TheSession().loginExW, TheSession().loginExWide, true, cb);
}

// ---- Cloud-function calls ---------------------------------------------------

QN_EXPORT int32_t commoninterface(const char* call, char* out, uint32_t outLen, int32_t timeoutSeconds) {
  return CommonInterface(call, out, outLen, timeoutSeconds);
}
QN_EXPORT int32_t commoninterfaceW(const char16_t* call, char16_t* out, uint32_t outLen, int32_t timeoutSeconds) {
  return CommonInterface(call, out, outLen, timeoutSeconds);
}

QN_EXPORT QnDllStringW* commoninterfaceStringW(const char16_t* call, int32_t* code, int32_t timeoutSeconds) {
  return qn::Guard<QnDllStringW*>(nullptr, [&] {
    std::string reply;
    int32_t c = CloudApi::CommonInterface(Text(call), timeoutSeconds, reply);
    if (code) *code = c;
    return NewDllString(qn::Utf8ToUtf16(reply));
  });
}

QN_EXPORT void ReleaseDllStringW(QnDllStringW* text) {
  if (!text) return;
  if (text->capacity > 7) {
    char16_t* block = nullptr;
    std::memcpy(&block, text->text, sizeof block);
    std::free(block);
  }
  std::free(text);
}

// ---- Cloud-disk transfers ---------------------------------------------------

QN_EXPORT int32_t downloadfile(const char* cloudName, const char* localPath) {
  return Download<char>(cloudName, localPath, "");
}
QN_EXPORT int32_t downloadfileW(const char16_t* cloudName, const char16_t* localPath) {
  return Download<char16_t>(cloudName, localPath, u"");
}
QN_EXPORT int32_t downloadfileex(const char* cloudName, const char* localPath, const char* extra) {
  return Download(cloudName, localPath, extra);
}
QN_EXPORT int32_t downloadfileexW(const char16_t* cloudName, const char16_t* localPath, const char16_t* extra) {
  return Download(cloudName, localPath, extra);
}
QN_EXPORT int32_t uploadfile(const char* localPath, const char* cloudName) {
  return Upload<char>(localPath, cloudName, "");
}
QN_EXPORT int32_t uploadfileW(const char16_t* localPath, const char16_t* cloudName) {
  return Upload<char16_t>(localPath, cloudName, u"");
}
QN_EXPORT int32_t uploadfileex(const char* localPath, const char* cloudName, const char* extra) {
  return Upload(localPath, cloudName, extra);
}
QN_EXPORT int32_t uploadfileexW(const char16_t* localPath, const char16_t* cloudName, const char16_t* extra) {
  return Upload(localPath, cloudName, extra);
}

QN_EXPORT int32_t getprogress(const char* localPath) { return Progress(localPath); }
QN_EXPORT int32_t getprogressW(const char16_t* localPath) { return Progress(localPath); }

// stopdownload and stopupload are two names of one export (and the wide
// forms likewise).
QN_EXPORT int32_t stopdownload(const char* localPath) { return Stop(localPath); }
QN_EXPORT int32_t stopdownloadW(const char16_t* localPath) { return Stop(localPath); }
QN_EXPORT int32_t stopupload(const char* localPath) __attribute__((alias("stopdownload")));
QN_EXPORT int32_t stopuploadW(const char16_t* localPath) __attribute__((alias("stopdownloadW")));
