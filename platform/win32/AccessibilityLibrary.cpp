/*
 * Builds the one shared set of accessibility exports when first asked.
 */
#include "platform/win32/AccessibilityLibrary.h"

namespace platform {

AccessibilityLibrary& TheAccessibilityLibrary() {
    static AccessibilityLibrary library;
    return library;
}

}  // namespace platform
