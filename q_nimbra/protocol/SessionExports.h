// The C interface of the cloud session, cloud-function calls and cloud-disk
// transfers of libq_nimbra_win32.so. ANSI texts are in the library code
// page; wide texts are UTF-16 (char16_t) and wide sizes count UTF-16 units.
#pragma once

#include <cstdint>

extern "C" {

typedef void (*QnMessageCallbackA)(int code, const char* text);
typedef void (*QnMessageCallbackW)(int code, const char16_t* text);
typedef void (*QnLoginExCallbackA)(int value, const char* text, char* reply);
typedef void (*QnLoginExCallbackW)(int value, const char16_t* text, char16_t* reply);

// The string object commoninterfaceStringW returns (28 bytes): the text in
// place when the capacity is at most 7 units, otherwise the first bytes hold
// the address of the text's own block.
struct QnDllStringW {
  unsigned char text[16];
  uint32_t length;    // UTF-16 units
  uint32_t capacity;  // UTF-16 units, at least 7
  uint32_t reserved;
};

// registration, login, logout, status, callbacks
int32_t reg(const char* firstId, const char* appKey);
int32_t regW(const char16_t* firstId, const char16_t* appKey);
int32_t nmbreg(const char* appKey);
int32_t nmbregW(const char16_t* appKey);
int32_t login(const char* account, const char* loginText, char* out, uint32_t outLen);
int32_t loginW(const char16_t* account, const char16_t* loginText, char16_t* out, uint32_t outLen);
int32_t pushconnect(const char* account, const char* loginText, char* out, uint32_t outLen);
int32_t pushconnectW(const char16_t* account, const char16_t* loginText, char16_t* out, uint32_t outLen);
int32_t logout(void);
int32_t getstatus(void);
intptr_t msgcallback_push(QnMessageCallbackA cb);
intptr_t msgcallback_pushW(QnMessageCallbackW cb);
intptr_t msgcallback_login(QnMessageCallbackA cb);
intptr_t msgcallback_loginW(QnMessageCallbackW cb);
intptr_t msgcallback_loginex(QnLoginExCallbackA cb);
intptr_t msgcallback_loginexW(QnLoginExCallbackW cb);

// cloud-function calls
int32_t commoninterface(const char* call, char* out, uint32_t outLen, int32_t timeoutSeconds);
int32_t commoninterfaceW(const char16_t* call, char16_t* out, uint32_t outLen, int32_t timeoutSeconds);
QnDllStringW* commoninterfaceStringW(const char16_t* call, int32_t* code, int32_t timeoutSeconds);
void ReleaseDllStringW(QnDllStringW* text);

// cloud-disk transfers
int32_t downloadfile(const char* cloudName, const char* localPath);
int32_t downloadfileW(const char16_t* cloudName, const char16_t* localPath);
int32_t downloadfileex(const char* cloudName, const char* localPath, const char* extra);
int32_t downloadfileexW(const char16_t* cloudName, const char16_t* localPath, const char16_t* extra);
int32_t uploadfile(const char* localPath, const char* cloudName);
int32_t uploadfileW(const char16_t* localPath, const char16_t* cloudName);
int32_t uploadfileex(const char* localPath, const char* cloudName, const char* extra);
int32_t uploadfileexW(const char16_t* localPath, const char16_t* cloudName, const char16_t* extra);
int32_t getprogress(const char* localPath);
int32_t getprogressW(const char16_t* localPath);
int32_t stopdownload(const char* localPath);
int32_t stopdownloadW(const char16_t* localPath);
int32_t stopupload(const char* localPath);
int32_t stopuploadW(const char16_t* localPath);

}  // extern "C"

static_assert(sizeof(QnDllStringW) == 28, "the string object keeps its 28-byte layout");
