// The export frame: caller-buffer protocol, last error, error texts, getmac.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "core/errors.h"
#include "test_util.h"

using namespace qn_test;

namespace {
#include "error_tables.inc"
}

TEST(NimbraFrame, VersionBufferProtocolAnsi) {
  qn::ResetLastError();
  EXPECT_EQ(ver(nullptr, 0), 3);

  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(ver(buf, 3), 3);
  EXPECT_EQ(std::string(buf, 4), "1.3x");  // no terminator

  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(ver(buf, 8), 3);
  EXPECT_STREQ(buf, "1.3");

  qn::StoreLastError(u"before", 42);
  EXPECT_EQ(ver(buf, 2), 0);
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  EXPECT_EQ(LastCode(), 42);  // ver does not reset, the no-text setter keeps the code

  EXPECT_EQ(ver(nullptr, 5), 0);
  EXPECT_EQ(LastText(), "无效的指针");
  EXPECT_EQ(LastCode(), 42);
}

TEST(NimbraFrame, VersionBufferProtocolWide) {
  qn::StoreLastError(u"kept", 7);
  EXPECT_EQ(verW(nullptr, 0), 4);
  char16_t buf[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(verW(buf, 2), 0);
  EXPECT_EQ(LastText(), "kept");  // the wide form leaves the last error alone
  EXPECT_EQ(verW(buf, 3), 4);
  EXPECT_EQ(std::u16string(buf, 4), u"1.3x");
  EXPECT_EQ(verW(buf, 4), 4);
  EXPECT_EQ(std::u16string(buf), u"1.3");
  EXPECT_EQ(verW(nullptr, 9), 0);
  EXPECT_EQ(LastText(), "无效的指针");
}

TEST(NimbraFrame, GetLastErrorBothForms) {
  qn::StoreLastError(u"abc", 12);
  EXPECT_EQ(getlasterror(nullptr, 100), 157);
  EXPECT_EQ(LastText(), "无效的指针");
  char buf[100];
  EXPECT_EQ(getlasterror(buf, sizeof buf), 12);
  EXPECT_EQ(Ansi("无效的指针"), buf);

  qn::ResetLastError();
  char four[6];
  std::memset(four, 'x', sizeof four);
  EXPECT_EQ(getlasterror(four, 4), 0);
  EXPECT_EQ(std::string(four, 4), Ansi("执行成功").substr(0, 4));  // two GBK characters
  EXPECT_EQ(four[4], 'x');

  char16_t wbuf[16];
  EXPECT_EQ(getlasterrorW(wbuf, 16), 0);
  EXPECT_EQ(std::u16string(wbuf), u"执行成功");
  EXPECT_EQ(getlasterrorW(nullptr, 0), 157);
}

TEST(NimbraFrame, AnsiLengthCountsBytesNotCharacters) {
  // "无效的指针" is 5 characters, 10 GBK bytes: a 6-byte buffer is refused.
  qn::ResetLastError();
  ASSERT_EQ(ver(nullptr, 1), 0);
  char buf[10];
  EXPECT_EQ(getlasterror(buf, 10), 0);
  qn::StoreLastErrorRowText(qn::kRowInvalidPointer);
  EXPECT_EQ(qn::AnswerAnsi("无效的指针", buf, 6), 0);
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  EXPECT_EQ(qn::AnswerAnsi("无效的指针", buf, 10), 10);
}

TEST(NimbraFrame, UtilityTableIsExact) {
  for (const auto& c : kRowCases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(qn::Utf16ToUtf8(qn::UtilityRowText(c.row)), c.text);
  }
  EXPECT_EQ(std::size(kRowCases), 158u);
  EXPECT_EQ(qn::Utf16ToUtf8(qn::UtilityRowText(0)), "");
  EXPECT_EQ(qn::Utf16ToUtf8(qn::UtilityRowText(159)), "");
}

TEST(NimbraFrame, PublicCodesAndMapping) {
  for (const auto& c : kCodeCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(qn::Utf16ToUtf8(qn::ErrorText(c.code)), c.text);
  }
  for (const auto& m : kMapCases) EXPECT_EQ(qn::MapErrorCode(m.internal), m.code) << m.internal;
  EXPECT_EQ(qn::MapErrorCode(0), 0);
  EXPECT_EQ(qn::MapErrorCode(0x2000757FU), static_cast<int32_t>(0x2000757FU));
  EXPECT_EQ(qn::Utf16ToUtf8(qn::ErrorText(-21)), "errcode : -21,未知错误,请联系管理人员");
  EXPECT_EQ(qn::Utf16ToUtf8(qn::ErrorText(-23)), "errcode : -23,未知错误,请联系管理人员");
}

TEST(NimbraFrame, TranslateErr) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {0, "成功"},
      {-3, "连接服务器失败,请检查您的网络是否正常连接"},
      {-21, "errcode : -21,未知错误,请联系管理人员"},
      {-1025, "从云应用接收到的数据大小不正确"},
      {12345, "errcode : 12345,未知错误,请联系管理人员"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    char buf[260];
    EXPECT_TRUE(translateerr(c.code, buf, sizeof buf));
    EXPECT_EQ(qn::AnsiToUtf8(buf), c.text);
    char16_t wbuf[260];
    EXPECT_TRUE(translateerrW(c.code, wbuf, 260));
    EXPECT_EQ(qn::Utf16ToUtf8(wbuf), c.text);
  }
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_TRUE(translateerr(-3, buf, 0));
  EXPECT_EQ(buf[0], 'x');
  EXPECT_FALSE(translateerr(-3, buf, 4));
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
  EXPECT_FALSE(translateerr(-3, nullptr, 4));
  EXPECT_EQ(LastText(), "无效的指针");
  // "成功" is two GBK characters, four bytes: exactly four fit without a terminator.
  EXPECT_TRUE(translateerr(0, buf, 4));
  EXPECT_EQ(std::string(buf, 4), Ansi("成功"));
  char16_t w[2];
  EXPECT_TRUE(translateerrW(0, w, 2));
  EXPECT_FALSE(translateerrW(-3, w, 2));
  EXPECT_EQ(LastText(), "返回值缓存区大小不够");
}

