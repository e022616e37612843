// The C interface of libq_nimbra_win32.so, as programs and tests call it.
// ANSI texts are in the library code page (GBK unless changed); wide texts
// are UTF-16 (char16_t) and wide sizes count UTF-16 units. JSON handles are
// 32-bit ids.
#pragma once

#include <cstdint>

extern "C" {

// version, last error, error texts, adapter addresses
int32_t ver(char* out, uint32_t outLen);
int32_t verW(char16_t* out, uint32_t outLen);
int32_t getlasterror(char* out, uint32_t outLen);
int32_t getlasterrorW(char16_t* out, uint32_t outLen);
bool translateerr(int32_t code, char* out, uint32_t outLen);
bool translateerrW(int32_t code, char16_t* out, uint32_t outLen);
int32_t getmac(char* out, uint32_t outLen);
int32_t getmacW(char16_t* out, uint32_t outLen);

}  // extern "C"
