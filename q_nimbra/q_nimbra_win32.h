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

// hashes and checksums: md5, sha1, sha224, sha256, sha384, sha512, crc32,
// adler32, tiger, ripemd128, ripemd160, ripemd256, ripemd320
#define QN_DECLARE_HASH(name)                                              \
  int32_t name(const char* src, char* out, uint32_t outLen);              \
  int32_t name##W(const char16_t* src, char16_t* out, uint32_t outLen);   \
  int32_t name##file(const char* path, char* out, uint32_t outLen);       \
  int32_t name##fileW(const char16_t* path, char16_t* out, uint32_t outLen);
QN_DECLARE_HASH(md5)
QN_DECLARE_HASH(sha1)
QN_DECLARE_HASH(sha224)
QN_DECLARE_HASH(sha256)
QN_DECLARE_HASH(sha384)
QN_DECLARE_HASH(sha512)
QN_DECLARE_HASH(crc32)
QN_DECLARE_HASH(adler32)
QN_DECLARE_HASH(tiger)
QN_DECLARE_HASH(ripemd128)
QN_DECLARE_HASH(ripemd160)
QN_DECLARE_HASH(ripemd256)
QN_DECLARE_HASH(ripemd320)
#undef QN_DECLARE_HASH

// Base64
int32_t base64encode(const char* text, char* out, uint32_t outLen);
int32_t base64encodeW(const char16_t* text, char16_t* out, uint32_t outLen);
int32_t base64decode(const char* text, char* out, uint32_t outLen);
int32_t base64decodeW(const char16_t* text, char16_t* out, uint32_t outLen);
int32_t base64encodefile(const char* path, char* out, uint32_t outLen);
int32_t base64encodefileW(const char16_t* path, char16_t* out, uint32_t outLen);
int32_t base64decodefile(const char* text, const char* path);
int32_t base64decodefileW(const char16_t* text, const char16_t* path);

// RSA
int32_t generatersakey(const char* seed, char* priv, int32_t privLen, char* pub, int32_t pubLen,
                       int32_t bits);
int32_t generatersakeyW(const char16_t* seed, char16_t* priv, int32_t privLen, char16_t* pub,
                        int32_t pubLen, int32_t bits);
int32_t rsaencrypt(const char* text, const char* pubKey, char* out, uint32_t outLen);
int32_t rsaencryptW(const char16_t* text, const char16_t* pubKey, char16_t* out, uint32_t outLen);
int32_t rsadecrypt(const char* cipherHex, const char* privKey, char* out, uint32_t outLen);
int32_t rsadecryptW(const char16_t* cipherHex, const char16_t* privKey, char16_t* out,
                    uint32_t outLen);

// text and file ciphers: aes, des, tea, blowfish, rc2, rc5, rc6
#define QN_DECLARE_CIPHER(p)                                                                     \
  int32_t p##encrypt(const char* src, const char* key, char* out, uint32_t outLen);             \
  int32_t p##encryptW(const char16_t* src, const char16_t* key, char16_t* out, uint32_t outLen); \
  int32_t p##decrypt(const char* src, const char* key, char* out, uint32_t outLen);             \
  int32_t p##decryptW(const char16_t* src, const char16_t* key, char16_t* out, uint32_t outLen); \
  bool p##encryptfile(const char* src, const char* dst, const char* key);                       \
  bool p##encryptfileW(const char16_t* src, const char16_t* dst, const char16_t* key);          \
  bool p##decryptfile(const char* src, const char* dst, const char* key);                       \
  bool p##decryptfileW(const char16_t* src, const char16_t* dst, const char16_t* key);
QN_DECLARE_CIPHER(aes)
QN_DECLARE_CIPHER(des)
QN_DECLARE_CIPHER(tea)
QN_DECLARE_CIPHER(blowfish)
QN_DECLARE_CIPHER(rc2)
QN_DECLARE_CIPHER(rc5)
QN_DECLARE_CIPHER(rc6)
#undef QN_DECLARE_CIPHER