TEST(NimbraFrame, LastErrorSetters) {
  qn::StoreLastErrorRow(1, u"boom");
  EXPECT_EQ(LastCode(), 1);
  EXPECT_EQ(LastText(), "AES加密算法异常:boom");
  qn::StoreLastError(u"", 93);
  EXPECT_EQ(LastText(), "json对象为nul");
  EXPECT_EQ(LastCode(), 1);
  qn::StorePublicError(-9);
  EXPECT_EQ(LastText(), "接口未注册");
  EXPECT_EQ(LastCode(), -9);
  qn::ResetLastError();
  EXPECT_EQ(LastText(), "执行成功");
  EXPECT_EQ(LastCode(), 0);
}

TEST(NimbraFrame, GuardTurnsExceptionsIntoLastError) {
  qn::StoreLastError(u"x", 5);
  EXPECT_EQ(qn::Guard<int>(0, []() -> int { throw std::bad_alloc(); }), 0);
  EXPECT_EQ(LastText(), "无效的指针");
  EXPECT_EQ(LastCode(), 5);
  qn::ResetLastError();
  EXPECT_FALSE(qn::GuardSilently(false, []() -> bool { throw 1; }));
  EXPECT_EQ(LastText(), "执行成功");
}

class NimbraGetMac : public ::testing::Test {
 protected:
  void TearDown() override { qn::ResetSeams(); }
  static void Use(std::vector<qn::Adapter> list) {
    qn::SetAdapterSource([list] { return list; });
  }
};

