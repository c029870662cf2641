/*
 * Turns a handful of SDK result codes into their names and prints them, staying silent for success
 * and unlisted codes.
 */
#include "binding/result_code.h"

#include "binding/console_line.h"

namespace kelvix {

const char* resultCodeName(SdkResult code) noexcept {
    switch (code) {
        case 5: return "RZRESULT_ACCESS_DENIED";
        case 50: return "RZRESULT_NOT_SUPPORTED";
        case 87: return "RZRESULT_INVALID_PARAMETER";
        case 1168: return "RZRESULT_NOT_FOUND";
        case 5023: return "RZRESULT_NOT_VALID_STATE";
        case -1: return "RZRESULT_INVALID";
        // INT32_MIN + 16389 gives -2147467259; the plain literal 0x80004005 would not fit a signed
        // 32-bit case label.
        case INT32_MIN + 0x00004005: return "RZRESULT_FAILED";  // 0x80004005 as a signed code
        default: return nullptr;
    }
}

void printResultCode(SdkResult code) noexcept {
    if (const char* name = resultCodeName(code)) writeLine(name);
}

}  // namespace kelvix
