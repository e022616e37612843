#include "CloudTransfer.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "CloudApi.h"
#include "CloudConfig.h"
#include "Exchange.h"
#include "Lifecycle.h"
#include "QLogin.h"
#include "Session.h"
#include "core/digest.h"
#include "core/export_frame.h"
#include "core/text.h"

namespace {

constexpr size_t kBlockSize = 32768;
constexpr size_t kCloudNameField = 260;
constexpr size_t kDigestField = 260;
constexpr size_t kExtraField = 64;
constexpr size_t kKeyUnits = 259;
constexpr uint64_t kFileLimit = uint64_t(1) << 31;

// ---- The transfer table ------------------------------------------------------

std::mutex g_transferLock;
std::vector<TransferEntry> g_transfers;

std::u16string KeyOf(const std::string& path) {
  std::u16string key = qn::Utf8ToUtf16(path);
  if (key.size() > kKeyUnits) key.resize(kKeyUnits);
  return key;
}

TransferEntry* Find(const std::u16string& key) {
  for (auto& e : g_transfers)
    if (e.key == key) return &e;
  return nullptr;
}

// The table operations on a converted key; each does nothing for an empty one.
void SetEntry(const std::u16string& key, int32_t value) {
  if (key.empty()) return;
  std::lock_guard<std::mutex> lock(g_transferLock);
  if (TransferEntry* e = Find(key))
    e->progress = value;
  else
    g_transfers.push_back(TransferEntry{key, value, 0});
}

void RemoveEntry(const std::u16string& key) {
  if (key.empty()) return;
  std::lock_guard<std::mutex> lock(g_transferLock);
  for (auto it = g_transfers.begin(); it != g_transfers.end(); ++it) {
    if (it->key == key) {
      g_transfers.erase(it);
      return;
    }
  }
}

bool StopFlag(const std::u16string& key) {
  if (key.empty()) return false;
  std::lock_guard<std::mutex> lock(g_transferLock);
  TransferEntry* e = Find(key);
  return e && e->stopRequested;
}

// ---- Files -------------------------------------------------------------------

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class OpenResult { kOpened, kAbsent, kBusy, kDenied };

// Opens for reading and update, as the resume checks and the upload do.
OpenResult OpenForUpdate(const std::string& path, File& file) {
  file.reset(std::fopen(path.c_str(), "rb+"));
  if (file) return OpenResult::kOpened;
  if (errno == EACCES || errno == EPERM || errno == EROFS) return OpenResult::kDenied;
  if (errno == EBUSY || errno == ETXTBSY) return OpenResult::kBusy;
  return OpenResult::kAbsent;
}

uint64_t FileSize(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return 0;
  long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  return size < 0 ? 0 : uint64_t(size);
}

std::string DigestOfPrefix(const std::string& path, uint64_t n) {
  char digest[129] = {};
  if (n == 0 || !qn::HashFilePrefixUtf8(digest, path, int64_t(n))) return {};
  return digest;
}

// Copies the first n bytes of src into a new dst.
bool CopyPrefix(const std::string& src, const std::string& dst, uint64_t n) {
  File in(std::fopen(src.c_str(), "rb"));
  File out(std::fopen(dst.c_str(), "wb"));
  if (!in || !out) return false;
  std::vector<char> block(1 << 20);
  while (n) {
    size_t want = n < block.size() ? size_t(n) : block.size();
    size_t got = std::fread(block.data(), 1, want, in.get());
    if (got != want || std::fwrite(block.data(), 1, got, out.get()) != got) return false;
    n -= got;
  }
  return std::fflush(out.get()) == 0;
}

// The entry of one running transfer: made at its start, removed on every way
// out. The key is converted once, not for every block.
class TransferScope {
 public:
  explicit TransferScope(const std::string& path) : key_(KeyOf(path)) { SetEntry(key_, 0); }
  ~TransferScope() { RemoveEntry(key_); }
  void Set(int32_t value) { SetEntry(key_, value); }
  void Progress(uint64_t done, uint64_t total) {
    int32_t p = ProgressOf(done, total);
    if (p > 0) SetEntry(key_, p);
  }
  bool StopRequested() const { return StopFlag(key_); }

