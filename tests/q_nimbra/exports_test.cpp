// The built shared library itself: loaded with dlopen, its exports called by
// name, and its dynamic symbol table holding exactly the listed names.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kLibrary = std::string(QK_STAGE_DIR) + "/libq_nimbra_win32.so";

class Library : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { handle_ = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL); }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
  }
  template <class F>
  static F Get(const char* name) {
    void* p = handle_ ? dlsym(handle_, name) : nullptr;
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F>(p);
  }
  static std::string LastError() {
    auto getlasterrorW = Get<int32_t (*)(char16_t*, uint32_t)>("getlasterrorW");
    char16_t buf[260] = {};
    getlasterrorW(buf, 260);
    std::string ascii;
    for (char16_t* p = buf; *p; ++p) ascii += *p < 0x80 ? static_cast<char>(*p) : '?';
    return ascii;
  }
  static void* handle_;
};
void* Library::handle_ = nullptr;

using TextFn = int32_t (*)(const char*, char*, uint32_t);
using CipherFn = int32_t (*)(const char*, const char*, char*, uint32_t);

std::string Call(TextFn f, const char* in) {
  char buf[512] = {};
  f(in, buf, sizeof buf);
  return buf;
}

// The defined global symbols of an ELF shared object's dynamic symbol table.
std::set<std::string> DynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (elf.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr eh;
  std::memcpy(&eh, elf.data(), sizeof eh);
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), elf.data() + eh.e_shoff, eh.e_shnum * sizeof(Elf64_Shdr));
  for (const auto& sh : sections) {
    if (sh.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr& strtab = sections[sh.sh_link];
    for (size_t off = sh.sh_offset; off + sizeof(Elf64_Sym) <= sh.sh_offset + sh.sh_size;
         off += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, elf.data() + off, sizeof sym);
      const int bind = ELF64_ST_BIND(sym.st_info);
      if (sym.st_shndx == SHN_UNDEF || sym.st_name == 0) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
      names.insert(elf.data() + strtab.sh_offset + sym.st_name);
    }
  }
  return names;
}

std::set<std::string> ListedNames() {
  std::ifstream in(QN_EXPORT_LIST);
  std::set<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    for (std::string w; words >> w;) names.insert(w);
  }
  return names;
}

}  // namespace

TEST_F(Library, Loads) { ASSERT_NE(handle_, nullptr) << dlerror(); }

TEST_F(Library, FrameExports) {
  auto ver = Get<int32_t (*)(char*, uint32_t)>("ver");
  auto verW = Get<int32_t (*)(char16_t*, uint32_t)>("verW");
  auto translateerr = Get<bool (*)(int32_t, char*, uint32_t)>("translateerr");
  char buf[8] = {};
  EXPECT_EQ(ver(nullptr, 0), 3);
  EXPECT_EQ(ver(buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "1.3");
  EXPECT_EQ(verW(nullptr, 0), 4);
  EXPECT_EQ(ver(nullptr, 5), 0);
  char text[64] = {};
  EXPECT_TRUE(translateerr(-21, text, sizeof text));
  EXPECT_EQ(std::string(text).substr(0, 15), "errcode : -21,\xCE");  // GBK follows
  EXPECT_TRUE(Get<void*>("getmac") != nullptr);
}

TEST_F(Library, HashAndBase64Exports) {
  EXPECT_EQ(Call(Get<TextFn>("md5"), "abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Call(Get<TextFn>("sha256"), "abc"),
            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(Call(Get<TextFn>("crc32"), "123456789"), "2639F4CB");
  EXPECT_EQ(Call(Get<TextFn>("base64encode"), "foobar"), "Zm9vYmFy");
  EXPECT_EQ(Call(Get<TextFn>("base64decode"), "Zm9vYmFy"), "foobar");
}

TEST_F(Library, CipherAndRsaExports) {
  auto enc = Get<CipherFn>("aesencrypt");
  auto dec = Get<CipherFn>("aesdecrypt");
  char hex[128] = {}, back[64] = {};
  EXPECT_EQ(enc("QK", "key", hex, sizeof hex), 32);
  EXPECT_EQ(dec(hex, "key", back, sizeof back), 2);
  EXPECT_STREQ(back, "QK");
  auto gen = Get<int32_t (*)(const char*, char*, int32_t, char*, int32_t, int32_t)>("generatersakey");
  std::vector<char> priv(4096), pub(1024);
  ASSERT_EQ(gen("s", priv.data(), 4096, pub.data(), 1024, 0), 1);
  auto rsaenc = Get<CipherFn>("rsaencrypt");
  auto rsadec = Get<CipherFn>("rsadecrypt");
  std::vector<char> cipher(600);
  ASSERT_EQ(rsaenc("abc", pub.data(), cipher.data(), 600), 256);
  EXPECT_EQ(rsadec(cipher.data(), priv.data(), back, sizeof back), 3);
  EXPECT_STREQ(back, "abc");
  EXPECT_EQ(dec("", "key", back, sizeof back), 0);
  EXPECT_NE(LastError().find("ciphertext length is not a multiple of block size"), std::string::npos);
}

TEST_F(Library, JsonExports) {
  auto create = Get<uint32_t (*)()>("jsoncreate");
  auto pushint = Get<int32_t (*)(uint32_t, const char*, int32_t)>("jsonpushint");
  auto tostring = Get<int32_t (*)(uint32_t, char*, uint32_t)>("jsontostring");
  auto parse = Get<uint32_t (*)(const char*)>("jsonparse");
  auto type = Get<int32_t (*)(uint32_t)>("jsongettype");
  auto release = Get<int32_t (*)(uint32_t)>("jsonfree");
  const uint32_t h = create();
  EXPECT_EQ(pushint(h, "a", 1), 0);
  char buf[32] = {};
  EXPECT_EQ(tostring(h, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, R"({"a":1})");
  EXPECT_EQ(release(h), 1);
  EXPECT_EQ(type(h), -1);
  EXPECT_EQ(parse("{} {}"), 0u);
  const uint32_t n = parse("5000000000");
  EXPECT_EQ(type(n), 5);
  EXPECT_EQ(release(n), 1);
}

TEST_F(Library, ExportsExactlyTheListedNames) {
  const std::set<std::string> exported = DynamicSymbols(kLibrary);
  const std::set<std::string> listed = ListedNames();
  ASSERT_FALSE(listed.empty());
  for (const std::string& name : exported) EXPECT_TRUE(listed.count(name)) << "unlisted: " << name;
  // Every utility name is there (the session names join with the session code).
  const std::set<std::string> session = {
      "reg", "regW", "nmbreg", "nmbregW", "login", "loginW", "pushconnect", "pushconnectW",
      "logout", "getstatus", "msgcallback_push", "msgcallback_pushW", "msgcallback_login",
      "msgcallback_loginW", "msgcallback_loginex", "msgcallback_loginexW", "commoninterface",
      "commoninterfaceW", "commoninterfaceStringW", "ReleaseDllStringW", "downloadfile",
      "downloadfileW", "downloadfileex", "downloadfileexW", "uploadfile", "uploadfileW",
      "uploadfileex", "uploadfileexW", "getprogress", "getprogressW", "stopdownload",
      "stopdownloadW", "stopupload", "stopuploadW"};
  size_t utility = 0;
  for (const std::string& name : listed) {
    if (session.count(name)) continue;
    ++utility;
    EXPECT_TRUE(exported.count(name)) << "missing: " << name;
  }
  EXPECT_EQ(utility, 185u);
}
