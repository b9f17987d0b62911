/*
 * Turns a flight into bytes and back, and moves those bytes to and from disk. Save runs Encode and
 * replaces the file by a rename; Load checks the size, reads the whole file and hands it to
 * Decode, which accepts it only if the length, checksum and poses all hold. Writer and Reader
 * define the byte order, and Encode and Decode must list the fields in the same sequence, so a
 * change to one needs the same change in the other. Playback uses PoseAt and VelocityAt, which
 * turn a time into a place between samples.
 */
#include "records/flight_tape.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sky {
namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'G', 'H', 'O', 'S', 'T'};
// Three floats and four 16-bit parts, 20 bytes. Decode uses it to check lengths, so it must match
// what Encode writes for each pose.
constexpr std::size_t kSampleBytes = 3 * 4 + 4 * 2;
constexpr std::uint32_t kMostSamples = 50u * 60u * 60u;  // an hour of physics steps
constexpr std::uint32_t kLongestModelId = 256;

// Relies on unsigned multiplication wrapping at 32 bits.
std::uint32_t Fnv1a(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// Shifts the low byte out first, so the file is the same on any host: 0x01020304 becomes 04 03 02
// 01.
class Writer {
public:
  std::vector<std::uint8_t> bytes;
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void I16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes.push_back(static_cast<std::uint8_t>(u));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
};

// Reads in order up to `end`, which may lie before the end of the buffer to keep the checksum out
// of reach. It holds references, so the bytes and the source name must outlive it.
class Reader {
public:
  Reader(const std::vector<std::uint8_t>& bytes, std::size_t end, const std::string& source)
      : bytes_(bytes), end_(end), source_(source) {}
  [[noreturn]] void Fail(const std::string& problem) const { throw TapeFileError(source_ + ": " + problem); }
  // Called before each access to the buffer, so a short file ends in an error instead of a read
  // past the end.
  void Need(std::size_t n) const {
    if (at_ + n > end_) Fail("cut short (" + std::to_string(end_) + " bytes); the ghost is not used");
  }
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  std::int16_t I16() {
    Need(2);
    const auto v = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return static_cast<std::int16_t>(v);
  }
  std::string Text(std::size_t n) {
    Need(n);
    std::string s(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    return s;
  }
  std::size_t At() const { return at_; }

private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t end_;
  const std::string& source_;
  std::size_t at_ = 0;
};

// Maps -1..1 to -32767..32767, so 0.5 becomes 16384. The clamp keeps a part that rounding left
// just above 1 from overflowing 16 bits.
std::int16_t Quantise(float v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

TapePose FlightTape::PoseAt(float seconds) const {
  if (samples.empty()) return {};
  // With a step of 0.02 s, 0.05 s gives 2.5: halfway between samples 2 and 3. Times outside the
  // flight are held at the first or last sample.
  const float at = std::clamp(seconds / step, 0.0f, static_cast<float>(samples.size() - 1));
  const auto i = static_cast<std::size_t>(at);
  // The last sample has no successor to blend with.
  if (i + 1 >= samples.size()) return samples.back();
  const float t = at - static_cast<float>(i);
  return {glm::mix(samples[i].position, samples[i + 1].position, t),
          glm::slerp(samples[i].rotation, samples[i + 1].rotation, t)};
}

// The velocity is constant between two samples. The clamp to size - 2 keeps i + 1 valid, so the
// end of the flight has the velocity of its last interval; the check above keeps that subtraction
// from wrapping below zero.
glm::vec3 FlightTape::VelocityAt(float seconds) const {
  if (samples.size() < 2) return glm::vec3(0.0f);
  const float at = std::clamp(seconds / step, 0.0f, static_cast<float>(samples.size() - 2));
  const auto i = static_cast<std::size_t>(at);
  return (samples[i + 1].position - samples[i].position) / step;
}

std::vector<std::uint8_t> FlightTape::Encode() const {
  Writer w;
  w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
  w.U32(kTapeVersion);
  w.I32(mode);
  w.I32(level);
  w.F32(step);
  w.F32(finish);
  w.U32(static_cast<std::uint32_t>(model.size()));
  w.bytes.insert(w.bytes.end(), model.begin(), model.end());
  w.U32(static_cast<std::uint32_t>(samples.size()));
  for (const TapePose& pose : samples) {
    w.F32(pose.position.x);
    w.F32(pose.position.y);
    w.F32(pose.position.z);
    // Quantise cuts parts off at 1, so a quaternion of another length would be distorted without
    // this.
    const glm::quat q = glm::normalize(pose.rotation);
    w.I16(Quantise(q.x));
    w.I16(Quantise(q.y));
    w.I16(Quantise(q.z));
    w.I16(Quantise(q.w));
  }
  // Must be the last field, since it covers all the bytes written so far.
  w.U32(Fnv1a(w.bytes.data(), w.bytes.size()));
  // A member of a local object is not moved implicitly on return; without std::move the buffer
  // would be copied.
  return std::move(w.bytes);
}

FlightTape FlightTape::Decode(const std::vector<std::uint8_t>& bytes, const std::string& source) {
  if (bytes.size() < sizeof(kMagic) || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    throw TapeFileError(source + ": not a ghost file");
  }
  // The version is read before the checksum and the layout are checked, so a newer file is
  // reported as newer rather than as damaged.
  Reader header(bytes, bytes.size(), source);
  header.Text(sizeof(kMagic));
  const std::uint32_t version = header.U32();
  if (version > kTapeVersion) {
    header.Fail("ghost version " + std::to_string(version) + " is newer than this game reads (" +
                std::to_string(kTapeVersion) + ")");
  }
  if (version == 0) header.Fail("ghost version 0 does not exist");
  if (bytes.size() < 4) header.Fail("cut short");
  // The last four bytes are the checksum. A file of only magic and version, 12 bytes, leaves a
  // body of 8, and the next read reports it as cut short.
  const std::size_t body = bytes.size() - 4;
  Reader read(bytes, body, source);
  read.Text(sizeof(kMagic) + 4);
  FlightTape tape;
  tape.mode = read.I32();
  tape.level = read.I32();
  tape.step = read.F32();
  tape.finish = read.F32();
  // Written as a negated range so that NaN is refused too. PoseAt and VelocityAt divide by the
  // step, so it must not be zero.
  if (!(tape.step > 0.0f && tape.step < 1.0f))
    read.Fail("a sample step of " + std::to_string(tape.step) + " s");
  const std::uint32_t idLength = read.U32();
  if (idLength > kLongestModelId) read.Fail("an aircraft id of " + std::to_string(idLength) + " bytes");
  tape.model = read.Text(idLength);
  const std::uint32_t count = read.U32();
  // The count is limited and compared with the real length before the samples are allocated, so a
  // damaged count cannot ask for a huge buffer.
  if (count > kMostSamples) read.Fail(std::to_string(count) + " samples, more than an hour");
  read.Need(static_cast<std::size_t>(count) * kSampleBytes);
  // The body must end exactly at the last sample. With a 5-byte model id and 2 samples that is 41
  // + 40 = 81 bytes, or 85 with the checksum.
  if (read.At() + static_cast<std::size_t>(count) * kSampleBytes != body) {
    read.Fail("holds " + std::to_string(body) + " bytes where " + std::to_string(count) + " samples need " +
              std::to_string(read.At() + count * kSampleBytes));
  }
  Reader tail(bytes, bytes.size(), source);
  tail.Text(body);
  if (tail.U32() != Fnv1a(bytes.data(), body)) read.Fail("damaged (its checksum does not match)");
  tape.samples.resize(count);
  for (TapePose& pose : tape.samples) {
    pose.position.x = read.F32();
    pose.position.y = read.F32();
    pose.position.z = read.F32();
    glm::quat q;
    q.x = read.I16() / 32767.0f;
    q.y = read.I16() / 32767.0f;
    q.z = read.I16() / 32767.0f;
    q.w = read.I16() / 32767.0f;
    // A stored rotation comes back with a length close to 1, and dividing by it removes the
    // rounding error. Anything under 0.5 has no dependable direction. The sum of the coordinates
    // is not finite if any one of them is not.
    const float length = glm::length(q);
    if (!std::isfinite(pose.position.x + pose.position.y + pose.position.z) || length < 0.5f) {
      read.Fail("a sample with no usable pose");
    }
    pose.rotation = q / length;
  }
  return tape;
}

void FlightTape::Save(const std::filesystem::path& file, TapeSync sync) const {
  const std::vector<std::uint8_t> bytes = Encode();
  std::error_code ec;
  // The result is not checked here: if the folder is still missing, opening the temporary file
  // fails and reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temporary = file.string() + ".tmp";
  const auto fail = [&](const char* what) {
    // Taken first, because removing the temporary file can change errno.
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(temporary, ec);
    throw TapeFileError(file.string() + ": " + what + ": " + reason);
  };
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot be written");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal can interrupt a write before any byte is taken; that is retried. A partial write is
    // no error either, and the loop goes on from where it stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      fail("cannot be written");
    }
    written += static_cast<std::size_t>(n);
  }
  if (sync == TapeSync::BeforeRename && ::fsync(fd) != 0) {
    ::close(fd);
    fail("cannot be synced");
  }
  ::close(fd);
  // The temporary file lies in the same folder, so the rename stays within one file system and
  // replaces the ghost in one step.
  if (::rename(temporary.c_str(), file.c_str()) != 0) fail("cannot replace the old ghost");
}

// Call it after Save has returned, when the final name exists. The folder is synced as well
// because the rename is a change to the folder, not to the file.
void SyncToDisk(const std::filesystem::path& file) {
  // The file's bytes, then the folder's entry that names it.
  for (const std::filesystem::path& path : {file, file.parent_path()}) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw TapeFileError(path.string() + ": cannot be synced: " + std::strerror(errno));
    const int rc = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0) throw TapeFileError(path.string() + ": cannot be synced: " + std::strerror(error));
  }
}

FlightTape FlightTape::Load(const std::filesystem::path& file) {
  // Refused before it is read: no ghost of ours is larger than an hour of samples.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // The limit is 64 + 256 + 180000 * 20 = 3600320 bytes; the fixed fields need only 40 of the 64.
  // If the size cannot be read, opening the file below decides.
  if (!ec && size > 64 + kLongestModelId + static_cast<std::uintmax_t>(kMostSamples) * kSampleBytes) {
    throw TapeFileError(file.string() + ": " + std::to_string(size) + " bytes, too large for a ghost");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TapeFileError(file.string() + ": cannot be read");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw TapeFileError(file.string() + ": cannot be read");
  return Decode(bytes, file.string());
}

// Mode 4 and level index 2 give "ghosts/4-2.ghost". Saving and loading both use this, so they
// agree on the name.
std::filesystem::path GhostFile(const std::filesystem::path& dataFolder, int mode, int level) {
  return dataFolder / "ghosts" / (std::to_string(mode) + "-" + std::to_string(level) + ".ghost");
}

}  // namespace sky