 private:
  std::u16string key_;
};

void AppendTransferHead(ByteBuffer& body, const std::string& cloudName, uint64_t size, const std::string& digest) {
  Session& s = TheSession();
  body.AppendField(s.FirstId(), kFirstIdField);
  body.AppendField(s.AppKey(), kAppKeyField);
  body.AppendField(cloudName, kCloudNameField);
  body.AppendU32(uint32_t(size));
  body.AppendU32(uint32_t(size >> 32));
  body.AppendField(digest, kDigestField);
}

// One request on the file service; the reply body comes back in `reply`.
uint32_t FileServiceRequest(QSocket& socket, exchange::Request& request, uint8_t expected,
                            std::vector<uint8_t>& reply) {
  uint32_t r = request.Send(socket);
  if (r != kResultOk) return r;
  return exchange::ReceiveReply(socket, expected, true, AesKey::FromText(request.SessionKey()), reply);
}

}  // namespace

int32_t ProgressOf(uint64_t done, uint64_t total) {
  uint64_t divisor = total >= 100 ? total / 100 : total >= 2 ? total / 2 : 1;
  return int32_t(done / divisor);
}

int32_t TransferTable::GetProgress(const std::string& key) {
  if (key.empty()) return 0;
  std::lock_guard<std::mutex> lock(g_transferLock);
  TransferEntry* e = Find(KeyOf(key));
  return e ? e->progress : 0;
}

void TransferTable::SetProgress(const std::string& key, int32_t value) { SetEntry(KeyOf(key), value); }

void TransferTable::Remove(const std::string& key) { RemoveEntry(KeyOf(key)); }

bool TransferTable::RequestStop(const std::string& key) {
  if (key.empty()) return false;
  std::lock_guard<std::mutex> lock(g_transferLock);
  TransferEntry* e = Find(KeyOf(key));
  if (!e) return false;
  e->stopRequested = 1;
  return true;
}

bool TransferTable::IsStopRequested(const std::string& key) { return StopFlag(KeyOf(key)); }

