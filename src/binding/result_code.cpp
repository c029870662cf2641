/*
 * Maps SDK failure codes to string literals, so a name needs no allocation and no freeing, and
 * passes the names it finds to writeLine.
 */
#include "binding/result_code.h"

#include "binding/console_line.h"
#include "kelvix.h"

namespace kelvix {

const char* resultCodeName(SdkResult code) noexcept {
    switch (code) {
        case KELVIX_RZRESULT_ACCESS_DENIED: return "RZRESULT_ACCESS_DENIED";
        case KELVIX_RZRESULT_NOT_SUPPORTED: return "RZRESULT_NOT_SUPPORTED";
        case KELVIX_RZRESULT_INVALID_PARAMETER: return "RZRESULT_INVALID_PARAMETER";
        case KELVIX_RZRESULT_NOT_FOUND: return "RZRESULT_NOT_FOUND";
        case KELVIX_RZRESULT_NOT_VALID_STATE: return "RZRESULT_NOT_VALID_STATE";
        case KELVIX_RZRESULT_INVALID: return "RZRESULT_INVALID";
        case KELVIX_RZRESULT_FAILED: return "RZRESULT_FAILED";  // 0x80004005 as a signed code
        // A code without its own case above ends here, and printResultCode then stays silent about
        // it.
        default: return nullptr;
    }
}

void printResultCode(SdkResult code) noexcept {
    if (const char* name = resultCodeName(code)) writeLine(name);
}

}  // namespace kelvix
