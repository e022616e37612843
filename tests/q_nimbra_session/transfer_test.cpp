// Cloud-disk transfers: download and upload with resume, progress, stop.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "cloud_fixture.h"
#include "protocol/CloudTransfer.h"

namespace {

namespace fs = std::filesystem;
using fakecloud::Bytes;
using fakecloud::kFile;

Bytes Pattern(size_t n, uint8_t seed = 1) {
  Bytes b(n);
  uint32_t x = seed;
  for (auto& c : b) {
    x = x * 1103515245u + 12345u;
    c = uint8_t(x >> 16);
  }
  return b;
}

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), long(b.size()));
}

class CloudTransferTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    dir = fs::temp_directory_path() / ("qn_transfer_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Register();
  }
  void TearDown() override {
    CloudTest::TearDown();
    fs::remove_all(dir);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // The fake records an upload just after it confirmed it.
  std::vector<fakecloud::UploadRecord> UploadsAfter(size_t n) {
    cloud.WaitFor([&] { return cloud.Uploads().size() >= n; }, 5000);
    return cloud.Uploads();
  }

  fs::path dir;
};

TEST(TransferProgressTest, DivisorFollowsTheSize) {
  struct Case {
    uint64_t done, total;
    int32_t progress;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 2, 1}, {50, 99, 1}, {99, 99, 2}, {150, 150, 150},
               {100, 200, 50}, {1000, 1000, 100}, {333, 1000, 33}};
  for (const Case& c : cases) EXPECT_EQ(ProgressOf(c.done, c.total), c.progress) << c.done << "/" << c.total;
}

TEST_F(CloudTransferTest, DownloadOfANewFile) {
  Bytes content = Pattern(100000);
  cloud.PutFile("docs/a.bin", content);
  std::string target = Path("a.bin");
  EXPECT_EQ(downloadfile("docs/a.bin", target.c_str()), 0);
  EXPECT_EQ(ReadAll(target), content);
  EXPECT_FALSE(fs::exists(target + "_tmp"));
  auto r = cloud.Requests(0x25, kFile).at(0);
  EXPECT_EQ(r.Field(132, 260), "docs/a.bin");
  EXPECT_EQ(r.U32(392), 0u);
  EXPECT_EQ(r.U32(660), 0u);  // nothing local
  EXPECT_EQ(r.Field(664, 64), "");
  EXPECT_EQ(getprogress(target.c_str()), 0);  // the entry is gone
}

TEST_F(CloudTransferTest, InterruptedDownloadResumesFromTheTemporaryFile) {
  Bytes content = Pattern(200000);
  cloud.PutFile("big.bin", content);
  std::string target = Path("big.bin");
  cloud.SetDownloadCutAfter(70000);
  EXPECT_EQ(downloadfileW(u"big.bin", qn::Utf8ToUtf16(target).c_str()), -5);
  ASSERT_TRUE(fs::exists(target + "_tmp"));
  EXPECT_FALSE(fs::exists(target));
  uint64_t kept = fs::file_size(target + "_tmp");
  EXPECT_EQ(kept % 32768, 0u);  // whole blocks only
  EXPECT_GT(kept, 0u);

  cloud.SetDownloadCutAfter(-1);
  EXPECT_EQ(downloadfile("big.bin", target.c_str()), 0);
  auto r = cloud.Requests(0x25).at(1);
  EXPECT_EQ(r.U32(660), 2u);  // the temporary file
  EXPECT_EQ(r.U32(392), kept);
  EXPECT_EQ(r.Field(400, 260), fakecloud::Sha512Hex(content.data(), size_t(kept)));
  EXPECT_EQ(ReadAll(target), content);
  EXPECT_FALSE(fs::exists(target + "_tmp"));
}

TEST_F(CloudTransferTest, ResumeFromAPartialTargetStartsAtItsEnd) {
  Bytes content = Pattern(90000, 3);
  cloud.PutFile("p.bin", content);
  std::string target = Path("p.bin");
  WriteAll(target, Bytes(content.begin(), content.begin() + 40000));
  EXPECT_EQ(downloadfile("p.bin", target.c_str()), 0);
  auto r = cloud.Requests(0x25).at(0);
  EXPECT_EQ(r.U32(660), 1u);  // the target
  EXPECT_EQ(r.U32(392), 40000u);
  EXPECT_EQ(ReadAll(target), content);
}

TEST_F(CloudTransferTest, CompleteTargetNeedsNothing) {
  Bytes content = Pattern(5000, 4);
  cloud.PutFile("c.bin", content);
  std::string target = Path("c.bin");
  WriteAll(target, content);
  EXPECT_EQ(downloadfile("c.bin", target.c_str()), 0);
  EXPECT_EQ(ReadAll(target), content);
  EXPECT_EQ(cloud.Connections(kFile), 1u);  // no data connection
}