uint32_t RequestDownload(const std::string& cloudName, const std::string& localPath, const std::string& extra) {
  TransferScope transfer(localPath);
  if (cloudName.empty()) return kResultNoCloudFile;
  const std::string tempPath = localPath + "_tmp";

  // What is already here: the temporary file of an interrupted download,
  // else the target itself.
  uint32_t localState = 0;
  uint64_t localSize = 0;
  std::string digest;
  File probe;
  OpenResult o = OpenForUpdate(tempPath, probe);
  if (o == OpenResult::kOpened) {
    localSize = FileSize(probe.get());
    digest = DigestOfPrefix(tempPath, localSize);
    localState = 2;
    probe.reset();
  }
  if (o == OpenResult::kBusy) return kResultFileBusy;
  if (o == OpenResult::kDenied) return kResultAccessDenied;
  if (localSize == 0) {
    o = OpenForUpdate(localPath, probe);
    if (o == OpenResult::kOpened) {
      localSize = FileSize(probe.get());
      digest = DigestOfPrefix(localPath, localSize);
      localState = 1;
      probe.reset();
    }
    if (o == OpenResult::kBusy) return kResultFileBusy;
    if (o == OpenResult::kDenied) return kResultAccessDenied;
  }

  QSocket socket;
  uint32_t r = exchange::Open(socket, kFileService, TheSession().AppKey());
  if (r != kResultOk) return r;
  exchange::Request request(wire::kDownload);
  AppendTransferHead(request.Body(), cloudName, localSize, digest);
  request.Body().AppendU32(localState);
  request.Body().AppendField(extra, kExtraField);
  std::vector<uint8_t> plain;
  r = FileServiceRequest(socket, request, wire::kDownloadReply, plain);
  if (r != kResultOk) return r;
  BodyReader reply(plain);
  uint32_t dataPort = reply.U32(0);
  uint64_t fileSize = reply.U64(8);
  uint32_t mode = reply.U32(16);
  r = reply.U32(20);

  bool finished = false;
  bool moveTemp = false;
  bool stopped = false;
  QSocket data;
  File out;
  if (r == kResultOk && mode == 4) {
    // The cloud file is empty: the (possibly new, empty) temporary file
    // becomes the target.
    out.reset(std::fopen(tempPath.c_str(), "ab"));
    if (!out) return kResultFileBusy;
    finished = moveTemp = true;
  } else if (r == kResultOk && mode == 2) {
    finished = true;
    moveTemp = localState == 2;
  } else if (r == kResultOk && dataPort > 0) {
    if (fileSize >= kFileLimit) return kResultFileTooLarge;
    uint64_t start;
    if (mode == 1)
      start = localSize;
    else if (mode == 0)
      start = 0;
    else
      return kResultFileBusy;
    if (start > fileSize) return kResultFileBusy;
    // A resume from the target itself: its bytes go into the temporary file
    // first, so the appended rest lands at the right offset.
    if (mode == 1 && localState == 1 && start > 0 && !CopyPrefix(localPath, tempPath, start))
      return kResultFileBusy;
    r = exchange::OpenAt(data, kFileService, dataPort);
    if (r != kResultOk) return r;
    out.reset(std::fopen(tempPath.c_str(), mode == 1 ? "ab" : "wb"));
    if (!out) return kResultFileBusy;
    uint64_t done = start;
    transfer.Progress(done, fileSize);
    std::vector<uint8_t> block(kBlockSize);
    uint64_t rest = fileSize - start;
    while (rest) {
      size_t n = rest < kBlockSize ? size_t(rest) : kBlockSize;
      if (data.RecvExact(block.data(), n) <= 0) {
        r = kResultPeerClosed;
        break;
      }
      done += n;
      rest -= n;
      transfer.Progress(done, fileSize);
      if (transfer.StopRequested()) {
        stopped = true;
        break;
      }
      if (std::fwrite(block.data(), 1, n, out.get()) != n) {
        r = kResultFileBusy;
        break;
      }
    }
    if (r == kResultOk && !stopped) finished = moveTemp = true;
  }

  WaitOrStop(CloudTimings::Get().transferEndWaitMs);
  bool flushed = !out || std::fflush(out.get()) == 0;
  out.reset();
  data.Close();
  socket.Close();
  if (finished && !stopped && !transfer.StopRequested()) {
    if (moveTemp) {
      // rename() replaces the target in one step: until it succeeds the old
      // target stays as it was.
      if (!flushed || std::rename(tempPath.c_str(), localPath.c_str()) != 0) return kResultFileBusy;
      transfer.Set(100);
    }
    return kResultOk;
  }
  return r;
}

