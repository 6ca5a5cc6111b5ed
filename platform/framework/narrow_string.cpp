#include "platform/framework/narrow_string.h"

#include <vector>

#include "platform/framework/globals.h"

CString::CString(LPCTSTR text) : text_(text != nullptr ? text : "") {}

CString& CString::operator=(LPCTSTR text) {
    text_ = text != nullptr ? text : "";
    return *this;
}

BOOL CString::LoadString(UINT nID) {
    // A string resource holds at most 65535 UTF-16 units, at most two bytes each in code page 932;
    // the buffer grows until the text fits with room to spare, which proves it was not cut.
    constexpr int kLargest = 2 * 65535 + 2;
    std::vector<char> buffer(256);
    for (;;) {
        const int size = static_cast<int>(buffer.size());
        const int length = ::LoadString(AfxGetResourceHandle(), nID, buffer.data(), size);
        if (length < size - 2 || size >= kLargest) {
            text_.assign(buffer.data(), static_cast<std::size_t>(length > 0 ? length : 0));
            return length > 0 ? TRUE : FALSE;
        }
        buffer.resize(static_cast<std::size_t>(size) * 2);
    }
}