TEST_F(CloudTransferTest, CompleteTemporaryFileIsMovedOntoTheTarget) {
  Bytes content = Pattern(5000, 5);
  cloud.PutFile("t.bin", content);
  std::string target = Path("t.bin");
  WriteAll(target, Bytes{1, 2, 3});
  WriteAll(target + "_tmp", content);
  EXPECT_EQ(downloadfile("t.bin", target.c_str()), 0);
  EXPECT_EQ(ReadAll(target), content);
  EXPECT_FALSE(fs::exists(target + "_tmp"));
}

TEST_F(CloudTransferTest, DifferentLocalFileIsDownloadedAgain) {
  Bytes content = Pattern(70000, 6);
  cloud.PutFile("d.bin", content);
  std::string target = Path("d.bin");
  WriteAll(target, Pattern(30000, 99));  // not a prefix of the cloud file
  EXPECT_EQ(downloadfile("d.bin", target.c_str()), 0);
  EXPECT_EQ(ReadAll(target), content);
}

TEST_F(CloudTransferTest, EmptyCloudFile) {
  cloud.PutFile("empty", {});
  std::string target = Path("empty");
  EXPECT_EQ(downloadfile("empty", target.c_str()), 0);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(CloudTransferTest, TargetIsReplacedOnlyWhenTheMoveSucceeds) {
  Bytes content = Pattern(1000, 7);
  cloud.PutFile("m.bin", content);
  // A folder with a file in it cannot be replaced by the downloaded file.
  std::string target = Path("m.bin");
  fs::create_directories(target);
  WriteAll(fs::path(target) / "inside", Bytes{9});
  EXPECT_EQ(downloadfile("m.bin", target.c_str()), -27);
  EXPECT_EQ(LastErrorText(), "文件被占用,打开文件失败");
  EXPECT_EQ(ReadAll(fs::path(target) / "inside"), Bytes{9});
  EXPECT_EQ(ReadAll(target + "_tmp"), content);  // kept for the next try
}

TEST_F(CloudTransferTest, DownloadRefusals) {
  std::string target = Path("x");
  EXPECT_EQ(downloadfile("", target.c_str()), -28);
  EXPECT_EQ(downloadfile("missing", target.c_str()), -28);
  EXPECT_EQ(LastErrorText(), "云盘下载文件不存在");
  std::string extra(64, 'e');
  EXPECT_EQ(downloadfileex("a", target.c_str(), extra.c_str()), -41);
  extra.resize(63);
  cloud.PutFile("a", Pattern(10));
  EXPECT_EQ(downloadfileex("a", target.c_str(), extra.c_str()), 0);
  EXPECT_EQ(cloud.Requests(0x25).back().Field(664, 64), extra);
  cloud.SetAnnouncedDownloadSize(int64_t(1) << 31);
  EXPECT_EQ(downloadfile("a", Path("y").c_str()), -34);
  fakecloud::Behaviour b;
  b.errorReply = 0x2000FE1D;
  cloud.SetBehaviour(0x25, b);
  EXPECT_EQ(downloadfile("a", Path("z").c_str()), -38);
}

TEST_F(CloudTransferTest, StopEndsADownloadAndKeepsItsTemporaryFile) {
  cloud.PutFile("slow.bin", Pattern(400000));
  cloud.SetPartialWrites(8192, 5);
  std::string target = Path("slow.bin");
  auto running = std::async(std::launch::async, [&] { return downloadfile("slow.bin", target.c_str()); });
  ASSERT_TRUE(cloud.WaitFor([&] { return getprogress(target.c_str()) > 10; }, 5000));
  EXPECT_EQ(stopdownload(target.c_str()), 1);
  EXPECT_EQ(running.get(), 0);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::exists(target + "_tmp"));
  EXPECT_LT(fs::file_size(target + "_tmp"), 400000u);
  EXPECT_EQ(stopdownload(target.c_str()), 0);
  EXPECT_EQ(getprogress(target.c_str()), 0);
}

TEST_F(CloudTransferTest, UploadPrefaceAndConfirmation) {
  Bytes content = Pattern(80000, 8);
  std::string local = Path("up.bin");
  WriteAll(local, content);
  EXPECT_EQ(uploadfileex(local.c_str(), "folder/up.bin", "note"), 0);
  auto uploads = UploadsAfter(1);
  EXPECT_EQ(cloud.GetFile("folder/up.bin"), content);
  auto r = cloud.Requests(0x29, kFile).at(0);
  EXPECT_EQ(r.Field(132, 260), "folder/up.bin");
  EXPECT_EQ(r.U32(392), 80000u);
  EXPECT_EQ(r.U32(396), 0u);
  EXPECT_EQ(r.Field(400, 260), fakecloud::Sha512Hex(content.data(), content.size()));
  EXPECT_EQ(r.Field(660, 64), "note");
  EXPECT_EQ(r.body.size(), 724u);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].preface, (Bytes{0xA5, 0xA6, 0x01, 0x29, 0, 0, 0, 0, 0xB5, 0xB6, 0x00, 0x00}));
  EXPECT_TRUE(uploads[0].confirmed);
}

