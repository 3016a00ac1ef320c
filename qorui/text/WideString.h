#pragma once

// Wide text of the core library (std::wstring holding UTF-16 code units, one
// per wchar_t) to and from QString, unit by unit. QString's own
// fromStdWString/toStdWString assume UTF-32 wide characters on this platform
// and must not be used for it.

#include <QString>

#include <string>

QString fromWideString(const std::wstring& text);
std::wstring toWideString(const QString& text);
