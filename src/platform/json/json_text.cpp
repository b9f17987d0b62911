#include "platform/json/json_text.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace sky {
namespace {

using Event = nlohmann::json::parse_event_t;

std::string TooLarge(std::string size, std::size_t limit) {
  return "too large (" + size + " bytes, at most " + std::to_string(limit) + ")";
}

// Follows the parser through the document so a fault can be reported at its JSON pointer, and
// refuses nesting beyond the limit before the document grows deeper.
class PathTracker {
public:
  explicit PathTracker(int maxDepth) : maxDepth_(maxDepth) {}

  bool operator()(int, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        if (static_cast<int>(frames_.size()) >= maxDepth_)
          throw JsonTextError("nested deeper than " + std::to_string(maxDepth_) + " levels", Path());
        frames_.push_back(Frame{.isArray = event == Event::array_start});
        break;
      case Event::key:
        frames_.back().key = parsed.get<std::string>();
        frames_.back().hasKey = true;
        break;
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        EndElement();
        break;
      case Event::value:
        EndElement();
        break;
    }
    return true;
  }

  std::string Path() const {
    std::string path;
    for (const Frame& frame : frames_) {
      if (frame.isArray)
        path += "/" + std::to_string(frame.next);
      else if (frame.hasKey)
        path += "/" + Escape(frame.key);
    }
    return path;
  }

private:
  struct Frame {
    bool isArray = false;
    std::size_t next = 0;  // the element being read, in an array
    bool hasKey = false;
    std::string key{};  // the member being read, in an object
  };

  void EndElement() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().next;
  }

  static std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
  }

  int maxDepth_;
  std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json ParseJsonDocument(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw JsonTextError(TooLarge(std::to_string(text.size()), limits.maxBytes));
  // The parser itself is iterative; the depth limit protects everything that walks the result.
  PathTracker tracker(limits.maxDepth);
  try {
    return nlohmann::json::parse(text.begin(), text.end(), std::ref(tracker));
  } catch (const nlohmann::json::out_of_range&) {
    // A number beyond a double ("1e400") lands here rather than as a parse error.
    throw JsonTextError("number out of range", tracker.Path());
  } catch (const nlohmann::json::exception& error) {
    throw JsonTextError(std::string("not valid JSON: ") + error.what(), tracker.Path());
  }
}

std::string ReadJsonText(const std::filesystem::path& file, const JsonLimits& limits) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (!error && size > limits.maxBytes) throw JsonTextError(TooLarge(std::to_string(size), limits.maxBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw JsonTextError("cannot open the file");
  // Read in chunks and stop one past the limit, so a file that grows while read is caught too.
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits.maxBytes)
      throw JsonTextError(TooLarge("more than " + std::to_string(limits.maxBytes), limits.maxBytes));
  }
  if (in.bad()) throw JsonTextError("cannot read the file");
  return text;
}

}  // namespace sky
