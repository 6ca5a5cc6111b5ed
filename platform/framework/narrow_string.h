#pragma once

// CString: the framework's string of narrow text, NUL-terminated code page 932.

#include <string>

#include "platform/api/platform.h"

class CString {
public:
    CString() = default;
    CString(LPCTSTR text);  // NOLINT: converts implicitly, as the framework's strings do.

    // Replaces the text with string `nID` of the resource module, converted to code page 932.
    // An absent string leaves the text empty and gives FALSE.
    BOOL LoadString(UINT nID);

    BOOL IsEmpty() const { return text_.empty(); }
    int GetLength() const { return static_cast<int>(text_.size()); }  // Bytes, not characters.
    LPCTSTR GetString() const { return text_.c_str(); }
    operator LPCTSTR() const { return text_.c_str(); }  // NOLINT: the framework's convention.
    void Empty() { text_.clear(); }

    CString& operator=(LPCTSTR text);
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }

private:
    std::string text_;  // Code page 932 bytes without the terminating NUL.
};
