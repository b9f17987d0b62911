/*
 * Escapes control characters, both for callers that print text themselves and for the whole
 * default logger, whose sink passes each message through the same function.
 */
#include "platform/app/printable.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <mutex>

namespace sky {
namespace {

// Escapes each message, then hands it to the coloured stderr sink.
class PrintableSink : public spdlog::sinks::base_sink<std::mutex> {
public:
  // The inner sink is the single-threaded kind because base_sink already holds its mutex around
  // the calls below.
  PrintableSink() : inner_(std::make_shared<spdlog::sinks::stderr_color_sink_st>()) {}

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string text = Printable(std::string_view(msg.payload.data(), msg.payload.size()));
    // log_msg only views its text, so the escaped string must stay alive until the inner sink has
    // logged it.
    spdlog::details::log_msg escaped(msg.time, msg.source, msg.logger_name, msg.level, text);
    escaped.thread_id = msg.thread_id;
    inner_->log(escaped);
  }
  void flush_() override { inner_->flush(); }
  void set_pattern_(const std::string& pattern) override { inner_->set_pattern(pattern); }
  void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override {
    inner_->set_formatter(std::move(formatter));
  }

private:
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> inner_;
};

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes are negative and would pass the test for values below
    // 0x20; as unsigned they stay above 0x7f and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (byte < 0x20 || byte == 0x7f) {
      // Room for a backslash, x, two hex digits and the closing zero: byte 27 becomes \x1b.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

void InstallPrintableLogger(const std::string& name) {
  auto logger = std::make_shared<spdlog::logger>(name, std::make_shared<PrintableSink>());
  spdlog::set_default_logger(std::move(logger));
}

}  // namespace sky