TEST_F(CloudTransferTest, UploadWithoutTheServersFinalByteFails) {
  std::string local = Path("u.bin");
  WriteAll(local, Pattern(1000));
  cloud.SetUploadConfirm(false);
  EXPECT_EQ(uploadfile(local.c_str(), "u.bin"), -5);
}

TEST_F(CloudTransferTest, UploadResumesWhereTheServerStands) {
  Bytes content = Pattern(100000, 9);
  std::string local = Path("r.bin");
  WriteAll(local, content);
  cloud.PutPartialUpload("r.bin", Bytes(content.begin(), content.begin() + 60000));
  EXPECT_EQ(uploadfileW(qn::Utf8ToUtf16(local).c_str(), u"r.bin"), 0);
  auto uploads = UploadsAfter(1);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(fakecloud::ReadU32(uploads[0].preface, 4), 1u);  // resume flag
  EXPECT_EQ(uploads[0].data.size(), 40000u);
  EXPECT_EQ(cloud.GetFile("r.bin"), content);
}

TEST_F(CloudTransferTest, UploadStartsOverWhenTheServersPrefixDiffers) {
  Bytes content = Pattern(50000, 10);
  std::string local = Path("o.bin");
  WriteAll(local, content);
  cloud.PutPartialUpload("o.bin", Pattern(20000, 77));
  EXPECT_EQ(uploadfile(local.c_str(), "o.bin"), 0);
  auto uploads = UploadsAfter(1);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(fakecloud::ReadU32(uploads[0].preface, 4), 0u);
  EXPECT_EQ(uploads[0].data.size(), 50000u);
}

TEST_F(CloudTransferTest, ServerHoldingTheWholeFileNeedsNoData) {
  Bytes content = Pattern(3000, 11);
  std::string local = Path("h.bin");
  WriteAll(local, content);
  cloud.PutFile("h.bin", content);
  EXPECT_EQ(uploadfile(local.c_str(), "h.bin"), 0);
  EXPECT_TRUE(cloud.Uploads().empty());
}

TEST_F(CloudTransferTest, EmptyFileIsAnnouncedWithoutDataConnection) {
  std::string local = Path("e");
  WriteAll(local, {});
  EXPECT_EQ(uploadfile(local.c_str(), "e"), 0);
  EXPECT_EQ(cloud.Requests(0x29).at(0).U32(392), 0u);
  EXPECT_EQ(cloud.Requests(0x29).at(0).Field(400, 260), "");
  EXPECT_EQ(cloud.Connections(kFile), 1u);
}

TEST_F(CloudTransferTest, UploadRefusals) {
  std::string local = Path("l.bin");
  WriteAll(local, Pattern(10));
  for (const char* bad : {"a:b", "a*b", "a?b", "a\\b", "a|b", "a<b", "a>b", "a\"b", "a\tb", "a\nb", "a\rb"}) {
    EXPECT_EQ(uploadfile(local.c_str(), bad), -45) << bad;
  }
  EXPECT_EQ(LastErrorText(), "非法路径");
  EXPECT_EQ(cloud.Connections(kFile), 0u);
  EXPECT_EQ(uploadfileex(local.c_str(), "ok", std::string(64, 'e').c_str()), -41);
  EXPECT_EQ(uploadfile(Path("missing").c_str(), "m"), -33);
  EXPECT_EQ(LastErrorText(), "文件不存在");
  // A file of exactly 2^31 bytes (sparse) is too large.
  std::string huge = Path("huge");
  { std::ofstream f(huge); }
  fs::resize_file(huge, uint64_t(1) << 31);
  EXPECT_EQ(uploadfile(huge.c_str(), "huge"), -34);
}

TEST_F(CloudTransferTest, UnreadableFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::string local = Path("locked");
  WriteAll(local, Pattern(10));
  ::chmod(local.c_str(), 0);
  EXPECT_EQ(uploadfile(local.c_str(), "locked"), -40);
}

TEST_F(CloudTransferTest, TransfersNeedRegistration) {
  TheSession().ResetForTest();
  EXPECT_EQ(downloadfile("a", Path("a").c_str()), -9);
  EXPECT_EQ(uploadfile(Path("a").c_str(), "a"), -9);
}

TEST_F(CloudTransferTest, TableIgnoresUnknownAndEmptyKeys) {
  EXPECT_EQ(getprogress("/no/such/transfer"), 0);
  EXPECT_EQ(getprogressW(u""), 0);
  EXPECT_EQ(stopdownload("/no/such/transfer"), 0);
  EXPECT_EQ(stopuploadW(u"/no/such/transfer"), 0);
  TransferTable::SetProgress("k", 5);
  EXPECT_EQ(TransferTable::GetProgress("k"), 5);
  EXPECT_EQ(stopupload("k"), 1);
  EXPECT_TRUE(TransferTable::IsStopRequested("k"));
  TransferTable::Remove("k");
  EXPECT_EQ(getprogress("k"), 0);
}

}  // namespace