// JSON documents and reading
uint32_t jsonparse(const char* text);
uint32_t jsonparseW(const char16_t* text);
uint32_t jsoncreate();
int32_t jsonfree(uint32_t doc);
int32_t jsongettype(uint32_t handle);
int32_t jsongetsize(uint32_t handle);
int32_t jsongetobjectvalue(uint32_t object, const char* key, uint32_t* outValue);
int32_t jsongetobjectvalueW(uint32_t object, const char16_t* key, uint32_t* outValue);
int32_t jsongetarrayvalue(uint32_t array, uint32_t index, uint32_t* outValue);
int32_t jsongetat(uint32_t object, uint32_t index, uint32_t* outValue, char* nameOut,
                  int32_t nameLen);
int32_t jsongetatW(uint32_t object, uint32_t index, uint32_t* outValue, char16_t* nameOut,
                   int32_t nameLen);
int32_t jsongetint(uint32_t value);
uint32_t jsongetuint(uint32_t value);
int64_t jsongetint64(uint32_t value);
uint64_t jsongetuint64(uint32_t value);
double jsongetdouble(uint32_t value);
bool jsongetbool(uint32_t value);
int32_t jsongetnull(uint32_t value);
int32_t jsongetstring(uint32_t value, char* out, uint32_t outLen);
int32_t jsongetstringW(uint32_t value, char16_t* out, uint32_t outLen);
int32_t jsontostring(uint32_t handle, char* out, uint32_t outLen);
int32_t jsontostringW(uint32_t handle, char16_t* out, uint32_t outLen);

// JSON building and copying
#define QN_DECLARE_PUSH(name, Type)                                  \
  int32_t name(uint32_t doc, const char* key, Type value);          \
  int32_t name##W(uint32_t doc, const char16_t* key, Type value);
QN_DECLARE_PUSH(jsonpushint, int32_t)
QN_DECLARE_PUSH(jsonpushint64, int64_t)
QN_DECLARE_PUSH(jsonpushuint, uint32_t)
QN_DECLARE_PUSH(jsonpushuint64, uint64_t)
QN_DECLARE_PUSH(jsonpushdouble, double)
QN_DECLARE_PUSH(jsonpushbool, int32_t)
QN_DECLARE_PUSH(jsonpushobject, uint32_t)
#undef QN_DECLARE_PUSH
int32_t jsonpushstring(uint32_t doc, const char* key, const char* value);
int32_t jsonpushstringW(uint32_t doc, const char16_t* key, const char16_t* value);
int32_t jsonpushnull(uint32_t doc, const char* key);
int32_t jsonpushnullW(uint32_t doc, const char16_t* key);
int32_t jsonarrayaddint(uint32_t doc, int32_t value);
int32_t jsonarrayaddint64(uint32_t doc, int64_t value);
int32_t jsonarrayadduint(uint32_t doc, uint32_t value);
int32_t jsonarrayadduint64(uint32_t doc, uint64_t value);
int32_t jsonarrayadddouble(uint32_t doc, double value);
int32_t jsonarrayaddbool(uint32_t doc, int32_t value);
int32_t jsonarrayaddstring(uint32_t doc, const char* value);
int32_t jsonarrayaddstringW(uint32_t doc, const char16_t* value);
int32_t jsonarrayaddnull(uint32_t doc);
int32_t jsonarrayaddobject(uint32_t doc, uint32_t source);
int32_t jsoncopyobjectvalue(uint32_t object, const char* key, uint32_t* outHandle);
int32_t jsoncopyobjectvalueW(uint32_t object, const char16_t* key, uint32_t* outHandle);
int32_t jsoncopyarrayvalue(uint32_t array, uint32_t index, uint32_t* outHandle);
int32_t jsoncopyvalueat(uint32_t object, uint32_t index, uint32_t* outHandle, char* nameOut,
                        int32_t nameLen);
int32_t jsoncopyvalueatW(uint32_t object, uint32_t index, uint32_t* outHandle, char16_t* nameOut,
                         int32_t nameLen);

}  // extern "C"
