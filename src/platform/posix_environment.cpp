// POSIX: what the process finds around it, its environment (and no debugger output).
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

namespace kelvix::platform {

// A POSIX process has no debugger output channel: its standard output is the one place for lines.
void writeDebuggerLine(const char*) noexcept {}

bool environmentVariableIs(const char* name, const char* value) noexcept {
    const char* actual = std::getenv(name);
    return actual != nullptr && actual[0] != '\0' && std::strlen(actual) < 16 && std::strcmp(actual, value) == 0;
}

}  // namespace kelvix::platform