TEST_F(NimbraGetMac, JoinsAdaptersAndSkipsTheFakeOnes) {
  const std::vector<uint8_t> a = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  const std::vector<uint8_t> b = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  struct Case {
    std::vector<qn::Adapter> adapters;
    const char* list;
  } cases[] = {
      {{{"eth0", "eth0", a}, {"eth1", "eth1", b}}, "AABBCCDDEEFF|001122334455"},
      {{{"u0", "rd9700 usb", a}, {"eth1", "eth1", b}}, "001122334455"},
      {{{"u0", "QF9700", a}, {"u1", "Qf97x", b}}, ""},
      {{{"eth0", "eth0", {}}, {"eth1", "eth1", b}}, "|001122334455"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    Use(c.adapters);
    int r = -1;
    EXPECT_EQ(CallAnsi([](char* o, uint32_t n) { return getmac(o, n); }, &r), c.list);
    EXPECT_EQ(r, static_cast<int>(std::strlen(c.list)));
    EXPECT_EQ(CallWide([](char16_t* o, uint32_t n) { return getmacW(o, n); }, &r), c.list);
    EXPECT_EQ(r, static_cast<int>(std::strlen(c.list)) + 1);
  }
}

TEST_F(NimbraGetMac, ListStaysWithin259Bytes) {
  std::vector<qn::Adapter> many(30, qn::Adapter{"e", "e", {1, 2, 3, 4, 5, 6}});
  Use(many);
  const std::string list = CallAnsi([](char* o, uint32_t n) { return getmac(o, n); });
  EXPECT_EQ(list.size(), 19u * 13u - 1u);  // 19 entries fit in 259 bytes with their separators
}

TEST_F(NimbraGetMac, RealAdapterListDoesNotFail) {
  int r = -1;
  const std::string list = CallAnsi([](char* o, uint32_t n) { return getmac(o, n); }, &r);
  EXPECT_EQ(r, static_cast<int>(list.size()));
  EXPECT_LE(list.size(), 259u);
}

TEST(NimbraFrame, CodePageSetting) {
  EXPECT_EQ(qn::CodePage(), "CP936");
  EXPECT_EQ(qn::Utf8ToAnsi("中"), "\xD6\xD0");
  qn::SetCodePage("CP1252");
  EXPECT_EQ(qn::Utf8ToAnsi("é中"), "\xE9?");  // a character the code page lacks becomes '?'
  EXPECT_EQ(qn::AnsiToUtf8("\xE9"), "é");
  char buf[8];
  EXPECT_TRUE(translateerr(0, buf, sizeof buf));
  EXPECT_STREQ(buf, "??");  // "成功" has no Latin-1 form
  qn::SetCodePage("");
  EXPECT_EQ(qn::CodePage(), "CP936");
  EXPECT_EQ(qn::AnsiToUtf8("\xD6\xD0"), "中");
}

TEST(NimbraFrame, ScanTextStopsAtThePageEnd) {
  // A text that ends right before an unreadable page: the scan must not
  // touch the page, wherever the text starts.
  const long page = sysconf(_SC_PAGESIZE);
  char* area = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(area, MAP_FAILED);
  ASSERT_EQ(mprotect(area + page, page, PROT_NONE), 0);
  for (long len = 0; len < 200; ++len) {
    char* text = area + page - 1 - len;
    std::memset(text, 'q', static_cast<size_t>(len));
    text[len] = '\0';
    bool ascii = false;
    EXPECT_EQ(qn::ScanText(text, SIZE_MAX, &ascii), static_cast<size_t>(len));
    EXPECT_EQ(qn::TextArg::FromAnsi(text).Utf8().size(), static_cast<size_t>(len));
  }
  munmap(area, 2 * page);
}

TEST(NimbraFrame, ScanTextFindsTheEndAndHighBytes) {
  // Every length and offset around the 16- and 64-byte blocks of the scan.
  std::vector<char> storage(400);
  for (size_t offset = 0; offset < 20; ++offset) {
    for (size_t len : {0u, 1u, 15u, 16u, 17u, 63u, 64u, 65u, 130u, 200u}) {
      char* p = storage.data() + offset;
      std::memset(p, 'a', len);
      p[len] = '\0';
      bool ascii = false;
      EXPECT_EQ(qn::ScanText(p, SIZE_MAX, &ascii), len);
      EXPECT_TRUE(ascii);
      EXPECT_EQ(qn::ScanText(p, 10, &ascii), std::min<size_t>(len, 10));
      if (len > 0) {
        p[len - 1] = '\x80';
        EXPECT_EQ(qn::ScanText(p, SIZE_MAX, &ascii), len);
        EXPECT_FALSE(ascii) << offset << " " << len;
        p[len + 1] = '\x80';  // past the end: does not count
        p[len - 1] = 'a';
        EXPECT_EQ(qn::ScanText(p, SIZE_MAX, &ascii), len);
        EXPECT_TRUE(ascii);
      }
    }
  }
}
