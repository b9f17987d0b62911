#pragma once
// Text from outside (save values, file and scene names, flags) shown on a terminal or in a log:
// control characters would let it move the cursor, clear the screen or forge a log line.

#include <string>
#include <string_view>

namespace sky {

// `text` with every control character and the backslash written as an escape
// ("\n", "\t", "\\", "\x1b"); printable text, UTF-8 included, is unchanged.
std::string Printable(std::string_view text);

// Makes the default logger write to stderr with every message passed through Printable.
void InstallPrintableLogger(const std::string& name);

}  // namespace sky
