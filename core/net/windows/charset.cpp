// Character sets by the system's code pages.

#include <windows.h>

#include <climits>
#include <string_view>

#include "base/text.h"
#include "net/http_exchange.h"
#include "platform/windows/wide_text.h"

namespace korvane::net_system {

namespace {

struct CodePage {
    std::string_view name;  // lower case
    UINT page;
};

// The sets a web server names in practice, by their registered names and common aliases.
constexpr CodePage k_code_pages[] = {
    {"utf-8", CP_UTF8},          {"utf8", CP_UTF8},          {"us-ascii", 20127},       {"ascii", 20127},
    {"iso-8859-1", 28591},       {"latin1", 28591},          {"iso_8859-1", 28591},     {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},       {"iso-8859-4", 28594},      {"iso-8859-5", 28595},     {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},       {"iso-8859-8", 28598},      {"iso-8859-9", 28599},     {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},      {"windows-1250", 1250},     {"windows-1251", 1251},    {"windows-1252", 1252},
    {"windows-1253", 1253},      {"windows-1254", 1254},     {"windows-1255", 1255},    {"windows-1256", 1256},
    {"windows-1257", 1257},      {"windows-1258", 1258},     {"cp1250", 1250},          {"cp1251", 1251},
    {"cp1252", 1252},            {"koi8-r", 20866},          {"koi8-u", 21866},         {"shift_jis", 932},
    {"euc-jp", 20932},           {"gb2312", 936},            {"gbk", 936},              {"big5", 950},
    {"euc-kr", 949},
};

}  // namespace

std::optional<std::string> decode_charset(std::string_view bytes, const std::string& charset) {
    std::string name;
    for (char c : charset) name += ascii_lower(c);
    UINT page = 0;
    for (const CodePage& p : k_code_pages) {
        if (p.name == name) page = p.page;
    }
    if (page == 0 || !IsValidCodePage(page)) return std::nullopt;
    if (bytes.empty()) return std::string();
    if (bytes.size() > INT_MAX) return std::nullopt;
    const int n = MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return platform::windows::to_utf8(wide);
}

}  // namespace korvane::net_system
