// Character sets by ICU's converters.

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

#include "net/http_exchange.h"

namespace korvane::net_system {

namespace {

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// Every byte that does not decode becomes U+FFFD, whatever the converter's own substitute.
void to_replacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                    UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

}  // namespace

std::optional<std::string> decode_charset(std::string_view bytes, const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterDeleter> converter(ucnv_open(charset.c_str(), &status));
    if (U_FAILURE(status) || !converter) return std::nullopt;
    if (bytes.empty()) return std::string();
    ucnv_setToUCallBack(converter.get(), to_replacement, nullptr, nullptr, nullptr, &status);

    std::vector<UChar> wide(bytes.size() * 2 + 16);
    status = U_ZERO_ERROR;
    const int32_t wide_len = ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()),
                                           bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string out(static_cast<std::size_t>(wide_len) * 3 + 4, '\0');
    int32_t out_len = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &out_len, wide.data(), wide_len, 0xFFFD,
                       nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(out_len));
    return out;
}

}  // namespace korvane::net_system