uint32_t RequestUpload(const std::string& extra, const std::string& localPath, const std::string& cloudName) {
  TransferScope transfer(localPath);
  auto openLocal = [&](File& f) -> uint32_t {
    switch (OpenForUpdate(localPath, f)) {
      case OpenResult::kOpened: return kResultOk;
      case OpenResult::kBusy: return kResultFileBusy;
      case OpenResult::kDenied: return kResultAccessDenied;
      default: return kResultFileMissing;
    }
  };
  File in;
  uint32_t r = openLocal(in);
  if (r != kResultOk) return r;
  uint64_t size = FileSize(in.get());
  in.reset();
  if (size >= kFileLimit) return kResultFileTooLarge;
  std::string digest = DigestOfPrefix(localPath, size);

  QSocket socket;
  r = exchange::Open(socket, kFileService, TheSession().AppKey());
  if (r != kResultOk) return r;
  exchange::Request request(wire::kUpload);
  AppendTransferHead(request.Body(), cloudName, size, digest);
  request.Body().AppendField(extra, kExtraField);
  std::vector<uint8_t> plain;
  r = FileServiceRequest(socket, request, wire::kUploadReply, plain);
  if (r != kResultOk) return r;
  BodyReader reply(plain);
  std::string serverDigest = reply.Text(0, kDigestField);
  uint32_t mode = reply.U32(260);
  uint32_t dataPort = reply.U32(264);
  uint64_t serverOffset = reply.U64(272);
  r = reply.U32(280);
  if (r != kResultOk || size == 0 || mode == 2 || dataPort == 0 || dataPort > 65535) return r;

  uint64_t start = 0;
  if (mode == 1 && serverOffset > 0 && serverOffset <= size && DigestOfPrefix(localPath, serverOffset) == serverDigest)
    start = serverOffset;

  QSocket data;
  r = exchange::OpenAt(data, kFileService, dataPort);
  if (r != kResultOk) return r;
  ByteBuffer preface;
  const uint8_t head[4] = {0xA5, 0xA6, 0x01, 0x29};
  const uint8_t tail[4] = {0xB5, 0xB6, 0x00, 0x00};
  preface.Append(head, 4);
  preface.AppendU32(start > 0 ? 1 : 0);
  preface.Append(tail, 4);
  bool stopped = false;
  if (data.SendAll(preface.Data(), preface.Size()) != long(preface.Size())) {
    r = kResultSendRecvFailed;
  } else if ((r = openLocal(in)) == kResultOk) {
    if (std::fseek(in.get(), long(start), SEEK_SET) != 0) r = kResultFileBusy;
    uint64_t done = start;
    transfer.Progress(done, size);
    std::vector<uint8_t> block(kBlockSize);
    while (r == kResultOk && done < size) {
      size_t want = size - done < kBlockSize ? size_t(size - done) : kBlockSize;
      size_t got = std::fread(block.data(), 1, want, in.get());
      if (got == 0) break;
      if (data.SendAll(block.data(), got) != long(got)) {
        r = kResultSendRecvFailed;
        break;
      }
      done += got;
      transfer.Progress(done, size);
      if (transfer.StopRequested()) {
        stopped = true;
        data.Close();
        break;
      }
    }
  }

  WaitOrStop(CloudTimings::Get().transferEndWaitMs);
  in.reset();
  socket.Close();
  if (data.Valid()) {
    // The server confirms the upload with one byte once it has everything;
    // without it the upload did not succeed.
    uint8_t confirm = 0;
    data.SetRecvTimeout(CloudTimings::Get().uploadAckTimeoutMs);
    long got = data.RecvSome(&confirm, 1);
    data.Close();
    if (r == kResultOk && !stopped) {
      if (got == QSocket::kClosed) r = kResultPeerClosed;
      else if (got < 0) r = kResultSendRecvFailed;
    }
  }
  return r;
}

int32_t CloudApi::DownloadFile(const std::string& cloudName, const std::string& extra, const std::string& localPath) {
  qn::ResetLastError();
  if (!TheSession().Registered()) return FailWith(kCodeNotRegistered);
  if (extra.size() >= kExtraField) return FailWith(kCodeArgumentTooLong);
  return FinishWithCode(RequestDownload(cloudName, localPath, extra));
}

int32_t CloudApi::UploadFile(const std::string& cloudName, const std::string& localPath, const std::string& extra) {
  qn::ResetLastError();
  if (!TheSession().Registered()) return FailWith(kCodeNotRegistered);
  if (cloudName.find_first_of("\t\n\r\"*:<>?\\|") != std::string::npos) return FailWith(kCodeIllegalPath);
  if (extra.size() >= kExtraField) return FailWith(kCodeArgumentTooLong);
  return FinishWithCode(RequestUpload(extra, localPath, cloudName));
}
